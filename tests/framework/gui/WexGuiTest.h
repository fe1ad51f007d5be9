// The graphical layer's tests: a setup database of the test's own, the
// base application manager (whose database is the setup database, so that
// the framework settings live there too) and, for the tests that need one,
// a tool manager with an open display. Without DISPLAY those tests skip.
#ifndef WEXGUITEST_H
#define WEXGUITEST_H

#include "WexSetupTestDb.h"

#include "WexAppManager.h"
#include "WexToolManager.h"

#include "OrkIof.h"
#include "OrkTransaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class WexGuiTest : public WexSetupTestDb
{
protected:
  void SetUp() override
  {
    WexSetupTestDb::SetUp();
    WexAppMgr = new WexAppManager;
    // The framework's message texts, so that statuses read as the user reads them.
    testing::internal::CaptureStdout();
    WexSetupMgr->LoadSource(ZEMTRA_SOURCE_DIR "/setup/wex.msg");
    testing::internal::GetCapturedStdout();
  }

  void TearDown() override
  {
    if (WexToolMgr) {
      WexToolMgr->ExitProgram();
      delete WexToolMgr;
      WexToolMgr = nullptr;
    }
    while (!DeletePendingObjects()) {
    }
    delete WexAppMgr;
    WexAppMgr = nullptr;
    WexSetupTestDb::TearDown();
  }

  // A tool manager on the test run's display; false (and the test skips)
  // without one.
  bool OpenDisplay()
  {
    if (!getenv("DISPLAY"))
      return false;
    WexToolMgr = new WexToolManager;
    int argc = 1;
    char name[] = "wextest";
    char* argv[] = {name, nullptr};
    return WexToolMgr->OpenDisplay(argc, argv, "wextest", "WexTest");
  }

  // Handles the X events that are waiting.
  void ProcessEvents()
  {
    XtAppContext context = WexToolMgr->GetAppContext();
    XSync(WexToolMgr->GetDisplay(), False);
    while (XtAppPending(context))
      XtAppProcessEvent(context, XtIMAll);
  }

  // Compiles the source text as a file of that name; the monitor's output
  // is kept in TheOutput.
  bool Compile(const char* aName, const std::string& aText)
  {
    std::string path = WriteFile(aName, aText);
    testing::internal::CaptureStdout();
    bool result = WexSetupMgr->LoadSource(path.c_str());
    TheOutput = testing::internal::GetCapturedStdout();
    return result;
  }

  std::string TheOutput;
};

#define WEX_NEEDS_DISPLAY()                                                 \
  do {                                                                      \
    if (!OpenDisplay())                                                     \
      GTEST_SKIP() << "needs an X display (scripts/test.sh starts one)";    \
  } while (0)

#endif
