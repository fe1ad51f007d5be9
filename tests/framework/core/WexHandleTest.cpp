/*
 * Checks reference-counting handles and the delayed destruction behind them. Each handle registers
 * with its object; the last release, or a Delete, puts the object into a queue, and
 * DeletePendingObjects destroys it in a later pass. Delete also nulls the other handles to the
 * object. The tests follow the number of registrations, the length of the queue and the labels of
 * destroyed objects. The queue and the labels are global, so each test ends with a flush.
 */
#include "WexTestObjects.h"

#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexStatus.h"
#include "WexTModel.h"

#include "OrkIof.h"

#include <gtest/gtest.h>

namespace {
class WexHandleTest : public ::testing::Test
{
protected:
  void TearDown() override { WexTestFlush(); }
};

TEST_F(WexHandleTest, SelfAssignmentKeepsOneRegistration)
{
  WexHandle h;
  WexTestThing* thing = WexTestMake(h, "a");
  WexHandle& same = h;
  // Source and target are the same handle here. Releasing the target before taking the source
  // would drop the only registration and queue a living object.
  h = same;
  EXPECT_EQ(thing, h.operator->());
  EXPECT_EQ(1, thing->NumberOfRefHandles());
}

TEST_F(WexHandleTest, OnlyTheLastReleaseQueues)
{
  WexHandle first;
  WexTestMake(first, "a");
  WexHandle second = first;
  // The counts are compared with this starting value, so the test does not depend on an empty
  // queue.
  int before = WexNumberOfPendingObjects();
  first.Release();
  EXPECT_EQ(before, WexNumberOfPendingObjects());
  second.Release();
  EXPECT_EQ(before + 1, WexNumberOfPendingObjects());
  EXPECT_TRUE(WexTestDestroyed().empty()) << "released objects wait for the pass";
  // The pass answers true when it leaves the queue empty, and false when its destructors have
  // queued more.
  EXPECT_TRUE(DeletePendingObjects());
  EXPECT_EQ(std::vector<std::string>{"a"}, WexTestDestroyed());
}

TEST_F(WexHandleTest, ReleasedSlotsAreReused)
{
  WexHandle h;
  WexTestThing* thing = WexTestMake(h, "a");
  for (int i = 0; i < 100; i++) {
    // Each turn registers a handle and takes it out again, so a slot that was not given back would
    // raise the count above 1.
    WexHandle temporary = thing->GetHandle();
  }
  EXPECT_EQ(1, thing->NumberOfRefHandles());
}

// Handles let go in any order, the middle ones first: each release takes
// out its own registration, and a Delete through one of those left nulls
// exactly the others.
TEST_F(WexHandleTest, HandlesLetGoInAnyOrder)
{
  WexHandle first;
  WexTestThing* thing = WexTestMake(first, "a");
  // The 50 copies in the vector and the handle they are copied from make 51 registrations.
  std::vector<WexHandle> more(50, first);
  EXPECT_EQ(51, thing->NumberOfRefHandles());
  for (size_t i = 1; i < more.size(); i += 2)
    more[i].Release();
  more[0] = more[2];
  more[48].SetObject(thing);
  // Releasing the 25 odd entries leaves 51 - 25 = 26. The two lines before give handles the object
  // they already hold, so they must not change the count.
  EXPECT_EQ(26, thing->NumberOfRefHandles());
  EXPECT_TRUE(more[4].Delete());
  for (const WexHandle& handle : more)
    EXPECT_TRUE(handle.IsNull());
  EXPECT_TRUE(first.IsNull());
  DeletePendingObjects();
  EXPECT_EQ(std::vector<std::string>{"a"}, WexTestDestroyed());
}

TEST_F(WexHandleTest, DeleteThroughOneOfThreeNullsAll)
{
  WexHandle a;
  WexTestMake(a, "x");
  WexHandle b = a;
  WexHandle c = b;
  EXPECT_TRUE(b.Delete());
  EXPECT_TRUE(a.IsNull());
  EXPECT_TRUE(b.IsNull());
  EXPECT_TRUE(c.IsNull());
  EXPECT_FALSE(b.Delete()) << "a null handle deletes nothing";
  DeletePendingObjects();
  EXPECT_EQ(std::vector<std::string>{"x"}, WexTestDestroyed());
}

TEST_F(WexHandleTest, DeletedObjectIsQueuedOnceAndLateHandlesAreNulled)
{
  WexHandle a;
  WexTestThing* thing = WexTestMake(a, "x");
  a.Delete();
  int queued = WexNumberOfPendingObjects();
  WexHandle late;
  // The object is queued but not yet destroyed, because no pass has run, so a new handle can still
  // be put on it.
  late.SetObject(thing);
  late.Release();
  EXPECT_EQ(queued, WexNumberOfPendingObjects()) << "a second release must not queue it again";
  late.SetObject(thing);
  // Unlike a released object, a deleted one goes in the pass even though a handle holds it again,
  // so the pass has to null that handle.
  EXPECT_TRUE(DeletePendingObjects());
  EXPECT_TRUE(late.IsNull()) << "the handle taken after Delete must not dangle";
  EXPECT_EQ(std::vector<std::string>{"x"}, WexTestDestroyed());
}

TEST_F(WexHandleTest, ObjectThatRegainedAHandleSurvivesThePass)
{
  WexHandle a;
  WexTestThing* thing = WexTestMake(a, "x");
  a.Release();
  WexHandle again;
  again.SetObject(thing);
  // The object was only released, not deleted, so the pass looks for handles again and keeps it.
  // It also leaves the queue, which is why the answer is true.
  EXPECT_TRUE(DeletePendingObjects());
  EXPECT_TRUE(WexTestDestroyed().empty());
  EXPECT_EQ(thing, again.operator->());
  // The object must be queued anew here; if the first pass had left it marked as queued, it would
  // never be destroyed.
  again.Release();
  EXPECT_TRUE(DeletePendingObjects());
  EXPECT_EQ(std::vector<std::string>{"x"}, WexTestDestroyed());
}

TEST_F(WexHandleTest, DeleteAfterReleaseQueuesOnce)
{
  WexHandle a;
  WexTestThing* thing = WexTestMake(a, "x");
  a.Release();
  int queued = WexNumberOfPendingObjects();
  WexHandle again;
  again.SetObject(thing);
  // The object is still queued from the release. A second entry would destroy it twice.
  again.Delete();
  EXPECT_EQ(queued, WexNumberOfPendingObjects());
  EXPECT_TRUE(DeletePendingObjects());
  EXPECT_EQ(std::vector<std::string>{"x"}, WexTestDestroyed());
}

TEST_F(WexHandleTest, PassLeavesObjectsQueuedByDestructorsForTheNext)
{
  WexHandle first, held1, held2, second;
  WexTestThing* holder = WexTestMake(first, "holder");
  WexTestMake(held1, "held1");
  WexTestMake(held2, "held2");
  WexTestMake(second, "second");
  holder->TheHeld[0] = held1;
  holder->TheHeld[1] = held2;
  // These two releases queue nothing, since the holder has a handle to each object. Only the next
  // two do, so the pass starts with holder and second.
  held1.Release();
  held2.Release();
  first.Release();
  second.Release();
  // Destroying the holder drops the last handles to held1 and held2 during the pass. They are
  // queued but not destroyed in it, so the answer is false.
  EXPECT_FALSE(DeletePendingObjects());
  EXPECT_EQ((std::vector<std::string>{"holder", "second"}), WexTestDestroyed());
  EXPECT_EQ(2, WexNumberOfPendingObjects()) << "exactly the two queued during the pass";
  // The holder's members go in reverse order.
  EXPECT_TRUE(DeletePendingObjects());
  EXPECT_EQ((std::vector<std::string>{"holder", "second", "held2", "held1"}), WexTestDestroyed());
  EXPECT_EQ(0, WexNumberOfPendingObjects());
}

TEST_F(WexHandleTest, EmptyPassWritesNoTrace)
{
  // Objects left over from before would add lines to the trace, so they go first.
  WexTestFlush();
  WexTraceOn(WexTraceGarbColl);
  testing::internal::CaptureStdout();
  // This pass finds nothing and must print nothing: the expected output is the single line of the
  // object destroyed in the second pass.
  EXPECT_TRUE(DeletePendingObjects());
  WexHandle a;
  WexTestThing* thing = WexTestMake(a, "x");
  a.Release();
  DeletePendingObjects();
  std::string out = testing::internal::GetCapturedStdout();
  WexTraceOff(WexTraceGarbColl);
  char expected[100];
  snprintf(expected, sizeof expected, "Trace: (0)Delete object: WexTestThing %p\n", static_cast<void*>(thing));
  EXPECT_EQ(expected, out);
}

TEST_F(WexHandleTest, ObjectDestroyedOutsideAPassLeavesNoDanglingEntry)
{
  auto* local = new WexTestThing;
  local->TheLabel = "local";
  WexHandle h;
  h.SetObject(local);
  WexHandle keep = h;
  h.Release();
  keep.Release();
  EXPECT_EQ(1, WexNumberOfPendingObjects());
  // The destructor has to take the object out of the queue, otherwise the pass below would delete
  // freed memory. The label appears only once in the list.
  delete local;
  EXPECT_TRUE(DeletePendingObjects());
  EXPECT_EQ(std::vector<std::string>{"local"}, WexTestDestroyed());
}

TEST_F(WexHandleTest, TypedHandlesAcceptSubclassesAndRefuseOthersSilently)
{
  WexTestSubThingWexHandle sub;
  sub.Create();
  WexTestThingWexHandle thing = sub;
  EXPECT_FALSE(thing.IsNull());
  EXPECT_STREQ("WexTestSubThing", thing->ClassName());

  WexTestThingWexHandle plain;
  plain.Create();
  WexTestSubThingWexHandle narrow;
  // A type that does not fit leaves the handle null here, while a plain assignment of it stops the
  // program.
  narrow.AssignIfOfType(plain);
  EXPECT_TRUE(narrow.IsNull());
  narrow.AssignIfOfType(sub);
  EXPECT_EQ(sub, narrow);
  EXPECT_STREQ("WexTestSubThing", narrow.Type());
}

TEST_F(WexHandleTest, CreateUsesTheHandleTypeOrTheGivenName)
{
  WexHandle h;
  EXPECT_TRUE(h.CanCreate("WexTestThing"));
  // Without a name the handle's own type is used, which for a plain WexHandle is WexObject.
  EXPECT_FALSE(h.CanCreate()) << "no provider for WexObject";
  h.Create("WexTestSubThing");
  EXPECT_TRUE(h->IsOfType("WexTestThing"));
  EXPECT_TRUE(h->IsOfType("WexObject"));
  EXPECT_FALSE(h->IsOfType("WexStatus"));
}

using WexHandleDeathTest = WexHandleTest;

TEST_F(WexHandleDeathTest, WrongTypeInAssignmentStops)
{
  WexStatusWexHandle status;
  status.Create();
  WexTModelWexHandle model;
  // The statement runs in a child process, so neither batch mode nor the failed assignment reaches
  // this one, and the model handle is still null below. Batch mode sends the message to stderr,
  // which the pattern is matched against.
  EXPECT_DEATH(
    {
      OrkIofSetBatch();
      model = status;
    },
    "Assignment of WexHandle\\(WexTModel\\) with object of type 'WexStatus'\n"
    ".*This implies erroneous casting.*Obj.TheObject->IsOfType\\( Type\\( \\)\\)");
  model.AssignIfOfType(status);
  EXPECT_TRUE(model.IsNull());
}

TEST_F(WexHandleDeathTest, NullHandleStops)
{
  WexTestThingWexHandle thing;
  // The arrow operator itself checks for null, so the program stops before the field is touched.
  // The message names the type of the handle, as there is no object to ask.
  EXPECT_DEATH(
    {
      OrkIofSetBatch();
      thing->TheLabel = "x";
    },
    "Call to null handle \\(WexTestThing\\).*TheObject");
  WexHandle plain;
  EXPECT_DEATH(
    {
      OrkIofSetBatch();
      plain->ClassName();
    },
    "Call to null handle \\(WexObject\\)");
}
} // namespace
