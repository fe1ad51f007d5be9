/*
 * Checks how wrappers look up callbacks: WexWrpTest answers one that prints what it receives,
 * while a plain WexWrp also asks its parent and children. The caller owns and deletes the
 * callbacks, and they may outlive their target.
 */
#include "WexTestObjects.h"

#include "WexCBArgs.h"
#include "WexWrpTest.h"

#include "OrkIof.h"

#include <gtest/gtest.h>

namespace {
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
  // The %s must come out unchanged, so the value may not be used as a format.
  args.SetValue("value %s");
  testing::internal::CaptureStdout();
  callback->Call(args);
  WexCallback* clone = callback->Clone();
  WexCBArgs empty;
  clone->Call(empty);
  EXPECT_EQ("Callback WexAnyName received\narg #0: first\nstring #0: value %s\nCallback WexAnyName received\n",
            testing::internal::GetCapturedStdout());
  delete clone;
  wrapper.Delete();
  // Once the pending deletion has run, the callback must notice that its target is gone and report
  // it.
  DeletePendingObjects();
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
  // The publisher hangs two levels down, so the lookup has to pass from parent through child to
  // reach WexTestCount.
  publisher->SetParent(child);
  // The parent asks its children, the child asks its parent: the guard ends it.
  EXPECT_EQ(nullptr, parent->FindCallback("WexNoSuchCallback"));
  WexCallback* found = parent->FindCallback("WexTestCount");
  ASSERT_NE(nullptr, found) << "found through a child";
  EXPECT_STREQ("WexTestCount", found->GetName());
  delete found;
  parent.Delete();
}
} // namespace
