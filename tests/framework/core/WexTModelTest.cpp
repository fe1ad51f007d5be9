/*
 * Checks what transient framework objects ask of the tool link, first with none installed and then
 * with a recording WexTestToolLink. The tests create a logger through its handle, act on it and
 * compare return values or recorded calls. The teardown then runs the outstanding deletion passes,
 * so that objects queued by one test do not reach the next.
 */
#include "WexTestObjects.h"
#include "WexTestToolLink.h"

#include "WexIdDefs.h"
#include "WexLogger.h"
#include "WexStatus.h"

#include <gtest/gtest.h>

namespace {
class WexTModelTest : public ::testing::Test
{
protected:
  void TearDown() override { WexTestFlush(); }
};

TEST_F(WexTModelTest, WithoutAToolManagerNothingIsNotifiedOrScheduled)
{
  ASSERT_EQ(nullptr, WexGetToolLink());
  EXPECT_FALSE(WexIsNotificationOn());
  WexLoggerWexHandle logger;
  logger.Create();
  logger->Message("no display");
  WexHandle h = logger;
  EXPECT_FALSE(WexOpenToolOnTModel(h));
  EXPECT_TRUE(h.Delete());
  EXPECT_TRUE(DeletePendingObjects());
}

TEST_F(WexTModelTest, TransientModelsNotifyAtOnceEvenWithNotificationOff)
{
  // Declared before the handles, so it is destroyed after them and stays installed while they go.
  WexTestToolLink link;
  link.TheNotificationOn = false;
  WexLoggerWexHandle logger;
  logger.Create();
  logger->Trace("x");
  EXPECT_EQ(std::vector<std::string>{"tmodel WexIdAspectLogger"}, link.TheCalls);
  EXPECT_FALSE(WexIsNotificationOn());
  WexHandle h = logger;
  h.Delete();
  EXPECT_EQ("schedule", link.TheCalls.back()) << "Delete asks for a deletion pass";
}

TEST_F(WexTModelTest, CreateStatusMakesAStatusWithTheId)
{
  WexLoggerWexHandle logger;
  logger.Create();
  WexStatusWexHandle status;
  logger->CreateStatus(WexIdErrCannotOpenFile, status);
  ASSERT_FALSE(status.IsNull());
  EXPECT_EQ(WexIdErrCannotOpenFile, status->GetId());
  EXPECT_EQ(WexSeverity::Ok, status->GetSeverity());
}
} // namespace
