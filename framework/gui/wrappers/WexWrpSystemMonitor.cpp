#include "WexWrpSystemMonitor.h"

#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexProvider.h"
#include "WexToolHost.h"

#include "OrkDatabase.h"

WEX_PROVIDER(WexWrpSystemMonitor)
WEX_CALLBACK(WexWrpSystemMonitor, NumberOfRegOrkHandles);
WEX_CALLBACK(WexWrpSystemMonitor, NumberOfActOrkHandles);
WEX_CALLBACK(WexWrpSystemMonitor, NumberOfObjectsForDeletion);
WEX_CALLBACK(WexWrpSystemMonitor, NumberOfActiveTools);
WEX_CALLBACK(WexWrpSystemMonitor, ActiveToolsList);
WEX_CALLBACK(WexWrpSystemMonitor, NumberOfModelWrapperDependencies);
WEX_CALLBACK(WexWrpSystemMonitor, UpdateTool);

WexWrpSystemMonitor::WexWrpSystemMonitor()
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexWrpSystemMonitorNumberOfRegOrkHandles(self, "WexMonitorNoRegOrkHandles"));
  AddCallback(new CBWexWrpSystemMonitorNumberOfActOrkHandles(self, "WexMonitorNoActOrkHandles"));
  AddCallback(new CBWexWrpSystemMonitorNumberOfObjectsForDeletion(self, "WexMonitorNoObjectsForDeletion"));
  AddCallback(new CBWexWrpSystemMonitorNumberOfActiveTools(self, "WexMonitorNoActiveTools"));
  AddCallback(new CBWexWrpSystemMonitorActiveToolsList(self, "WexMonitorActiveToolsList"));
  AddCallback(new CBWexWrpSystemMonitorNumberOfModelWrapperDependencies(self, "WexMonitorNoMdlWrpDependencies"));
  AddCallback(new CBWexWrpSystemMonitorUpdateTool(self, "WexMonitorUpdate"));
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
  if (aCount < 0)
    TheText = "not counted";
  else
    TheText.Format("%d", aCount);
  aArgs.SetValue(TheText);
}

void WexWrpSystemMonitor::NumberOfRegOrkHandles(WexCBArgs& aArgs)
{
  OrkDatabase* setup = WexGetSetupDatabase();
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
  AnswerCount(aArgs, WexTools() ? WexTools()->NumberOfActiveTools() : 0);
}
