/*
 * Carries out the tool manager's deferred work: closing tools, compiling, ending the program, idle
 * work and change notices. An action is filled through its setters, queued, and run later by
 * Execute, so what it refers to may be gone by then. Each Execute here returns true, also when
 * there was nothing left to do.
 */
#include "WexMgrAction.h"

#include "OrkTransaction.h"
#include "WexAppManager.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexSetupManager.h"
#include "WexToolHost.h"

WEX_PROVIDER(WexMgrActionCloseTool)
WEX_PROVIDER(WexMgrActionCompile)
WEX_PROVIDER(WexMgrActionExitProg)
WEX_PROVIDER(WexMgrActionIdle)
WEX_PROVIDER(WexMgrActionNotifyChanged)

// A tool closed meanwhile has left a null handle here: nothing to do.
bool WexMgrActionCloseTool::Execute()
{
  if (TheTool.IsNull())
    return true;
  if (TheForced)
    WexTools()->DestroyTool(TheTool);
  else
    WexTools()->CloseTool(TheTool);
  return true;
}

bool WexMgrActionCompile::Execute()
{
  WexMessage("Compiling: %s", static_cast<const char*>(TheFileName));
  bool compiled;
  {
    // The block ends the transaction before the result is reported.
    OrkTransaction transaction(WexGetSetupDatabase());
    compiled = WexSetupMgr->LoadSource(TheFileName);
    // Commit stands first in the && so that it runs even after a failed load; the other order
    // would skip it.
    compiled = transaction.Commit() && compiled;
  }
  WexMessage(compiled ? "Compiled OK." : "Terminated with errors.");
  return true;
}

bool WexMgrActionExitProg::Execute()
{
  // A refusal also returns true: the request is finished, and the program runs on.
  if (TheAsked && !WexTools()->SettleUnsavedWork())
    return true;
  WexTools()->ExitProgram();
  return true;
}

bool WexMgrActionIdle::Execute()
{
  WexTools()->ScheduleDeletion();
  WexTools()->RunIdleActions();
  return true;
}

bool WexMgrActionNotifyChanged::Execute()
{
  // A model that is gone, or has no database, has no change to pass on.
  OrkDatabase* database = TheModel.IsNull() ? nullptr : TheModel.Database();
  if (!database)
    return true;
  WexTrace(8, "StartTransaction: %d", database->TransactionLevel());
  OrkTransaction transaction(database);
  WexTools()->NotifyModel(TheAspect, TheModel);
  return true;
}

bool WexMgrActionNotifyChanged::IsSame(WexHandle& aOther)
{
  WexMgrActionNotifyChangedWexHandle other;
  other.AssignIfOfType(aOther);
  return !other.IsNull() && other->TheAspect == TheAspect && other->TheModel == TheModel;
}
