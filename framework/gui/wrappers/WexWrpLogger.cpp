#include "WexWrpLogger.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexStatus.h"
#include "WexToolHost.h"
#include "WexView.h"

#include "OrkAssert.h"

WEX_PROVIDER(WexWrpLogger)
WEX_CALLBACK(WexWrpLogger, GetText);
WEX_CALLBACK(WexWrpLogger, Clear);
WEX_CALLBACK(WexWrpLogger, OpenLogFile);
WEX_CALLBACK(WexWrpLogger, SetLogChangeUpdate);
WEX_CALLBACK(WexWrpLogger, SetLogGarbColl);
WEX_CALLBACK(WexWrpLogger, SetLogToolHnd);
WEX_CALLBACK(WexWrpLogger, SetLogTransactions);
WEX_CALLBACK(WexWrpLogger, SetLogActions);
WEX_CALLBACK(WexWrpLogger, SetLogApplication);
WEX_CALLBACK(WexWrpLogger, LogChangeUpdate);
WEX_CALLBACK(WexWrpLogger, LogGarbColl);
WEX_CALLBACK(WexWrpLogger, LogToolHnd);
WEX_CALLBACK(WexWrpLogger, LogTransactions);
WEX_CALLBACK(WexWrpLogger, LogActions);
WEX_CALLBACK(WexWrpLogger, LogApplication);

WexWrpLogger::WexWrpLogger()
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexWrpLoggerGetText(self, "WexGetLoggerText"));
  AddCallback(new CBWexWrpLoggerClear(self, "WexClearLogger"));
  AddCallback(new CBWexWrpLoggerOpenLogFile(self, "WexOpenLogFile"));
  AddCallback(new CBWexWrpLoggerSetLogChangeUpdate(self, "WexSetLogChangeUpdate"));
  AddCallback(new CBWexWrpLoggerSetLogGarbColl(self, "WexSetLogGarbColl"));
  AddCallback(new CBWexWrpLoggerSetLogToolHnd(self, "WexSetLogToolHnd"));
  AddCallback(new CBWexWrpLoggerSetLogTransactions(self, "WexSetLogTransactions"));
  AddCallback(new CBWexWrpLoggerSetLogActions(self, "WexSetLogActions"));
  AddCallback(new CBWexWrpLoggerSetLogApplication(self, "WexSetLogApplication"));
  AddCallback(new CBWexWrpLoggerLogChangeUpdate(self, "WexLogChangeUpdate"));
  AddCallback(new CBWexWrpLoggerLogGarbColl(self, "WexLogGarbColl"));
  AddCallback(new CBWexWrpLoggerLogToolHnd(self, "WexLogToolHnd"));
  AddCallback(new CBWexWrpLoggerLogTransactions(self, "WexLogTransactions"));
  AddCallback(new CBWexWrpLoggerLogActions(self, "WexLogActions"));
  AddCallback(new CBWexWrpLoggerLogApplication(self, "WexLogApplication"));
}

void WexWrpLogger::SetTModel(const WexHandle& aModel)
{
  OrkAssertText(aModel->IsOfType("WexLogger"), "aModel->IsOfType( \"WexLogger\")");
  TheLogger = aModel;
  WexWrp::SetTModel(aModel);
}

void WexWrpLogger::AttachOwnModel()
{
  WexHandle logger;
  WexGetLogger(logger);
  if (!logger.IsNull())
    SetTModel(logger);
}

void WexWrpLogger::NotifyChanged(const WexId& aAspect)
{
  WexHandle tool;
  GetTool(tool);
  if (aAspect == WexIdAspectDestruct && !tool.IsNull()) {
    if (WexTools())
      WexTools()->CloseTool(tool);
    return;
  }
  WexHandle view;
  GetOwnView(view);
  if (!view.IsNull()) {
    WexViewWexHandle own = view;
    own->UpdateForAspect(aAspect);
  }
}

bool WexWrpLogger::CanClose(WexHandle& aStatus)
{
  if (!WexWrp::CanClose(aStatus))
    return false;
  if (!TheLogger.IsNull())
    WexLoggerToolClosed();
  return true;
}

bool WexWrpLogger::IsBound() const
{
  if (TheLogger.IsNull())
    WexError("The logger tool has no logger.");
  return !TheLogger.IsNull();
}

void WexWrpLogger::GetText(WexCBArgs& aArgs)
{
  if (!IsBound())
    return;
  OrkDString text;
  aArgs.SetValue(TheLogger->GetText(text));
  aArgs.SetIntValue(-1);
}

void WexWrpLogger::Clear(WexCBArgs&)
{
  if (IsBound())
    TheLogger->Clear();
}

void WexWrpLogger::OpenLogFile(WexCBArgs& aArgs)
{
  OrkDString path;
  aArgs.GetValue(path);
  if (WexSetLogFile(path))
    return;
  WexHandle status;
  CreateStatus(WexIdErrCannotOpenFile, status);
  WexStatusWexHandle error = status;
  error->AddParameter("FileName", path);
  error->SetSeverity(3);
  aArgs.SetStatus(status);
}

void WexWrpLogger::SetCategory(WexCBArgs& aArgs, int aBit)
{
  bool on = false;
  if (aArgs.GetBoolValue(on))
    WexTraceOn(aBit);
  else
    WexTraceOff(aBit);
}

void WexWrpLogger::IsCategory(WexCBArgs& aArgs, int aBit)
{
  aArgs.SetBoolValue(WexIsTraceOn(aBit));
}
