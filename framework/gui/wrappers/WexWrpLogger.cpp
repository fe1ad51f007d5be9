/*
 * Connects a log window's callbacks with the logger and the monitor's trace switches. The
 * constructor ties callback names to methods. Requests for the text and for clearing go through
 * TheLogger, which SetTModel fills and IsBound checks, while the log file and the trace bits are
 * reached through global functions and need no bound logger. The category methods in the class
 * pass one trace bit each to SetCategory or IsCategory.
 */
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

WexWrpLogger::WexWrpLogger()
{
  WEX_CALLBACKS(WexWrpLogger,
    WEX_ON("WexGetLoggerText", GetText),
    WEX_ON("WexClearLogger", Clear),
    WEX_ON("WexOpenLogFile", OpenLogFile),
    WEX_ON("WexSetLogChangeUpdate", SetLogChangeUpdate),
    WEX_ON("WexSetLogGarbColl", SetLogGarbColl),
    WEX_ON("WexSetLogToolHnd", SetLogToolHnd),
    WEX_ON("WexSetLogTransactions", SetLogTransactions),
    WEX_ON("WexSetLogActions", SetLogActions),
    WEX_ON("WexSetLogApplication", SetLogApplication),
    WEX_ON("WexLogChangeUpdate", LogChangeUpdate),
    WEX_ON("WexLogGarbColl", LogGarbColl),
    WEX_ON("WexLogToolHnd", LogToolHnd),
    WEX_ON("WexLogTransactions", LogTransactions),
    WEX_ON("WexLogActions", LogActions),
    WEX_ON("WexLogApplication", LogApplication));
}

void WexWrpLogger::SetTModel(const WexHandle& aModel)
{
  OrkAssertText(aModel->IsOfType("WexLogger"), "aModel->IsOfType( \"WexLogger\")");
  // The typed handle is filled before the base class call, so whatever that call sets off already
  // finds the logger.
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
  // A destruct aspect closes the tool and skips the view. If no tool is found, the aspect goes on
  // to the own view like any other.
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
  // The base class is asked first, so a refused close does not reach WexLoggerToolClosed.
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
  // Success returns without a status; a failure hands one back that carries the path as FileName.
  WexHandle status;
  CreateStatus(WexIdErrCannotOpenFile, status);
  WexStatusWexHandle error = status;
  error->AddParameter("FileName", path);
  error->SetSeverity(WexSeverity::Error);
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
