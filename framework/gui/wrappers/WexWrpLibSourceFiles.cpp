/*
 * Works on the library of source files that AttachOwnModel fetches from the setup manager. MakeAll
 * and CompileAll both go through Make, which visits each item in one transaction, while
 * MakeCurrentFile queues a single compile by name. Listing and selecting come from the library
 * callbacks of WexWrp.
 */
#include "OrkTransaction.h"
#include "WexWrpLibSourceFiles.h"

#include "WexActMakeSource.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMdlSourceFile.h"
#include "WexMgrAction.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexSetupManager.h"
#include "WexToolHost.h"

WEX_PROVIDER(WexWrpLibSourceFiles)

WexWrpLibSourceFiles::WexWrpLibSourceFiles()
{
  RegisterLibCallbacks();
  InitAttrProtocol();
  WEX_CALLBACKS(WexWrpLibSourceFiles,
    WEX_ON("WexMakeAll", MakeAll),
    WEX_ON("WexMakeCurrent", MakeCurrentFile),
    WEX_ON("WexCompileAll", CompileAll),
    WEX_ON("WexEditSourceFile", EditFile),
    WEX_ON("WexAddSourceFile", AddFile));
}

void WexWrpLibSourceFiles::AttachOwnModel()
{
  // Without a setup manager no model is bound, and Make then answers -1.
  if (!WexSetupMgr)
    return;
  WexModelOrkHandle library;
  WexSetupMgr->GetSourceFileLib(library);
  SetModel(library);
}

int WexWrpLibSourceFiles::Make(bool aForced)
{
  WexModelOrkHandle library;
  GetModel(library);
  if (library.IsNull()) {
    WexError("WexWrpLibSourceFiles is not valid...");
    return -1;
  }
  WexActMakeSource make;
  if (aForced)
    make.SetForced();
  OrkTransaction transaction(ModelDatabase());
  library->ForEachLibItem(make);
  CommitChange(transaction);
  return make.GetCount();
}

void WexWrpLibSourceFiles::MakeAll(WexCBArgs&)
{
  // Only 0 means that nothing was due; -1 has already been logged by Make and must not read as
  // success.
  if (Make(false) == 0)
    WexMessage("Nothing to be done for make...");
}

void WexWrpLibSourceFiles::CompileAll(WexCBArgs&)
{
  Make(true);
}

void WexWrpLibSourceFiles::MakeCurrentFile(WexCBArgs&)
{
  OrkDString name;
  CurrentLibItemName(name);
  WexMgrActionCompileWexHandle compile;
  compile.Create();
  compile->SetFileName(name);
  // The compile is queued as a delayed action, so it does not run inside this callback.
  if (WexTools())
    WexTools()->AddDelayedAction(compile);
}

void WexWrpLibSourceFiles::EditFile(WexCBArgs& aArgs)
{
  WexModelOrkHandle item;
  GetCurrentItem(item);
  if (item.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
  WexMdlSourceFileOrkHandle source = item;
  WexTMdlTextFileWexHandle text;
  source->GetTextFile(text);
  // The widget from the arguments is passed twice, and the text model is handed over as a plain
  // handle.
  WexHandle widget, model = text;
  aArgs.GetValue(widget);
  if (WexTools() && !model.IsNull())
    WexTools()->OpenToolOnTModelWidget(model, widget, widget);
  // If fetching the text changed nothing, CommitChange returns without a commit.
  CommitChange(transaction);
}

void WexWrpLibSourceFiles::AddFile(WexCBArgs& aArgs)
{
  OrkDString path;
  aArgs.GetValue(path);
  if (!WexSetupMgr)
    return;
  OrkTransaction transaction(ModelDatabase());
  WexSetupMgr->AddMakeFile(path);
  CommitChange(transaction);
}
