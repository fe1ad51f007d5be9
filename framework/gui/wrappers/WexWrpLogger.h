// The logger tool: shows the log text, clears it, starts a log file and
// switches the monitor's trace categories. It is bound to the one logger
// model of the graphical mode.
#ifndef WEXWRPLOGGER_H
#define WEXWRPLOGGER_H

#include "WexLogger.h"
#include "WexMonitor.h"
#include "WexWrp.h"

class WexWrpLogger : public WexWrp
{
public:
  WexWrpLogger();
  WEX_TYPE_NAMES(WexWrpLogger, WexWrp)

  // The model must be a WexLogger.
  void SetTModel(const WexHandle& aModel) override;
  // Binds the installed logger, if there is one.
  void AttachOwnModel() override;
  // Closes the tool on destruct, else updates only the own view.
  void NotifyChanged(const WexId& aAspect) override;
  // A closed logger tool comes back with the next line or request.
  bool CanClose(WexHandle& aStatus) override;

  void GetText(WexCBArgs& aArgs);
  void Clear(WexCBArgs& aArgs);
  void OpenLogFile(WexCBArgs& aArgs);
  void SetLogChangeUpdate(WexCBArgs& aArgs) { SetCategory(aArgs, WexTraceChangeUpdate); }
  void SetLogGarbColl(WexCBArgs& aArgs) { SetCategory(aArgs, WexTraceGarbColl); }
  void SetLogToolHnd(WexCBArgs& aArgs) { SetCategory(aArgs, WexTraceToolHnd); }
  void SetLogTransactions(WexCBArgs& aArgs) { SetCategory(aArgs, WexTraceTransactions); }
  void SetLogActions(WexCBArgs& aArgs) { SetCategory(aArgs, WexTraceActions); }
  void SetLogApplication(WexCBArgs& aArgs) { SetCategory(aArgs, WexTraceApplication); }
  void LogChangeUpdate(WexCBArgs& aArgs) { IsCategory(aArgs, WexTraceChangeUpdate); }
  void LogGarbColl(WexCBArgs& aArgs) { IsCategory(aArgs, WexTraceGarbColl); }
  void LogToolHnd(WexCBArgs& aArgs) { IsCategory(aArgs, WexTraceToolHnd); }
  void LogTransactions(WexCBArgs& aArgs) { IsCategory(aArgs, WexTraceTransactions); }
  void LogActions(WexCBArgs& aArgs) { IsCategory(aArgs, WexTraceActions); }
  void LogApplication(WexCBArgs& aArgs) { IsCategory(aArgs, WexTraceApplication); }

private:
  // False, logged, while no logger is bound.
  bool IsBound() const;
  static void SetCategory(WexCBArgs& aArgs, int aBit);
  static void IsCategory(WexCBArgs& aArgs, int aBit);

  WexLoggerWexHandle TheLogger;
};

WEX_DECLARE_HANDLE(WexWrpLogger, WexWrpWexHandle);

#endif
