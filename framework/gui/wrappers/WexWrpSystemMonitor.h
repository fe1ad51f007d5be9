// The system monitor: counters of the running framework, refreshed at every
// idle timeout and on demand.
#ifndef WEXWRPSYSTEMMONITOR_H
#define WEXWRPSYSTEMMONITOR_H

#include "WexWrp.h"

class WexWrpSystemMonitor : public WexWrp
{
public:
  WexWrpSystemMonitor();
  WEX_TYPE_NAMES(WexWrpSystemMonitor, WexWrp)

  // The monitor shows no model.
  void SetModel(const OrkHandle&) override {}
  void RefreshAttributes() override;

  void NumberOfRegOrkHandles(WexCBArgs& aArgs);
  void NumberOfActOrkHandles(WexCBArgs& aArgs);
  void NumberOfObjectsForDeletion(WexCBArgs& aArgs);
  void NumberOfActiveTools(WexCBArgs& aArgs);
  void ActiveToolsList(WexCBArgs&) {}
  void NumberOfModelWrapperDependencies(WexCBArgs&) {}
  void UpdateTool(WexCBArgs&) { RefreshAttributes(); }

private:
  void AnswerCount(WexCBArgs& aArgs, int aCount);

  OrkDString TheText;
};

WEX_DECLARE_HANDLE(WexWrpSystemMonitor, WexWrpWexHandle);

#endif
