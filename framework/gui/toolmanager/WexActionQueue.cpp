#include "WexActionQueue.h"

#include "WexMgrAction.h"
#include "WexMonitor.h"
#include "WexToolManager.h"

WexActionQueue::WexActionQueue(WexToolManager& aManager)
  : TheManager(aManager), TheActionIndex(0), TheDeletePending(false)
{
}

bool WexActionQueue::IsDuplicate(WexHandle& aAction)
{
  WexMgrActionWexHandle action = aAction;
  bool idle = WexStrEqual(action->ClassName(), "WexMgrActionIdle");
  for (int i = 0; i < TheDelayedActions.Size(); i++) {
    if (TheDelayedActions[i].IsNull())
      continue;
    if (idle && WexStrEqual(TheDelayedActions[i]->ClassName(), "WexMgrActionIdle"))
      return true;
    // Entries that already ran do not stand for a change notice still to come.
    if (i >= TheActionIndex && action->IsSame(TheDelayedActions[i]))
      return true;
  }
  return false;
}

void WexActionQueue::AddDelayed(WexHandle& aAction)
{
  XtAppContext context = TheManager.GetAppContext();
  if (TheManager.IsExiting() || !context || aAction.IsNull() || IsDuplicate(aAction))
    return;
  XtAppAddWorkProc(context, DelayedActionWorkProc, nullptr);
  TheDelayedActions.Append(aAction);
}

// The work procedures find the queue through the one tool manager, which
// may have gone (or changed) since they were installed.
Boolean WexActionQueue::DelayedActionWorkProc(XtPointer)
{
  if (WexToolMgr)
    WexToolMgr->RunDelayedAction();
  return True;
}

void WexActionQueue::RunDelayed()
{
  if (TheManager.IsExiting())
    return;
  if (TheActionIndex < TheDelayedActions.Size()) {
    // Counted as run before it runs: an equal notice queued while it runs
    // comes after what it reads, so it must not be dropped as a duplicate.
    WexMgrActionWexHandle action = TheDelayedActions[TheActionIndex++];
    TheManager.SetBusyCursor(true);
    if (!action.IsNull()) {
      WexTrace(16, "Executing action %s.", action->ClassName());
      if (!action->Execute())
        WexError("Failed executing a delayed action.");
    }
    if (!TheManager.IsExiting())
      TheManager.SetBusyCursor(false);
  }
  if (TheManager.IsExiting())
    return;
  if (TheActionIndex >= TheDelayedActions.Size()) {
    TheDelayedActions.SetSize(0);
    TheActionIndex = 0;
  }
  if (TheDelayedActions.Size() > 0)
    XtAppAddWorkProc(TheManager.GetAppContext(), DelayedActionWorkProc, nullptr);
}

void WexActionQueue::AddIdle(WexHandle& aAction)
{
  if (aAction.IsNull())
    return;
  WexTrace(16, "Add idle action %s.", aAction->ClassName());
  for (int i = 0; i < TheIdleActions.Size(); i++) {
    if (TheIdleActions[i].IsNull()) {
      TheIdleActions[i] = aAction;
      return;
    }
  }
  TheIdleActions.Append(aAction);
}

void WexActionQueue::RemoveIdle(WexHandle& aAction)
{
  for (int i = 0; i < TheIdleActions.Size(); i++) {
    if (TheIdleActions[i] == aAction) {
      WexTrace(16, "Remove idle action %s.", aAction->ClassName());
      WexRemoveAt(TheIdleActions, i);
      return;
    }
  }
}

void WexActionQueue::RunIdle()
{
  int count = TheIdleActions.Size();
  for (int i = 0; i < count && i < TheIdleActions.Size(); i++) {
    WexMgrActionWexHandle action = TheIdleActions[i];
    if (action.IsNull())
      continue;
    WexTrace(16, "Executing action %s.", action->ClassName());
    if (!action->Execute())
      WexError("Failed executing an idle action.");
  }
}

void WexActionQueue::ScheduleDeletion()
{
  XtAppContext context = TheManager.GetAppContext();
  if (TheManager.IsExiting() || TheDeletePending || !context)
    return;
  TheDeletePending = true;
  XtAppAddWorkProc(context, DeleteWorkProc, nullptr);
}

// A pass deletes what was queued before it; the objects that those held
// (a closed tool's widgets, views and wrappers, level by level) are queued
// during it, so the procedure stays until none is left: otherwise they would
// wait for the next deletion, and every window closed would leave its inner
// objects behind. The manager's lists then lose the entries of what went.
Boolean WexActionQueue::DeleteWorkProc(XtPointer)
{
  if (!DeletePendingObjects())
    return False;
  if (WexToolMgr) {
    WexToolMgr->TheActions.TheDeletePending = false;
    WexToolMgr->ForgetDeleted();
  }
  return True;
}

void WexActionQueue::Clear()
{
  TheDelayedActions.SetSize(0);
  TheIdleActions.SetSize(0);
}
