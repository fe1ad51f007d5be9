/*
 * Checks the application manager's base class: the texts it answers by default, the setup file
 * path it builds, and what Initialize needs to succeed. Two small subclasses override one method
 * each, one to give a name, the other to play the outcome of the application's own start. The
 * setup database and the environment variable are global to the process, so the fixture resets
 * both after each test.
 */
#include "WexTestDb.h"

#include "WexAppManager.h"

#include "OrkArgs.h"
#include "OrkDate.h"

#include <cstdlib>

namespace {
class DemoManager : public WexAppManager
{
public:
  void GetAppName(OrkDString& aOut) override { aOut = "demo"; }
};

class StartingManager : public WexAppManager
{
public:
  bool InitializeApplication(OrkArgs&, OrkDString& aError) override
  {
    aError = TheError;
    return TheResult;
  }
  const char* TheError = "";
  bool TheResult = true;
};

class WexAppManagerTest : public WexTestDbFixture
{
protected:
  void TearDown() override
  {
    unsetenv("WEXSETUPDIR");
    // The global pointer is cleared while TheDb still exists, so the next test does not start with
    // this test's database.
    WexSetSetupDatabase(nullptr);
    WexTestDbFixture::TearDown();
  }
  OrkArgs TheArgs;
};

TEST_F(WexAppManagerTest, DefaultsOfTheBase)
{
  WexAppManager base;
  OrkDString text;
  base.GetAppName(text);
  EXPECT_STREQ("WexApp", text);
  base.GetAppClass(text);
  EXPECT_STREQ("WexClass", text);
  base.GetAppVersion(text);
  EXPECT_STREQ("Application version not defined", text);
  base.GetWexVersion(text);
  EXPECT_STREQ("WEX version 2.36", text);
  EXPECT_FALSE(base.UsesRaisedRights());
  EXPECT_EQ(nullptr, base.GetDatabase());
  WexSetSetupDatabase(TheDb.get());
  // The same manager answered null before, so it looks the global setting up at each call.
  EXPECT_EQ(TheDb.get(), base.GetDatabase());
  EXPECT_FALSE(base.InitializeApplication(TheArgs, text));
  EXPECT_STREQ("InitializeApplication must be implemented in the concrete application manager.", text);
}

TEST_F(WexAppManagerTest, SetupFileNameUsesTheApplicationName)
{
  setenv("WEXSETUPDIR", "/opt/x", 1);
  DemoManager demo;
  OrkDString name;
  demo.GetSetupFileName(name);
  // The path is the directory, a slash, the application name and "_setup": "/opt/x" and "demo"
  // give "/opt/x/demo_setup".
  EXPECT_STREQ("/opt/x/demo_setup", name);
  unsetenv("WEXSETUPDIR");
  OrkIofSetInteractive();
  testing::internal::CaptureStdout();
  demo.GetSetupFileName(name);
  EXPECT_EQ("***ERROR: Environment variable WEXSETUPDIR not set...\n", testing::internal::GetCapturedStdout());
  // The string still held the path of the first call, so a failure has to empty it.
  EXPECT_STREQ("", name);
}

TEST_F(WexAppManagerTest, InitializeNeedsTheApplicationAndTheSetupDatabase)
{
  WexSetSetupDatabase(TheDb.get());
  StartingManager manager;
  manager.TheResult = false;
  manager.TheError = "own reason";
  OrkDString error;
  EXPECT_FALSE(manager.Initialize(TheArgs, error));
  EXPECT_STREQ("own reason", error);
  manager.TheResult = true;
  manager.TheError = "";
  EXPECT_TRUE(manager.Initialize(TheArgs, error));

  // The application's own start succeeds from here on, so the failure below comes from the missing
  // database alone.
  WexSetSetupDatabase(nullptr);
  OrkIofSetInteractive();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(manager.Initialize(TheArgs, error));
  EXPECT_EQ("***ERROR: No database opened...\n", testing::internal::GetCapturedStdout());
  EXPECT_STREQ("No database opened.", error);
}

TEST_F(WexAppManagerTest, BuildDateIsFixedForTheBuild)
{
  WexAppManager base;
  OrkDate first, second;
  base.GetBuildDate(first);
  base.GetBuildDate(second);
  EXPECT_TRUE(first.IsSet());
  EXPECT_EQ(first, second);
  EXPECT_EQ(TykBuildTime(), first.GetTime());
}
} // namespace
