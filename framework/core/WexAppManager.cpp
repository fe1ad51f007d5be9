/*
 * Provides the defaults of an application and runs its start-up. Initialize calls the
 * application's own InitializeApplication first and then succeeds only if the setup database is
 * registered and open, so WexSetSetupDatabase must have been called by then. GetDatabase answers
 * with that same database unless an application overrides it.
 */
#include "WexAppManager.h"

#include "WexMdlPrinter.h"
#include "WexMonitor.h"

#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkUtil.h"

WexAppManager* WexAppMgr = nullptr;

namespace {
OrkDatabase* TheSetupDatabase = nullptr;
}

void WexSetSetupDatabase(OrkDatabase* aDatabase)
{
  TheSetupDatabase = aDatabase;
}

OrkDatabase* WexGetSetupDatabase()
{
  return TheSetupDatabase;
}

WexAppManager::~WexAppManager() = default;

// The default fails with a message, so Initialize can succeed only for a manager that overrides
// this.
bool WexAppManager::InitializeApplication(OrkArgs&, OrkDString& aError)
{
  aError = "InitializeApplication must be implemented in ";
  aError += "the concrete application manager.";
  return false;
}

void WexAppManager::GetSetupFileName(OrkDString& aOut)
{
  OrkDString name;
  GetAppName(name);
  aOut.Format("${WEXSETUPDIR}/%s_setup", static_cast<const char*>(name));
  // For an application named demo the text is ${WEXSETUPDIR}/demo_setup until it is expanded here.
  // A failed expansion empties it, so callers can test for an empty name instead of using a path
  // with the variable still in it.
  if (!OrkUtilExpandEnv(aOut)) {
    WexError("Environment variable WEXSETUPDIR not set...");
    aOut = "";
  }
}

OrkDatabase* WexAppManager::GetDatabase()
{
  return WexGetSetupDatabase();
}

void WexAppManager::GetDefaultPrinter(WexMdlPrinterOrkHandle& aOut)
{
  WexMdlPrinter::GetDefault(aOut);
}

bool WexAppManager::UsesRaisedRights()
{
  return false;
}

bool WexAppManager::IsDatabaseBusy()
{
  return false;
}

bool WexAppManager::Initialize(OrkArgs& aArgs, OrkDString& aError)
{
  if (!InitializeApplication(aArgs, aError))
    return false;
  OrkDatabase* setup = WexGetSetupDatabase();
  if (setup && setup->IsOpen())
    return true;
  WexError("No database opened...");
  // A message already left by InitializeApplication is kept, as it may say more than this general
  // one.
  if (aError.IsEmpty())
    aError = "No database opened.";
  return false;
}

void WexAppManager::GetWexVersion(OrkDString& aOut)
{
  aOut = "WEX version 2.36";
}

void WexAppManager::GetBuildDate(OrkDate& aOut)
{
  aOut.SetTime(TykBuildTime());
}
