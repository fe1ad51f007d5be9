/*
 * Keeps one file name that its callbacks share: SetSourceFile stores it and refreshes the view,
 * and CompileFile and the two queries then work on it. No transaction is opened here.
 */
#include "WexWrpCompiler.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexSetupManager.h"

#include "OrkFileDescr.h"

WEX_PROVIDER(WexWrpCompiler)

WexWrpCompiler::WexWrpCompiler()
{
  WEX_CALLBACKS(WexWrpCompiler,
    WEX_ON("WexSetSourceFile", SetSourceFile),
    WEX_ON("WexCompileFile", CompileFile),
    WEX_ON("WexSourceFile", SourceFile),
    WEX_ON("WexSourceFileExists", SourceFileExists));
}

void WexWrpCompiler::SetSourceFile(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheFileName);
  NotifyChanged(WexIdAspectInitialize);
}

void WexWrpCompiler::CompileFile(WexCBArgs&)
{
  WexMessage("Compiling: %s", static_cast<const char*>(TheFileName));
  // Success is reported only when LoadSource returns true; a failure adds no message here.
  if (WexSetupMgr && WexSetupMgr->LoadSource(TheFileName))
    WexMessage("Compiled OK.");
}

void WexWrpCompiler::SourceFile(WexCBArgs& aArgs)
{
  aArgs.SetValue(TheFileName);
}

void WexWrpCompiler::SourceFileExists(WexCBArgs& aArgs)
{
  OrkFileDescr file;
  file.SetFileName(TheFileName);
  // An empty name answers false whatever the file lookup says.
  aArgs.SetBoolValue(!TheFileName.IsEmpty() && file.Exists());
}
