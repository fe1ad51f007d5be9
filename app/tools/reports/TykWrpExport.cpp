/*
 * Turns the choices of the export window into a selection and writes the selected part of the time
 * database as nested blocks. The flags are published through one callback class driven by a table,
 * not by a method for each. ExportData takes the selection first, then lets TykWriteWhole call
 * Write inside a read-only transaction, and reports the result as a status. In Write the order
 * matters: the projects are dumped before the weeks, which need the records gathered on the way.
 */
#include "TykWrpExport.h"

#include "OrkTransaction.h"
#include "TykActDumpAnnotation.h"
#include "TykActDumpPersAnnotation.h"
#include "TykActDumpPerson.h"
#include "TykActDumpProject.h"
#include "TykBackupBlocks.h"
#include "TykDumpFormat.h"
#include "TykIdExport.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlWeek.h"
#include "TykToolUtil.h"
#include "TykUtil.h"
#include "TykWholeFile.h"
#include "WexAppManager.h"
#include "WexAssocDefs.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpExport)

// The getter (no aspect) or the setter of one selection flag; a set
// announces the flag's aspect.
class TykWrpExport::FlagCallback : public WexNamedCallback
{
public:
  FlagCallback(const WexHandle& aTarget, const OrkDString& aName, bool TykWrpExport::*aFlag, const WexId* aAspect)
    : WexNamedCallback(aName), TheTarget(aTarget), TheFlag(aFlag), TheAspect(aAspect)
  {
  }
  void Call(WexCBArgs& aArgs) override
  {
    // A callback can be called when its wrapper is gone; this is reported, and the block is left
    // as it was.
    if (TheTarget.IsNull()) {
      ReportNoTarget();
      return;
    }
    // The cast holds because the constructor of TykWrpExport creates these callbacks with its own
    // handle as the target.
    TykWrpExport& wrapper = *static_cast<TykWrpExport*>(TheTarget.operator->());
    if (!TheAspect) {
      aArgs.SetBoolValue(wrapper.*TheFlag);
      return;
    }
    aArgs.GetBoolValue(wrapper.*TheFlag);
    // Announced after the value is stored, so a control that reads the flag again in answer gets
    // the new one.
    wrapper.NotifyChanged(*TheAspect);
  }
  OrkDString& Describe(OrkDString& aOut) const override
  {
    return DescribeAs(aOut, "TykWrpExport", TheAspect ? "SetFlag" : "Flag");
  }
  WexCallback* Clone() const override { return new FlagCallback(TheTarget, TheName, TheFlag, TheAspect); }

private:
  WexHandle TheTarget;
  bool TykWrpExport::*TheFlag;
  // Null marks a getter. Otherwise it points to the aspect itself and not to a copy, so the aspect
  // has to outlive the callback and its clones.
  const WexId* TheAspect;
};

TykWrpExport::TykWrpExport()
  : TheUsersFlag(false), TheProjectsFlag(false), TheTimeFlag(false), TheAllUsersFlag(false), TheEntireFlag(true)
{
  WEX_CALLBACKS(TykWrpExport,
    WEX_ON("TykExportData", ExportData),
    WEX_ON("TykExportFile", ExportFile),
    WEX_ON("TykExportSetFile", ExportSetFile),
    WEX_ON("TykReadyToExport", ReadyToExport),
    WEX_ON("TykMayExportAllUsers", MayExportAllUsers),
    WEX_ON("TykNotEntire", NotEntire));
  using Self = TykWrpExport;
  struct Flag {
    const char* name;
    bool Self::*flag;
    const WexId& aspect;
  };
  // A row gives two callbacks: "Users" becomes "TykExportUsers" and "TykExportSetUsers". A new
  // flag needs a row here, a member and its start value. The name in a row is what the controls
  // use and need not match the member, as the time flag shows.
  static const Flag flags[] = {{"Users", &Self::TheUsersFlag, TykIdAspectExportUsers},
                               {"Projects", &Self::TheProjectsFlag, TykIdAspectExportProjects},
                               {"Zemtra", &Self::TheTimeFlag, TykIdAspectExportZemtra},
                               {"AllUsers", &Self::TheAllUsersFlag, TykIdAspectExportAllUsers},
                               {"Entire", &Self::TheEntireFlag, TykIdAspectExportEntire}};
  WexHandle self = GetHandle();
  for (const Flag& flag : flags) {
    AddCallback(new FlagCallback(self, OrkDString("TykExport") + flag.name, flag.flag, nullptr));
    AddCallback(new FlagCallback(self, OrkDString("TykExportSet") + flag.name, flag.flag, &flag.aspect));
  }
}

void TykWrpExport::AttachOwnModel()
{
  OrkDate now;
  now.SetNow();
  // On 5 March 2024 this gives "zm240305.zme".
  now.Format(TheFileName, "zm${year}${month}${date}.zme");
}

TykDumpSelection TykWrpExport::Selection()
{
  TykDumpSelection selection;
  // An entire export ignores the other flags and the period, whatever they hold, and relies on a
  // fresh selection meaning everything. The window's unset dates stay unset on this path.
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
  TykDumpFormat::AddComment(aStream, version);
  TykDumpFormat::AddComment(aStream, "");
  if (aSelection.TheUsers)
    TykDumpFormat::AddComment(aStream, "Exported: User information.");
  if (aSelection.TheProjects)
    TykDumpFormat::AddComment(aStream, "Exported: Project information.");
  // An entire export has no period, so it gets no interval line. An interval is written only with
  // the time, as in "240301 - 240331"; an export of persons alone has none.
  if (aEntire) {
    TykDumpFormat::AddComment(aStream, "Exported: Registered all time for all users.");
  } else if (aSelection.TheTime) {
    TykDumpFormat::AddComment(aStream, aSelection.TheAllUsers ? "Exported: Registered time for all users" : "Exported: Registered time");
    OrkDString interval;
    interval.Format("Exported: Time interval, %s - %s", static_cast<const char*>(TykDayText(aSelection.TheFrom)),
                    static_cast<const char*>(TykDayText(aSelection.TheTo)));
    TykDumpFormat::AddComment(aStream, interval);
  }
  TykDumpFormat::AddComment(aStream, "");
}

// The day comments: one block per person with all users, else one for
// the current user, also when that user has none or is no person.
void Annotations(QamSaveStream& aStream, const TykDumpSelection& aSelection)
{
  // No block is opened on this path, as the action writes one for each person itself.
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
  TykDumpFormat::Begin(aStream, TykDumpRow::Annotations, user);
  TykActDumpAnnotation weeks;
  weeks.SetStream(&aStream);
  weeks.SetFilter(aSelection);
  WexModelOrkHandle library;
  TykMdlWeek::GetWeekLib(library);
  // A missing week library skips the walk but not the End below, so the block opened above is
  // closed in either case.
  if (!library.IsNull())
    weeks.ExecuteOnPartners(*library, WexAssocChild);
  TykDumpFormat::End(aStream);
}
} // namespace

void TykWrpExport::Write(QamSaveStream& aStream, const TykDumpSelection& aSelection, bool aEntire)
{
  Comments(aStream, aSelection, aEntire);
  // Opens the outer block that the last End of this method closes; the blocks between have to be
  // closed before it.
  TykDumpFormat::Begin(aStream, TykDumpRow::Dump);
  WexModelOrkHandle library;
  if (aSelection.TheUsers) {
    TykDumpFormat::Begin(aStream, TykDumpRow::Persons);
    TykActDumpPerson persons;
    persons.SetStream(&aStream);
    TykMdlPerson::GetPersonLib(library);
    library->ForEachLibItem(persons);
    // Persons left out are only warned about; the export goes on. The note is passed as an
    // argument, so a percent sign in it would not be read as a format.
    if (persons.LeftOut() > 0)
      WexWarning("%s", TykActDumpPerson::LeftOutNote);
    TykDumpFormat::End(aStream);
  }
  // Its records tell the rows with hours from those without.
  TykActDumpProject projects;
  // The time alone also brings the projects block, because WriteWeeks below needs the records
  // collected here. The condition covers that of the weeks, so the records are there whenever they
  // are asked for.
  if (aSelection.TheProjects || aSelection.TheTime) {
    TykDumpFormat::Begin(aStream, TykDumpRow::Projects);
    projects.SetStream(&aStream);
    projects.SetFilter(aSelection);
    TykMdlProject::GetProjectLib(library);
    library->ForEachLibItem(projects);
    TykDumpFormat::End(aStream);
  }
  if (aSelection.TheTime) {
    Annotations(aStream, aSelection);
    TykBackupBlocks::WriteWeeks(aStream, aSelection, projects.Records());
  }
  if (aSelection.TheUsers)
    TykBackupBlocks::WriteSettings(aStream);
  TykDumpFormat::End(aStream);
}

void TykWrpExport::ExportData(WexCBArgs& aArgs)
{
  // Ends before the selection is built, so even the unset dates of the window stay as they are.
  if (TheFileName.IsEmpty()) {
    TykSetStatus(aArgs, TykIdErrNoExportFile, WexSeverity::Error);
    return;
  }
  TykDumpSelection selection = Selection();
  bool entire = TheEntireFlag;
  TykWholeFileResult result = TykWriteWhole(TykTypedPath(TheFileName), "Export of zemtra data", [&](QamSaveStream& aStream) {
    // Opened inside the callback, so the transaction lasts just as long as the writing and Write
    // has the one it needs.
    OrkTransaction transaction(TykTimeDB, OrkTransaction::ReadsOnly());
    Write(aStream, selection, entire);
  });
  // A refused path has its own message, as the export would go over the database. Other results
  // short of Written share the message that the file cannot be opened.
  if (result == TykWholeFileResult::Refused)
    TykSetStatus(aArgs, TykIdErrExportOverDatabase, WexSeverity::Error, "FileName", TheFileName);
  else if (result != TykWholeFileResult::Written)
    TykSetStatus(aArgs, TykIdErrCannotOpenExportFile, WexSeverity::Error, "FileName", TheFileName);
  else
    TykSetStatus(aArgs, TykIdInfExported, WexSeverity::Information, "FileName", TheFileName);
}

void TykWrpExport::ExportFile(WexCBArgs& aArgs)
{
  aArgs.SetValue(TheFileName);
}

void TykWrpExport::ExportSetFile(WexCBArgs& aArgs)
{
  // Stored as typed, without a check: an empty name is turned down when the export starts, and a
  // path that cannot be written shows up only then.
  aArgs.GetValue(TheFileName);
  NotifyChanged(TykIdAspectExportFile);
}

void TykWrpExport::ReadyToExport(WexCBArgs& aArgs)
{
  // The flag for all users does not count, since it selects nothing by itself and only widens the
  // time. A new window is ready at once, because it starts as an entire export.
  aArgs.SetBoolValue(TheUsersFlag || TheProjectsFlag || TheTimeFlag || TheEntireFlag);
}

void TykWrpExport::MayExportAllUsers(WexCBArgs& aArgs)
{
  // The choice between one user and all has a meaning only for a partial export with time. The
  // flag itself is not cleared when this turns false, so an earlier choice is still there when it
  // turns true again.
  aArgs.SetBoolValue(TheTimeFlag && !TheEntireFlag);
}

void TykWrpExport::NotEntire(WexCBArgs& aArgs)
{
  aArgs.SetBoolValue(!TheEntireFlag);
}
