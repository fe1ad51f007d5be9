/*
 * Opens tools by name on a fresh wrapper that brings its own model, and passes the request for the
 * logger on to its own function. Both arguments are checked before the wrapper is created, so a
 * missing one is reported with nothing to undo.
 */
#include "WexCntrToolLauncher.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexToolHost.h"
#include "WexWrpBase.h"

WEX_PROVIDER(WexCntrToolLauncher)

WexCntrToolLauncher::WexCntrToolLauncher()
{
  WEX_CALLBACKS(WexCntrToolLauncher,
    WEX_ON("WexOpenToolOnWrp", OpenToolOnWrp),
    WEX_ON("WexOpenLoggerTool", OpenLoggerTool));
}

void WexCntrToolLauncher::OpenToolOnWrp(WexCBArgs& aArgs)
{
  OrkDString type, tool;
  if (!aArgs.GetArgs(0, type)) {
    WexError("WexToolLauncher: No wrapper type given...");
    return;
  }
  if (!aArgs.GetArgs(1, tool)) {
    WexError("WexToolLauncher: No tool name given...");
    return;
  }
  WexWrpBaseWexHandle wrapper;
  if (!WexCreateWrapper(type, wrapper))
    return;
  // The model is attached before the tool opens, so the tool starts on a wrapper that has had its
  // model set up.
  wrapper->AttachOwnModel();
  if (WexTools())
    WexTools()->OpenToolOnWrp(tool, wrapper);
}

void WexCntrToolLauncher::OpenLoggerTool(WexCBArgs&)
{
  WexOpenLoggerTool();
}
