#include "WexWrpCompiler.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexSetupManager.h"

#include "OrkFileDescr.h"

WEX_PROVIDER(WexWrpCompiler)
WEX_CALLBACK(WexWrpCompiler, SetSourceFile);
WEX_CALLBACK(WexWrpCompiler, CompileFile);
WEX_CALLBACK(WexWrpCompiler, SourceFile);
WEX_CALLBACK(WexWrpCompiler, SourceFileExists);

WexWrpCompiler::WexWrpCompiler()
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexWrpCompilerSetSourceFile(self, "WexSetSourceFile"));
  AddCallback(new CBWexWrpCompilerCompileFile(self, "WexCompileFile"));
  AddCallback(new CBWexWrpCompilerSourceFile(self, "WexSourceFile"));
  AddCallback(new CBWexWrpCompilerSourceFileExists(self, "WexSourceFileExists"));
}

void WexWrpCompiler::SetSourceFile(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheFileName);
  NotifyChanged(WexIdAspectInitialize);
}

void WexWrpCompiler::CompileFile(WexCBArgs&)
{
  WexMessage("Compiling: %s", static_cast<const char*>(TheFileName));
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
  aArgs.SetBoolValue(!TheFileName.IsEmpty() && file.Exists());
}
