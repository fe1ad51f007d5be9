#include "TykWrpExport.h"

#include "OrkTransaction.h"
#include "QamSaveStream.h"
#include "TykActDumpAnnotation.h"
#include "TykActDumpPersAnnotation.h"
#include "TykActDumpPerson.h"
#include "TykActDumpProject.h"
#include "TykIdExport.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlWeek.h"
#include "TykToolUtil.h"
#include "TykUtil.h"
#include "TykWholeFile.h"
#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpExport)
WEX_CALLBACK(TykWrpExport, ExportData);
WEX_CALLBACK(TykWrpExport, ExportFile);
WEX_CALLBACK(TykWrpExport, ExportSetFile);
WEX_CALLBACK(TykWrpExport, ExportUsers);
WEX_CALLBACK(TykWrpExport, ExportSetUsers);
WEX_CALLBACK(TykWrpExport, ExportProjects);
WEX_CALLBACK(TykWrpExport, ExportSetProjects);
WEX_CALLBACK(TykWrpExport, ExportZemtra);
WEX_CALLBACK(TykWrpExport, ExportSetZemtra);
WEX_CALLBACK(TykWrpExport, ExportAllUsers);
WEX_CALLBACK(TykWrpExport, ExportSetAllUsers);
WEX_CALLBACK(TykWrpExport, ExportSetEntire);
WEX_CALLBACK(TykWrpExport, ExportEntire);
WEX_CALLBACK(TykWrpExport, ReadyToExport);
WEX_CALLBACK(TykWrpExport, MayExportAllUsers);
WEX_CALLBACK(TykWrpExport, NotEntire);

TykWrpExport::TykWrpExport()
  : TheUsersFlag(false), TheProjectsFlag(false), TheTimeFlag(false), TheAllUsersFlag(false), TheEntireFlag(true)
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpExportExportData(self, "TykExportData"));
  AddCallback(new CBTykWrpExportExportFile(self, "TykExportFile"));
  AddCallback(new CBTykWrpExportExportSetFile(self, "TykExportSetFile"));
  AddCallback(new CBTykWrpExportExportUsers(self, "TykExportUsers"));
  AddCallback(new CBTykWrpExportExportSetUsers(self, "TykExportSetUsers"));
  AddCallback(new CBTykWrpExportExportProjects(self, "TykExportProjects"));
  AddCallback(new CBTykWrpExportExportSetProjects(self, "TykExportSetProjects"));
  AddCallback(new CBTykWrpExportExportZemtra(self, "TykExportZemtra"));
  AddCallback(new CBTykWrpExportExportSetZemtra(self, "TykExportSetZemtra"));
  AddCallback(new CBTykWrpExportExportAllUsers(self, "TykExportAllUsers"));
  AddCallback(new CBTykWrpExportExportSetAllUsers(self, "TykExportSetAllUsers"));
  AddCallback(new CBTykWrpExportExportSetEntire(self, "TykExportSetEntire"));
  AddCallback(new CBTykWrpExportExportEntire(self, "TykExportEntire"));
  AddCallback(new CBTykWrpExportReadyToExport(self, "TykReadyToExport"));
  AddCallback(new CBTykWrpExportMayExportAllUsers(self, "TykMayExportAllUsers"));
  AddCallback(new CBTykWrpExportNotEntire(self, "TykNotEntire"));
}

void TykWrpExport::AttachOwnModel()
{
  OrkDate now;
  now.SetNow();
  now.Format(TheFileName, "zm${year}${month}${date}.zme");
}

TykDumpSelection TykWrpExport::Selection()
{
  TykDumpSelection selection;
  if (TheEntireFlag)
    return selection;
  FixPeriod();
  selection.TheFrom = TheDateFrom;
  selection.TheTo = TheDateTo;
  selection.TheUsers = TheUsersFlag;
  selection.TheProjects = TheProjectsFlag;
  selection.TheTime = TheTimeFlag;
  selection.TheAllUsers = TheAllUsersFlag;
  return selection;
}

namespace {
void Comments(QamSaveStream& aStream, const TykDumpSelection& aSelection, bool aEntire)
{
  OrkDString version;
  if (WexAppMgr)
    WexAppMgr->GetAppVersion(version);
  aStream.AddComment(version);
  aStream.AddComment("");
  if (aSelection.TheUsers)
    aStream.AddComment("Exported: User information.");
  if (aSelection.TheProjects)
    aStream.AddComment("Exported: Project information.");
  if (aEntire) {
    aStream.AddComment("Exported: Registered all time for all users.");
  } else if (aSelection.TheTime) {
    aStream.AddComment(aSelection.TheAllUsers ? "Exported: Registered time for all users" : "Exported: Registered time");
    OrkDString interval;
    interval.Format("Exported: Time interval, %s - %s", static_cast<const char*>(TykDayText(aSelection.TheFrom)),
                    static_cast<const char*>(TykDayText(aSelection.TheTo)));
    aStream.AddComment(interval);
  }
  aStream.AddComment("");
}

// The day comments: one block per person with all users, else one for
// the current user, also when that user has none or is no person.
void Annotations(QamSaveStream& aStream, const TykDumpSelection& aSelection)
{
  if (aSelection.TheAllUsers) {
    TykActDumpPersAnnotation persons;
    persons.SetStream(&aStream);
    persons.SetFilter(aSelection);
    WexModelOrkHandle library;
    TykMdlPerson::GetPersonLib(library);
    library->ForEachLibItem(persons);
    return;
  }
  OrkDString user;
  TykCurrentUser(user);
  aStream.BeginBlock("Annotations", user);
  TykActDumpAnnotation weeks;
  weeks.SetStream(&aStream);
  weeks.SetFilter(aSelection);
  WexModelOrkHandle library;
  TykMdlWeek::GetWeekLib(library);
  if (!library.IsNull())
    library->ForEachLibItem(weeks);
  aStream.EndBlock();
}
} // namespace

void TykWrpExport::Write(QamSaveStream& aStream, const TykDumpSelection& aSelection, bool aEntire)
{
  Comments(aStream, aSelection, aEntire);
  aStream.BeginBlock("TramvokDump");
  WexModelOrkHandle library;
  if (aSelection.TheUsers) {
    aStream.BeginBlock("Persons");
    TykActDumpPerson persons;
    persons.SetStream(&aStream);
    TykMdlPerson::GetPersonLib(library);
    library->ForEachLibItem(persons);
    aStream.EndBlock();
  }
  if (aSelection.TheProjects || aSelection.TheTime) {
    aStream.BeginBlock("Projects");
    TykActDumpProject projects;
    projects.SetStream(&aStream);
    projects.SetFilter(aSelection);
    TykMdlProject::GetProjectLib(library);
    library->ForEachLibItem(projects);
    aStream.EndBlock();
  }
  if (aSelection.TheTime)
    Annotations(aStream, aSelection);
  aStream.EndBlock();
}

void TykWrpExport::ExportData(WexCBArgs& aArgs)
{
  if (TheFileName.IsEmpty()) {
    TykSetStatus(aArgs, TykIdErrNoExportFile, 3);
    return;
  }
  TykDumpSelection selection = Selection();
  bool entire = TheEntireFlag;
  TykWholeFileResult result = TykWriteWhole(TheFileName, "Export of zemtra data", [&](QamSaveStream& aStream) {
    OrkTransaction transaction(TykTimeDB);
    Write(aStream, selection, entire);
  });
  if (result != TykWholeFileResult::Written)
    TykSetStatus(aArgs, TykIdErrCannotOpenExportFile, 3, "FileName", TheFileName);
  else
    TykSetStatus(aArgs, TykIdInfExported, 1, "FileName", TheFileName);
}

void TykWrpExport::SetFlag(WexCBArgs& aArgs, bool& aFlag, const WexId& aAspect)
{
  aArgs.GetBoolValue(aFlag);
  NotifyChanged(aAspect);
}

void TykWrpExport::ExportFile(WexCBArgs& aArgs)
{
  aArgs.SetValue(TheFileName);
}

void TykWrpExport::ExportSetFile(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheFileName);
  NotifyChanged(TykIdAspectExportFile);
}

void TykWrpExport::ExportUsers(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(TheUsersFlag);
}

void TykWrpExport::ExportSetUsers(WexCBArgs& aArgs)
{
  SetFlag(aArgs, TheUsersFlag, TykIdAspectExportUsers);
}

void TykWrpExport::ExportProjects(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(TheProjectsFlag);
}

void TykWrpExport::ExportSetProjects(WexCBArgs& aArgs)
{
  SetFlag(aArgs, TheProjectsFlag, TykIdAspectExportProjects);
}

void TykWrpExport::ExportZemtra(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(TheTimeFlag);
}

void TykWrpExport::ExportSetZemtra(WexCBArgs& aArgs)
{
  SetFlag(aArgs, TheTimeFlag, TykIdAspectExportZemtra);
}

void TykWrpExport::ExportAllUsers(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(TheAllUsersFlag);
}

void TykWrpExport::ExportSetAllUsers(WexCBArgs& aArgs)
{
  SetFlag(aArgs, TheAllUsersFlag, TykIdAspectExportAllUsers);
}

void TykWrpExport::ExportSetEntire(WexCBArgs& aArgs)
{
  SetFlag(aArgs, TheEntireFlag, TykIdAspectExportEntire);
}

void TykWrpExport::ExportEntire(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(TheEntireFlag);
}

void TykWrpExport::ReadyToExport(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(TheUsersFlag || TheProjectsFlag || TheTimeFlag || TheEntireFlag);
}

void TykWrpExport::MayExportAllUsers(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(TheTimeFlag && !TheEntireFlag);
}

void TykWrpExport::NotEntire(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(!TheEntireFlag);
}
