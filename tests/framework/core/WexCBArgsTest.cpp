/*
 * Checks the argument block that travels with a callback: a list of argument strings, lists of
 * string and handle values, and single slots such as a number, a flag, a cursor position, a status
 * and a callback. Setters grow the lists as needed, and reads outside them answer false and clear
 * the output. Reset drops the answers but keeps the arguments, so a block can be used for another
 * call.
 */
#include "WexTestObjects.h"

#include "WexCBArgs.h"
#include "WexStatus.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {
// The block owns a clone of its callback, so a memberwise copy would leave two blocks owning the
// same pointer.
static_assert(!std::is_copy_constructible<WexCBArgs>::value, "an argument block is never copied");
static_assert(!std::is_copy_assignable<WexCBArgs>::value, "an argument block is never copied");

class WexCBArgsTest : public ::testing::Test
{
protected:
  void TearDown() override { WexTestFlush(); }
};

TEST_F(WexCBArgsTest, SettingValueThreeGrowsToFourStrings)
{
  WexCBArgs args;
  // Setting index 3 in an empty list makes 3 + 1 = 4 entries, with empty strings at 0 to 2.
  args.SetValue(3, OrkDString("d"));
  OrkDStringOrkTmpArray values;
  args.GetValueList(values);
  ASSERT_EQ(4, values.Size());
  for (int i = 0; i < 3; i++)
    EXPECT_TRUE(values[i].IsEmpty());
  EXPECT_STREQ("d", values[3]);
}

TEST_F(WexCBArgsTest, ReadsOutsideTheListsAnswerFalseAndEmpty)
{
  WexCBArgs args;
  // The text starts non-empty, so that the empty string afterwards proves that the failing read
  // cleared it.
  OrkDString text("old");
  EXPECT_FALSE(args.GetValue(0, text));
  EXPECT_STREQ("", text);
  text = "old";
  EXPECT_FALSE(args.GetArgs(-1, text));
  EXPECT_STREQ("", text);
  WexHandle h;
  WexTestMake(h, "a");
  EXPECT_FALSE(args.GetValue(0, h));
  EXPECT_TRUE(h.IsNull());
}

TEST_F(WexCBArgsTest, NegativeIndicesAreReportedAndIgnored)
{
  WexCBArgs args;
  WexHandle h;
  testing::internal::CaptureStdout();
  args.SetValue(-1, OrkDString("x"));
  args.SetValue(-2, h);
  args.SetArgs(-1, OrkDString("x"));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ("***ERROR: Illegal use of WexCBArgs::SetValue( const int, OrkDString&)\n"
            "***ERROR: Illegal use of WexCBArgs::SetValue( const int, WexHandle&)\n"
            "***ERROR: Illegal use of WexCBArgs::SetArgs( const int, OrkDString&)\n",
            out);
  OrkDString dump;
  // The empty dump shows that the refused calls have not grown the string lists.
  EXPECT_STREQ("", args.Dump(dump));
}

TEST_F(WexCBArgsTest, DumpListsArgumentsThenValues)
{
  WexCBArgs args;
  args.SetArgs(0, OrkDString("first"));
  args.SetArgs(1, OrkDString("second %s"));
  // The number of a line in the dump is the index in its own list, so both lists start at 0. The
  // %s has to survive as plain text, and no newline follows the last entry.
  args.SetValue("value");
  OrkDString dump;
  EXPECT_STREQ("arg #0: first\narg #1: second %s\nstring #0: value", args.Dump(dump));
}

TEST_F(WexCBArgsTest, ResetKeepsArgumentsAndClearsAnswers)
{
  WexCBArgs args;
  args.SetArgs(0, OrkDString("kept"));
  args.SetValue("gone");
  args.SetIntValue(7);
  args.SetBoolValue(true);
  WexCursorPos pos;
  pos.SetLocal(1, 2);
  args.SetCursorPos(pos);
  WexStatusWexHandle status;
  status.Create();
  args.SetStatus(status);
  WexHandle thing;
  WexTestMake(thing, "t");
  args.SetValue(1, thing);
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  WexCallback* callback = publisher->FindCallback("WexTestCount");
  args.SetCallback(callback);
  // The block took a clone, so the caller's callback can go at once.
  delete callback;

  args.Reset();
  OrkDString text;
  EXPECT_TRUE(args.GetArgs(0, text));
  EXPECT_STREQ("kept", text);
  EXPECT_FALSE(args.GetValue(text));
  // Number and flag start with values other than the expected 0 and false, so the checks show that
  // the getters write them even after a Reset.
  int number = -1;
  args.GetIntValue(number);
  EXPECT_EQ(0, number);
  bool flag = true;
  EXPECT_FALSE(args.GetBoolValue(flag));
  args.GetCursorPos(pos);
  EXPECT_EQ(0, pos.GetX());
  WexHandle out;
  args.GetStatus(out);
  EXPECT_TRUE(out.IsNull());
  EXPECT_FALSE(args.GetValue(1, out));
  // The pointer starts non-null, so nullptr afterwards shows that GetCallback overwrites it when
  // the block holds no callback.
  WexCallback* held = callback;
  args.GetCallback(held);
  EXPECT_EQ(nullptr, held);
  publisher.Delete();
}

TEST_F(WexCBArgsTest, HeldCallbackIsAClone)
{
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  WexCallback* callback = publisher->FindCallback("WexTestGetText");
  WexCBArgs args;
  args.SetCallback(callback);
  delete callback;
  WexCallback* held = nullptr;
  args.GetCallback(held);
  ASSERT_NE(nullptr, held);
  EXPECT_STREQ("WexTestGetText", held->GetName());
  // The block clones again here and replaces the callback it held, so deleting the caller's one on
  // the next line leaves the block's own usable.
  args.SetCallback(held);
  delete held;
  args.GetCallback(held);
  ASSERT_NE(nullptr, held);
  delete held;
  // Setting null is the way to empty the slot.
  args.SetCallback(nullptr);
  args.GetCallback(held);
  EXPECT_EQ(nullptr, held);
  publisher.Delete();
}

TEST_F(WexCBArgsTest, ObjectsAndHandlesGoInAndOut)
{
  WexCBArgs args;
  OrkHandle object;
  args.GetObject(object);
  EXPECT_TRUE(object.IsNull());
  OrkHandleOrkTmpArray objects;
  args.GetObjects(objects);
  EXPECT_EQ(0, objects.Size());

  WexHandle a, b;
  WexTestMake(a, "a");
  WexTestMake(b, "b");
  WexHandleOrkTmpArray handles;
  handles.Append(a);
  handles.Append(b);
  args.SetValueHandles(handles);
  WexHandle out;
  // The array fills the handle list by position, so index 1 is b.
  EXPECT_TRUE(args.GetValue(1, out));
  EXPECT_EQ(b, out);
  args.SetValue(a);
  EXPECT_TRUE(args.GetValue(out));
  EXPECT_EQ(a, out);
}

TEST_F(WexCBArgsTest, CursorPosPrints)
{
  WexCursorPos pos;
  pos.SetLocal(3, 4);
  pos.SetRoot(30, 40);
  WexCursorPos copy;
  copy = pos;
  testing::internal::CaptureStdout();
  copy.Print();
  EXPECT_EQ("CursorPos: local 3,4, root 30,40\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(40, copy.GetRootY());
}
} // namespace
