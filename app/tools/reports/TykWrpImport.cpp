#include "TykWrpImport.h"

#include "OrkDate.h"
#include "OrkTransaction.h"
#include "QamRestoreStream.h"
#include "TykCmdLoad.h"
#include "TykMdlWeek.h"
#include "TykToolUtil.h"
#include "TykUtil.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexToolManager.h"

WEX_PROVIDER(TykWrpImport)

TykWrpImport::TykWrpImport()
{
  WEX_CALLBACKS(TykWrpImport, WEX_ON("TykImportData", ImportData));
}

void TykWrpImport::ImportData(WexCBArgs& aArgs)
{
  OrkDString path;
  aArgs.GetValue(path);
  // The many changes of an import queue no refresh each; every window is
  // refreshed once afterwards.
  if (WexToolMgr)
    WexToolMgr->DisableNotification();
  bool imported = Import(path);
  if (WexToolMgr) {
    WexToolMgr->EnableNotification();
    if (imported)
      WexToolMgr->InitializeAllWrappers();
  }
}

// The whole file is parsed and its outer block checked before the first
// change: a file that is no complete export leaves the database as it was.
bool TykWrpImport::Import(const OrkDString& aPath)
{
  QamRestoreStream stream;
  stream.SetErrorFunction(WexMonitorMessage);
  if (!stream.Open(aPath) || !stream.IsOk()) {
    WexError("Cannot open import file %s.", static_cast<const char*>(aPath));
    WexMonitorMessage("Nothing imported from %s.", static_cast<const char*>(aPath));
    return false;
  }
  OrkDString text;
  if (!stream.BeginBlock("TramvokDump", text)) {
    WexError("Cannot interprete import-file...");
    WexMonitorMessage("Nothing imported from %s.", static_cast<const char*>(aPath));
    return false;
  }
  if (!TykCmdLoad::MayLoad(WexError)) {
    WexMonitorMessage("Nothing imported from %s.", static_cast<const char*>(aPath));
    return false;
  }
  WexMonitorMessage("Import file: %s", static_cast<const char*>(aPath));
  OrkTransaction transaction(TykTimeDB);
  if (!TykCmdLoad::LoadPersonsAndProjects(stream, WexMonitorMessage)) {
    WexMonitorMessage("Nothing imported from %s.", static_cast<const char*>(aPath));
    return false;
  }
  OrkDString name;
  while (stream.NextBlock(name, text)) {
    if (name == "Annotations")
      LoadAnnotations(stream, text);
    else
      WexWarning("Unknown block type: %s", static_cast<const char*>(name));
    stream.EndBlock();
  }
  stream.EndBlock();
  if (transaction.Commit())
    return true;
  WexError("The import could not be written to the database.");
  return false;
}

void TykWrpImport::LoadAnnotations(QamRestoreStream& aStream, const OrkDString& aLogin)
{
  WexMonitorMessage("Load annotations for: %s", static_cast<const char*>(aLogin));
  OrkDString user;
  TykCurrentUser(user);
  TykSetCurrentUser(aLogin);
  OrkDString name, text;
  while (aStream.NextBlock(name, text)) {
    OrkDate day;
    if (name != "TykMdlAnnotation") {
      WexWarning("Unknown type in Annotation section:%s", static_cast<const char*>(name));
    } else if (!day.SetDay(text)) {
      WexWarning("Skipped: Illegal date in a day note:%s", static_cast<const char*>(text));
    } else {
      OrkDString remark;
      aStream.Get("Remark", remark);
      TykMdlWeekOrkHandle week;
      if (TykMdlWeek::FindWeek(day, week, true))
        week->SetDayComment(day.WeekDay(), remark);
      else
        WexWarning("Hmmm, some strange error has occured...");
    }
    aStream.EndBlock();
  }
  TykSetCurrentUser(user);
}
