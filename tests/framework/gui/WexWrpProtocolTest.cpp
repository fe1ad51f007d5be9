/*
 * Drives the library-item callbacks of a WexWrp by name against a model created in SetUp. A test
 * fills a WexCBArgs, Call finds and runs the callback and keeps its printed output, and the
 * helpers read the answer back from the args as text. The selection outlives the args objects, so
 * the calls within a test build on one another.
 */
#include "WexGuiTest.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexStatus.h"
#include "WexWrp.h"

#include <memory>

using testing::HasSubstr;

namespace {
// A library model with a wrapper that runs the library-item protocol on it
// through its published callbacks, as a list tool would.
class WexWrpProtocolTest : public WexGuiTest
{
protected:
  void SetUp() override
  {
    WexGuiTest::SetUp();
    {
      // The model is committed before the wrapper is given it below.
      OrkTransaction transaction(WexGetSetupDatabase());
      TheLibrary.NewObject("WexModel", WexSetupDB);
      transaction.Commit();
    }
    TheWrapper.Create("WexWrp");
    TheWrapper->InitLibProtocol("WexWrp");
    TheWrapper->InitAttrProtocol();
    TheWrapper->SetModel(TheLibrary);
  }

  void TearDown() override
  {
    TheWrapper.Delete();
    WexGuiTest::TearDown();
  }

  // Calls the callback with value string 0 and argument 0 when given.
  void Call(const char* aName, WexCBArgs& aArgs, const char* aValue = nullptr, const char* aArg = nullptr)
  {
    // The caller owns the callback it finds, so it is freed on return.
    std::unique_ptr<WexCallback> callback(TheWrapper->FindCallback(aName));
    ASSERT_NE(nullptr, callback) << aName;
    // Null leaves the args without a value, whereas "" is set as one; the nameless create case
    // relies on that difference.
    if (aValue)
      aArgs.SetValue(aValue);
    if (aArg)
      aArgs.SetArgs(0, OrkDString(aArg));
    testing::internal::CaptureStdout();
    callback->Call(aArgs);
    TheOutput = testing::internal::GetCapturedStdout();
  }

  std::string StatusText(WexCBArgs& aArgs)
  {
    WexHandle held;
    aArgs.GetStatus(held);
    WexStatusWexHandle status;
    // A held object that is no WexStatus leaves this handle null, and the answer is then the empty
    // text.
    status.AssignIfOfType(held);
    OrkDString text;
    if (!status.IsNull()) {
      OrkTransaction transaction(WexGetSetupDatabase());
      status->GetText(text);
      transaction.Commit();
    }
    return static_cast<const char*>(text);
  }

  bool HasSelection()
  {
    WexCBArgs args;
    Call("WexHasLibSelection", args);
    bool has = false;
    return args.GetBoolValue(has);
  }

  std::string Current()
  {
    WexCBArgs args;
    Call("WexCurrentLibSelection", args);
    OrkDString name;
    args.GetValue(name);
    return static_cast<const char*>(name);
  }

  // A semicolon follows each name, so one item a reads "a;" and an empty library reads "".
  std::string Items()
  {
    WexCBArgs args;
    Call("WexLibItemList", args);
    OrkDStringOrkTmpArray names;
    args.GetValueList(names);
    std::string list;
    for (int i = 0; i < names.Size(); i++)
      list += std::string(names[i]) + ";";
    return list;
  }

  WexModelOrkHandle TheLibrary;
  WexWrpWexHandle TheWrapper;
};

struct CreateCase {
  const char* name;
  const char* type;
  const char* status;
};

TEST_F(WexWrpProtocolTest, CreatingItemsAnswersAStatusForEachRefusal)
{
  // The rows share one library and run in order: the second a is refused because the first row
  // created it.
  const CreateCase cases[] = {
    {"a", "WexModel", ""},
    {"a", "WexModel", "An item named a exists already."},
    {"b", "NoSuchClass", "Cannot create an object of type NoSuchClass."},
    {"", "WexModel", "An item needs a name."},
  };
  for (const CreateCase& c : cases) {
    WexCBArgs args;
    Call("WexCreateLibItem", args, c.name, c.type);
    EXPECT_EQ(c.status, StatusText(args)) << c.name << " " << c.type;
  }
  EXPECT_EQ("a;", Items());
}

TEST_F(WexWrpProtocolTest, SelectionRenameAndDeletionFollowTheCurrentItem)
{
  WexCBArgs created;
  Call("WexCreateLibItem", created, "a", "WexModel");
  WexCBArgs missing;
  // A name without an item is kept as the current name but does not count as a selection.
  Call("WexSetLibSelection", missing, "missing");
  EXPECT_FALSE(HasSelection());
  EXPECT_EQ("missing", Current());
  WexCBArgs select;
  Call("WexSetLibSelection", select, "a");
  EXPECT_TRUE(HasSelection());
  WexHandle childHandle;
  TheWrapper->GetChild(0, childHandle);
  WexModelOrkHandle edited;
  WexWrpWexHandle(childHandle)->GetModel(edited);
  EXPECT_FALSE(edited.IsNull()) << "the item wrapper edits the selected item";
  WexCBArgs rename;
  // The selection follows the item to its new name, so the deletion below needs no new selection.
  Call("WexRenameCurrentLibItem", rename, "b");
  EXPECT_EQ("b", Current());
  EXPECT_EQ("b;", Items());
  WexCBArgs remove;
  Call("WexDeleteCurrentLibItem", remove);
  EXPECT_FALSE(HasSelection());
  EXPECT_EQ("", Current());
  EXPECT_EQ("", Items());
}

TEST_F(WexWrpProtocolTest, AnAttributeNeedsAName)
{
  WexCBArgs args;
  Call("WexGetAttribute", args);
  EXPECT_THAT(TheOutput, HasSubstr("No attribute name given..."));
}
} // namespace
