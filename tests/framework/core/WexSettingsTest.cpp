/*
 * Checks that the access control switch is created on demand, switched off at first, and kept in
 * the setup database. Both global managers must exist before settings are asked for, and direct
 * work on the settings runs inside a transaction.
 */
#include "WexSetupTestDb.h"

#include "WexSettings.h"

#include "OrkIof.h"

#include <gtest/gtest.h>

namespace {
// The base application manager keeps its settings in the setup database.
class WexSettingsTest : public WexSetupTestDb
{
protected:
  void SetUp() override
  {
    WexSetupTestDb::SetUp();
    WexAppMgr = new WexAppManager;
  }
  // The base is taken down while the application manager still exists; only then is it deleted and
  // the pointer cleared.
  void TearDown() override
  {
    WexSetupTestDb::TearDown();
    delete WexAppMgr;
    WexAppMgr = nullptr;
  }

  // Opens and commits its own transaction, so it is called outside one.
  static bool HasSettingsRecord()
  {
    WexSetupDB.StartTransaction();
    OrkHandle settings;
    bool found = settings.Lookup(&WexSetupDB, "__WexSettings");
    WexSetupDB.CommitTransaction();
    return found;
  }
};

TEST_F(WexSettingsTest, AskingForAccessControlMakesTheSettingsWithItOff)
{
  EXPECT_FALSE(HasSettingsRecord());
  EXPECT_FALSE(WexSetupMgr->IsGACActive());
  EXPECT_TRUE(HasSettingsRecord());
}

TEST_F(WexSettingsTest, TheSwitchIsKeptInTheDatabase)
{
  WexSetupDB.StartTransaction();
  WexSettingsOrkHandle settings;
  WexSettings::GetSettings(settings);
  settings->ActivateGAC(true);
  WexSetupDB.CommitTransaction();
  EXPECT_TRUE(WexSetupMgr->IsGACActive());
  // Reopening the database shows that the value was stored and not just remembered.
  CloseSetup();
  OpenSetup(false, false);
  EXPECT_TRUE(WexSetupMgr->IsGACActive());
}

TEST_F(WexSettingsTest, SettingTheSameValueChangesNothing)
{
  WexSetupDB.StartTransaction();
  WexSettingsOrkHandle settings;
  WexSettings::GetSettings(settings);
  // Committing here separates making the settings from changing them, so IsUpdated below reflects
  // ActivateGAC alone.
  WexSetupDB.CommitTransaction();
  WexSetupDB.StartTransaction();
  settings->ActivateGAC(false);
  EXPECT_FALSE(settings->IsUpdated());
  settings->ActivateGAC(true);
  EXPECT_TRUE(settings->IsUpdated());
  WexSetupDB.CommitTransaction();
}

// Uses no fixture, so no setup database is opened for it.
TEST(WexSettingsStopTest, SettingsNeedTheSetupManager)
{
  WexSettingsOrkHandle settings;
  EXPECT_DEATH(
    {
      OrkIofSetBatch();
      WexSettings::GetSettings(settings);
    },
    "WexSetupMgr");
}
} // namespace
