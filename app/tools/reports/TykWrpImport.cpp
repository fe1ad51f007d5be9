#include "TykWrpImport.h"

#include "OrkRefusal.h"
#include "OrkTransaction.h"
#include "QamRestoreStream.h"
#include "TykCmdLoad.h"
#include "TykLoadTally.h"
#include "TykToolUtil.h"
#include "TykUtil.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexToolManager.h"

#include <cstdarg>
#include <cstring>
#include <string>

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
namespace {
// A line of the load into the import log: the load ends its lines as the
// console needs them, and the log ends each line itself. A line the load
// writes in parts waits for its end.
void LogLine(const char* aFormat, ...)
{
  static std::string pending;
  va_list args;
  va_start(args, aFormat);
  OrkDString text;
  text.VFormat(aFormat, args);
  va_end(args);
  pending += static_cast<const char*>(text);
  if (pending.empty() || pending.back() != '\n')
    return;
  while (!pending.empty() && pending.back() == '\n')
    pending.pop_back();
  WexMonitorMessage("%s", pending.c_str());
  pending.clear();
}
} // namespace

bool TykWrpImport::Import(const OrkDString& aPath)
{
  QamRestoreStream stream;
  stream.SetErrorFunction(WexMonitorMessage);
  std::string bytes;
  if (!TykCmdLoad::OpenDump(TykTypedPath(aPath), stream, bytes, LogLine, LogLine) || !stream.IsOk()) {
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
  OrkRefusal may = TykCmdLoad::MayLoad();
  if (may.IsRefused()) {
    LogLine("%s\n", static_cast<const char*>(may.Text()));
    WexMonitorMessage("Nothing imported from %s.", static_cast<const char*>(aPath));
    return false;
  }
  WexMonitorMessage("Import file: %s", static_cast<const char*>(aPath));
  OrkTransaction transaction(TykTimeDB);
  TykLoadTally tally;
  if (!TykCmdLoad::LoadContents(stream, LogLine, tally)) {
    WexMonitorMessage("Nothing imported from %s.", static_cast<const char*>(aPath));
    return false;
  }
  stream.EndBlock();
  if (transaction.Commit())
    return true;
  WexError("The import could not be written to the database.");
  return false;
}
