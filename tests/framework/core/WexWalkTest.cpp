/*
 * Tests how an action is carried over the children of an object, forward and backward. The fixture
 * builds a parent with three labelled children, and RecordingAction writes down each hook and
 * visit, so a whole walk can be compared with one expected list. The action's fields choose the
 * label at which it reports failure or asks for a stop, and whether it may run at all.
 */
#include "WexTestObjects.h"

#include "WexAction.h"

#include "OrkIof.h"

#include <gtest/gtest.h>

namespace {
// Records the walk: "begin", the labels visited, "end".
class RecordingAction : public WexAction
{
public:
  // The label is recorded before the flags are set, so the child that fails or stops the walk
  // still appears in the record. The return value stays true in both cases: only the flags end the
  // walk.
  bool ActionOn(WexHandle& aObject) override
  {
    // The walked children must be WexTestThing objects, as the label is read through the typed
    // handle.
    WexTestThingWexHandle thing = aObject;
    TheVisits.push_back(thing->TheLabel);
    if (thing->TheLabel == TheFailAt)
      ExecuteFailed = true;
    if (thing->TheLabel == TheStopAt)
      StopTraversal = true;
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
  RecordingAction backward;
  EXPECT_TRUE(TheParent->ForEachChildBackward(backward));
  EXPECT_EQ((std::vector<std::string>{"begin", "c", "b", "a", "end"}), backward.TheVisits);
}

TEST_F(WexWalkTest, FailureAndStopEndTheWalk)
{
  RecordingAction failing;
  failing.TheFailAt = "b";
  // The walk breaks off after "b", yet the end hook still runs; failure shows in the false result.
  EXPECT_FALSE(TheParent->ForEachChild(failing));
  EXPECT_EQ((std::vector<std::string>{"begin", "a", "b", "end"}), failing.TheVisits);
  RecordingAction stopping;
  stopping.TheStopAt = "b";
  // A stop is no failure: the result stays true although "a" is never reached.
  EXPECT_TRUE(TheParent->ForEachChildBackward(stopping));
  EXPECT_EQ((std::vector<std::string>{"begin", "c", "b", "end"}), stopping.TheVisits);
  RecordingAction refused;
  // A refused action gets neither visits nor the begin and end hooks.
  refused.TheCanExecute = false;
  EXPECT_FALSE(TheParent->ForEachChild(refused));
  EXPECT_TRUE(refused.TheVisits.empty());
}

// A deleted child leaves a null entry in its parent's list: no child any
// more, it is not visited.
TEST_F(WexWalkTest, ADeletedChildIsPassedOver)
{
  WexHandle middle;
  TheParent->GetChild(1, middle);
  middle.Delete();
  // Carries out the queued deletion before the walks, so they meet the list as it is once "b" is
  // gone.
  WexTestFlush();
  RecordingAction forward;
  EXPECT_TRUE(TheParent->ForEachChild(forward));
  EXPECT_EQ((std::vector<std::string>{"begin", "a", "c", "end"}), forward.TheVisits);
  RecordingAction backward;
  EXPECT_TRUE(TheParent->ForEachChildBackward(backward));
  EXPECT_EQ((std::vector<std::string>{"begin", "c", "a", "end"}), backward.TheVisits);
}

TEST_F(WexWalkTest, NoChildrenOnlyCallsTheHooks)
{
  WexHandle lonely;
  WexTestMake(lonely, "lonely");
  RecordingAction action;
  EXPECT_TRUE(lonely->ForEachChildBackward(action));
  EXPECT_EQ((std::vector<std::string>{"begin", "end"}), action.TheVisits);
}
} // namespace
