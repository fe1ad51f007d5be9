#include "TykWrpImport.h"

#include "OrkDatabase.h"
#include "OrkRefusal.h"
#include "QamRestoreStream.h"
#include "TykCmdLoad.h"
#include "TykDumpFormat.h"
#include "TykLoadReport.h"
#include "TykToolUtil.h"
#include "TykUtil.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexToolManager.h"

#include <cstdarg>
#include <cstring>
#include <filesystem>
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
  OrkRefusal imported = Import(path);
  if (WexToolMgr) {
    WexToolMgr->EnableNotification();
    if (imported.IsOk())
      WexToolMgr->InitializeAllWrappers();
  }
  if (imported.IsRefused())
    ShowRefusal(imported);
}

// The whole file is parsed and its outer block checked before the first
// change: a file that is no complete export leaves the database as it was.
namespace {
// What the import said since it began: why nothing was imported.
std::string TheSaid;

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
  TheSaid += pending + "\n";
  pending.clear();
}

// Nothing imported: the log says so, and the refusal says why.
OrkRefusal NothingImported(const OrkDString& aPath)
{
  WexMonitorMessage("Nothing imported from %s.", static_cast<const char*>(aPath));
  return OrkRefusal::Format("%sNothing imported from %s.", TheSaid.c_str(), static_cast<const char*>(aPath));
}

// The file box hands over its folder when no file is chosen.
bool NamesAFile(const OrkDString& aPath)
{
  std::error_code failed;
  return !aPath.IsEmpty() && !std::filesystem::is_directory(static_cast<const char*>(TykTypedPath(aPath)), failed);
}
} // namespace

OrkRefusal TykWrpImport::Import(const OrkDString& aPath)
{
  TheSaid.clear();
  if (!NamesAFile(aPath))
    return OrkRefusal::Because("No file is chosen: choose the export or dump file to import in the list of files, "
                               "or type its name.");
  QamRestoreStream stream;
  stream.SetErrorFunction(WexMonitorMessage);
  std::string bytes;
  if (!TykCmdLoad::OpenDump(TykTypedPath(aPath), stream, bytes, LogLine, LogLine) || !stream.IsOk())
    return NothingImported(aPath);
  // The stream holds its own copy of the text.
  std::string().swap(bytes);
  OrkDString text;
  if (!stream.BeginBlock(TykDumpFormat::Name(TykDumpRow::Dump), text)) {
    LogLine("%s is no export or dump file.\n", static_cast<const char*>(aPath));
    return NothingImported(aPath);
  }
  OrkRefusal may = TykCmdLoad::MayLoad();
  if (may.IsRefused()) {
    LogLine("%s\n", static_cast<const char*>(may.Text()));
    return NothingImported(aPath);
  }
  WexMonitorMessage("Import file: %s", static_cast<const char*>(aPath));
  TykLoadReport report;
  if (TykCmdLoad::LoadAndCommit(stream, LogLine, report))
    return OrkRefusal();
  // A write that failed is said in the log alone: the refusal says it too.
  OrkRefusal writes = TykTimeDB.TakesChanges();
  if (writes.IsRefused())
    LogLine("%s\n", static_cast<const char*>(writes.Text()));
  return NothingImported(aPath);
}
