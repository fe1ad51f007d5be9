/*
 * Checks how an object walks its children with an action object, and how wrapper objects find
 * callbacks by name. The walk tests give one parent the children a, b and c, run a recording
 * action over them and compare the exact sequence of hook calls and labels. The wrapper tests look
 * callbacks up, call them with argument blocks and compare the printed text. Deleted objects wait
 * in a queue, so both fixtures flush it when a test ends.
 */
#include "WexTestObjects.h"

#include "WexAction.h"
#include "WexWrpTest.h"

#include "OrkIof.h"

#include <gtest/gtest.h>

namespace {
// Records the walk: "begin", the labels visited, "end".
class RecordingAction : public WexAction
{
public:
  bool ActionOn(WexHandle& aObject) override
  {
    // Assigning an object of another type to a typed handle stops the program, so this action can
    // only walk WexTestThing objects.
    WexTestThingWexHandle thing = aObject;
    TheVisits.push_back(thing->TheLabel);
    // The label is recorded before the flags are set, so the child that ends the walk is still in
    // TheVisits: with TheFailAt "b" the record is begin, a, b, end.
    if (thing->TheLabel == TheFailAt)
      ExecuteFailed = true;
    if (thing->TheLabel == TheStopAt)
      StopTraversal = true;
    // The result is true at each visit, so only the two flags can end a walk early.
    return true;
  }
  void BeginChildren(WexHandle&) override { TheVisits.push_back("begin"); }
  void EndChildren(WexHandle&) override { TheVisits.push_back("end"); }
  bool CanExecute() override { return TheCanExecute; }

  std::vector<std::string> TheVisits;
  std::string TheFailAt;
  std::string TheStopAt;
  bool TheCanExecute = true;
};

class WexWalkTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    WexTestMake(TheParent, "p");
    for (const char* label : {"a", "b", "c"}) {
      WexHandle child;
      WexTestMake(child, label);
      // The order of these calls is the order of a forward walk. The local handle ends with each
      // turn, and the tests reach the children through the parent.
      child->SetParent(TheParent);
    }
  }
  void TearDown() override
  {
    TheParent.Delete();
    WexTestFlush();
  }
  WexHandle TheParent;
};

TEST_F(WexWalkTest, ForwardAndBackward)
{
  RecordingAction forward;
  EXPECT_TRUE(TheParent->ForEachChild(forward));
  EXPECT_EQ((std::vector<std::string>{"begin", "a", "b", "c", "end"}), forward.TheVisits);
  // A fresh action is needed for each walk, because TheVisits only grows and the flags are not
  // reset here.
  RecordingAction backward;
  EXPECT_TRUE(TheParent->ForEachChildBackward(backward));
  EXPECT_EQ((std::vector<std::string>{"begin", "c", "b", "a", "end"}), backward.TheVisits);
}

TEST_F(WexWalkTest, FailureAndStopEndTheWalk)
{
  RecordingAction failing;
  failing.TheFailAt = "b";
  // A failure skips c and makes the walk answer false, yet EndChildren is still called.
  EXPECT_FALSE(TheParent->ForEachChild(failing));
  EXPECT_EQ((std::vector<std::string>{"begin", "a", "b", "end"}), failing.TheVisits);
  RecordingAction stopping;
  stopping.TheStopAt = "b";
  // A stop is no failure: the walk ends early but answers true.
  EXPECT_TRUE(TheParent->ForEachChildBackward(stopping));
  EXPECT_EQ((std::vector<std::string>{"begin", "c", "b", "end"}), stopping.TheVisits);
  RecordingAction refused;
  refused.TheCanExecute = false;
  // A refused action does not even get BeginChildren.
  EXPECT_FALSE(TheParent->ForEachChild(refused));
  EXPECT_TRUE(refused.TheVisits.empty());
}

TEST_F(WexWalkTest, NoChildrenOnlyCallsTheHooks)
{
  WexHandle lonely;
  WexTestMake(lonely, "lonely");
  RecordingAction action;
  EXPECT_TRUE(lonely->ForEachChildBackward(action));
  EXPECT_EQ((std::vector<std::string>{"begin", "end"}), action.TheVisits);
}

class WexWrpTestTest : public ::testing::Test
{
protected:
  void TearDown() override { WexTestFlush(); }
};

TEST_F(WexWrpTestTest, EveryNameResolvesAndReportsTheCall)
{
  WexWrpTestWexHandle wrapper;
  wrapper.Create();
  WexCallback* callback = wrapper->FindCallback("WexAnyName");
  ASSERT_NE(nullptr, callback);
  OrkDString description;
  EXPECT_STREQ("Callback to WexWrpTest::TraceCallback (WexAnyName).", callback->Describe(description));
  WexCBArgs args;
  args.SetArgs(0, OrkDString("first"));
  // The %s must come out unchanged: a value is data and must not be used as a format string.
  args.SetValue("value %s");
  testing::internal::CaptureStdout();
  callback->Call(args);
  WexCallback* clone = callback->Clone();
  WexCBArgs empty;
  clone->Call(empty);
  EXPECT_EQ("Callback WexAnyName received\narg #0: first\nstring #0: value %s\nCallback WexAnyName received\n",
            testing::internal::GetCapturedStdout());
  delete clone;
  // The callback outlives its wrapper. Once the pass has destroyed the target, a call must report
  // the missing object instead of reaching into freed memory.
  wrapper.Delete();
  DeletePendingObjects();
  // Batch mode sends errors to stderr, where the capture waits for them.
  OrkIofSetBatch();
  testing::internal::CaptureStderr();
  callback->Call(args);
  OrkIofSetInteractive();
  EXPECT_EQ("***ERROR: Callback with no target object (Callback to WexWrpTest::TraceCallback (WexAnyName).).\n",
            testing::internal::GetCapturedStderr());
  delete callback;
}

TEST_F(WexWrpTestTest, WrappersAskTheirFamilyOnceEach)
{
  WexWrpWexHandle parent, child;
  parent.Create();
  child.Create();
  child->SetParent(parent);
  WexHandle publisher;
  publisher.Create("WexTestPublisher");
  publisher->SetParent(child);
  // The parent asks its children, the child asks its parent: the guard ends it.
  EXPECT_EQ(nullptr, parent->FindCallback("WexNoSuchCallback"));
  WexCallback* found = parent->FindCallback("WexTestCount");
  ASSERT_NE(nullptr, found) << "found through a child";
  EXPECT_STREQ("WexTestCount", found->GetName());
  // FindCallback hands over a callback that the caller has to delete.
  delete found;
  parent.Delete();
}
} // namespace
