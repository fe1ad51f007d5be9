/*
 * Answers requests for framework counters as text. The counting methods fetch their number at the
 * time of the request and pass it to AnswerCount, which words it. The constructor registers an
 * idle action with the same aspect that RefreshAttributes announces, so the idle refresh and the
 * update callback use one aspect.
 */
#include "WexWrpSystemMonitor.h"

#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexProvider.h"
#include "WexToolHost.h"

#include "OrkDatabase.h"

WEX_PROVIDER(WexWrpSystemMonitor)

WexWrpSystemMonitor::WexWrpSystemMonitor()
{
  WEX_CALLBACKS(WexWrpSystemMonitor,
    WEX_ON("WexMonitorNoRegOrkHandles", NumberOfRegOrkHandles),
    WEX_ON("WexMonitorNoActOrkHandles", NumberOfActOrkHandles),
    WEX_ON("WexMonitorNoObjectsForDeletion", NumberOfObjectsForDeletion),
    WEX_ON("WexMonitorNoActiveTools", NumberOfActiveTools),
    WEX_ON("WexMonitorActiveToolsList", ActiveToolsList),
    WEX_ON("WexMonitorNoMdlWrpDependencies", NumberOfModelWrapperDependencies),
    WEX_ON("WexMonitorUpdate", UpdateTool));
  AddIdleAction(WexIdAspectInitialize);
}

void WexWrpSystemMonitor::RefreshAttributes()
{
  NotifyChanged(WexIdAspectInitialize);
}

// The handle counts are not kept by the databases: a count below zero is
// said as such, not shown as a number.
void WexWrpSystemMonitor::AnswerCount(WexCBArgs& aArgs, int aCount)
{
  // A count of 0 is answered as "0", while -1 becomes "not counted". TheText is shared by the
  // counters and holds just the latest answer.
  if (aCount < 0)
    TheText = "not counted";
  else
    TheText.Format("%d", aCount);
  aArgs.SetValue(TheText);
}

void WexWrpSystemMonitor::NumberOfRegOrkHandles(WexCBArgs& aArgs)
{
  OrkDatabase* setup = WexGetSetupDatabase();
  // Without a setup database -1 is passed, so the window says "not counted" instead of claiming
  // zero handles.
  AnswerCount(aArgs, setup ? setup->NumberOfRegOrkHandles() : -1);
}

void WexWrpSystemMonitor::NumberOfActOrkHandles(WexCBArgs& aArgs)
{
  OrkDatabase* setup = WexGetSetupDatabase();
  AnswerCount(aArgs, setup ? setup->NumberOfActOrkHandles() : -1);
}

void WexWrpSystemMonitor::NumberOfObjectsForDeletion(WexCBArgs& aArgs)
{
  AnswerCount(aArgs, WexNumberOfPendingObjects());
}

void WexWrpSystemMonitor::NumberOfActiveTools(WexCBArgs& aArgs)
{
  // Without a tool host the answer is "0", unlike the handle counts.
  AnswerCount(aArgs, WexTools() ? WexTools()->NumberOfActiveTools() : 0);
}
