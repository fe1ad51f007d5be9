#include "TykBackupBlocks.h"

#include "OrkDate.h"
#include "OrkHandle.h"
#include "QamBlock.h"
#include "QamRestoreStream.h"
#include "QamVariable.h"
#include "TykActDumpPersAnnotation.h"
#include "TykActDumpTimeRec.h"
#include "TykAssocDefs.h"
#include "TykDumpFormat.h"
#include "TykDumpSelection.h"
#include "TykLoadReport.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlSetup.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"
#include "WexMdlPrinter.h"
#include "WexSettings.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

using R = TykDumpRow;

namespace {
const char* const TheSettingsName = "__WexSettings";

// Calls aVisit(name, item) for each item of the library, in its order.
template <class Handle, class Visit>
void ForEachItem(WexModelOrkHandle& aLibrary, const Visit& aVisit)
{
  OrkDStringOrkTmpArray names;
  aLibrary->GetLibItemNames(names);
  for (int i = 0; i < names.Size(); i++) {
    Handle item;
    if (aLibrary->GetLibItemQuiet(names[i], item))
      aVisit(names[i], item);
  }
}

template <class Visit>
void ForEachPerson(const Visit& aVisit)
{
  WexModelOrkHandle persons;
  TykMdlPerson::GetPersonLib(persons);
  ForEachItem<TykMdlPersonOrkHandle>(persons, aVisit);
}

// Calls aVisit(week) for each of the person's weeks whose address aTakes.
// A dump reads each week once: one that is not loaded is read into a copy,
// which the next week's read fills anew, so that the weeks of all persons
// never fill the cache.
template <class Visit, class Takes>
void ForEachWeek(TykMdlPersonOrkHandle& aPerson, const Visit& aVisit, const Takes& aTakes)
{
  std::vector<long> addresses;
  aPerson->GetAssocAddresses(WexAssocChild, addresses);
  TykMdlWeek copy;
  OrkHandle item;
  for (long address : addresses) {
    if (!aTakes(address))
      continue;
    item.SetReadAddress(address, aPerson->Database());
    if (item.ReadCopy(copy)) {
      aVisit(copy);
    } else if (item->IsOfType("TykMdlWeek")) {
      TykMdlWeekOrkHandle week = item;
      aVisit(*week);
    }
  }
}

template <class Visit>
void ForEachWeek(TykMdlPersonOrkHandle& aPerson, const Visit& aVisit)
{
  ForEachWeek(aPerson, aVisit, [](long) { return true; });
}

// What the records' pass found, else the person's weeks read again.
bool HasNotes(TykMdlPersonOrkHandle& aPerson, const TykActDumpTimeRec& aRecords)
{
  bool notes = false;
  if (aRecords.ReadAllWeeks(aPerson.Address(), notes))
    return notes;
  ForEachWeek(aPerson, [&](TykMdlWeek& aWeek) { notes = notes || aWeek.HasDayComment(); });
  return notes;
}

// The projects of the rows without hours, read once each: there are few.
// Made after the records were read, whose pass tells which weeks may hold
// such rows.
class RowProjects
{
public:
  explicit RowProjects(const TykActDumpTimeRec& aRecords) : TheRecords(aRecords) {}

  // The project ids of the week's rows without hours.
  std::vector<OrkDString> WithoutHours(const TykMdlWeek& aWeek)
  {
    std::vector<OrkDString> ids;
    aWeek.GetAssocAddresses(TykAssocWeekProject, TheRows);
    for (long address : TheRows) {
      OrkDString id;
      if (!TheRecords.HasHours(address) && ProjectOf(address, aWeek.Database(), id))
        ids.push_back(id);
    }
    return ids;
  }

  // Calls aVisit(week) for each of the person's weeks that may be written:
  // of a person whose weeks the records' pass read, only those without
  // rows and those of the rows without hours are read again.
  template <class Visit>
  void ForEachWeekToWrite(TykMdlPersonOrkHandle& aPerson, const Visit& aVisit)
  {
    bool notes = false;
    if (!KnowsWeeks() || !TheRecords.ReadAllWeeks(aPerson.Address(), notes))
      ForEachWeek(aPerson, aVisit);
    else
      ForEachWeek(aPerson, aVisit, [this](long aWeek) { return TheWeeksToWrite.count(aWeek) != 0; });
  }

private:
  bool ProjectOf(long aRow, OrkDatabase* aDatabase, OrkDString& aOut)
  {
    long project = 0;
    if (!FirstOfRow(aRow, aDatabase, TykAssocProject, project))
      return false;
    auto [known, added] = TheIds.try_emplace(project);
    if (added) {
      TykMdlProjectOrkHandle handle;
      handle.SetAddress(project, aDatabase);
      handle->ProjectId(known->second);
    }
    aOut = known->second;
    return true;
  }
  // The first partner of the row by the association, when it has one.
  bool FirstOfRow(long aRow, OrkDatabase* aDatabase, const OrkAssocDescr& aDescr, long& aOut)
  {
    OrkHandle row;
    row.SetReadAddress(aRow, aDatabase);
    std::vector<long> partners;
    if (row.ReadCopy(TheRow)) {
      TheRow.GetAssocAddresses(aDescr, partners);
    } else if (row->IsOfType("TykMdlWeekProject")) {
      TykMdlWeekProjectOrkHandle loaded = row;
      loaded->GetAssocAddresses(aDescr, partners);
    }
    aOut = partners.empty() ? 0 : partners[0];
    return aOut > 0;
  }
  // Finds the weeks to write among those the records' pass read, once; false
  // when a row without hours names no week, so that all must be read.
  bool KnowsWeeks()
  {
    if (TheWeeksKnown < 0) {
      TheWeeksKnown = 1;
      TheWeeksToWrite.insert(TheRecords.WeeksWithoutRows().begin(), TheRecords.WeeksWithoutRows().end());
      TheRecords.ForEachRowWithoutHours([this](long aRow) {
        long week = 0;
        if (FirstOfRow(aRow, &TykTimeDB, TykAssocWeek, week))
          TheWeeksToWrite.insert(week);
        else
          TheWeeksKnown = 0;
      });
    }
    return TheWeeksKnown == 1;
  }

  const TykActDumpTimeRec& TheRecords;
  TykMdlWeekProject TheRow;
  std::vector<long> TheRows;
  std::map<long, OrkDString> TheIds;
  // -1 until KnowsWeeks looked.
  int TheWeeksKnown = -1;
  std::unordered_set<long> TheWeeksToWrite;
};

bool InPeriod(const TykMdlWeek& aWeek, const TykDumpSelection& aSelection)
{
  // A week's days take a calendar's reckoning: a whole dump asks none.
  if (!aSelection.TheFrom.IsSet() && !aSelection.TheTo.IsSet())
    return true;
  OrkDate monday, sunday;
  aWeek.Days(monday, sunday);
  return !(aSelection.TheFrom.IsSet() && sunday < aSelection.TheFrom) &&
         !(aSelection.TheTo.IsSet() && monday > aSelection.TheTo);
}

// A week written: one that has no rows, or rows without hours. Its key is
// made from its Monday, as the person's library files it.
void WriteWeek(QamSaveStream& aStream, TykMdlWeek& aWeek, RowProjects& aProjects, bool& aBegun,
               const OrkDString& aLogin)
{
  std::vector<OrkDString> rows = aProjects.WithoutHours(aWeek);
  if (rows.empty() && aWeek.NumberOfAssocs(TykAssocWeekProject) > 0)
    return;
  if (!aBegun)
    TykDumpFormat::Begin(aStream, TykDumpRow::Weeks, aLogin);
  aBegun = true;
  OrkDate monday, sunday;
  aWeek.Days(monday, sunday);
  OrkDString key;
  TykMdlWeek::WeekKey(monday, key);
  TykDumpFormat::Begin(aStream, TykDumpRow::Week, key);
  for (const OrkDString& id : rows) {
    TykDumpFormat::Begin(aStream, TykDumpRow::WeekProject, id);
    TykDumpFormat::End(aStream);
  }
  TykDumpFormat::End(aStream);
}

// Runs aLoad with the login as the current user, so that the weeks it
// finds and makes are the login's; false when the login is no person.
template <class Load>
bool AsPerson(const OrkDString& aLogin, const Load& aLoad)
{
  TykMdlPersonOrkHandle person;
  if (!TykMdlPerson::FindPerson(aLogin, person))
    return false;
  OrkDString user;
  TykCurrentUser(user);
  TykSetCurrentUser(aLogin);
  aLoad();
  TykSetCurrentUser(user);
  return true;
}

// The same, saying so, and counting the block refused, when the login is
// no person.
template <class Load>
void AsPerson(const OrkDString& aLogin, const char* aWhat, TykLoadReport& aReport, int& aRefused,
              const Load& aLoad)
{
  if (AsPerson(aLogin, aLoad))
    return;
  aReport.Said("Skipped: %s of %s, who is no person.\n", aWhat, static_cast<const char*>(aLogin));
  aRefused++;
}

// The day of a day note that loads: a day of a week Zemtra keeps, with a
// note the rule of day notes takes. Refused, saying which, before anything
// is made.
OrkRefusal NoteDay(const OrkDString& aDay, const OrkDString& aNote, OrkDate& aOut)
{
  if (!aOut.SetDay(aDay) || TykMdlWeek::MayKeepWeekOf(aOut).IsRefused())
    return OrkRefusal::Format("Illegal date in a day note: %s", static_cast<const char*>(aDay));
  OrkRefusal note = TykMdlWeek::CheckDayComment(aNote);
  if (note.IsRefused())
    return OrkRefusal::Format("the day note of %s: %s", static_cast<const char*>(aDay),
                              static_cast<const char*>(note.Text()));
  return note;
}

// A person's weeks as the blocks ahead list them, each list in the order
// the weeks were made: the weeks of the day notes that load, and those of
// the weeks block.
struct WeeksAhead
{
  std::vector<OrkDate> TheNoted;
  std::vector<OrkDate> TheDefined;
};

void AddWeeksAhead(const QamBlock& aBlock, bool aNotes, WeeksAhead& aOut)
{
  for (int i = 0; i < aBlock.NumberOfBlocks(); i++) {
    const QamBlock& item = aBlock.Block(i);
    OrkDString text, note;
    item.GetText(text);
    const QamVariable* remark = item.FindVariable(TykDumpFormat::Name(R::AnnotationRemark));
    if (remark != nullptr)
      remark->GetString(note);
    OrkDate day;
    if (aNotes && TykDumpFormat::Is(item.Name(), R::Annotation) && NoteDay(text, note, day).IsOk())
      aOut.TheNoted.push_back(day);
    if (!aNotes && TykDumpFormat::Is(item.Name(), R::Week) && TykWeekIdToDate(text, day))
      aOut.TheDefined.push_back(day);
  }
}

// The weeks of both lists once each, in one order that keeps the order of
// each list.
std::vector<OrkDate> Merged(const WeeksAhead& aWeeks)
{
  std::vector<OrkDate> merged;
  std::set<std::string> keys;
  auto add = [&](const OrkDate& aDay) {
    OrkDString key;
    TykMdlWeek::WeekKey(aDay, key);
    if (keys.insert(static_cast<const char*>(key)).second)
      merged.push_back(aDay);
  };
  auto sameWeek = [](const OrkDate& aFirst, const OrkDate& aSecond) {
    return aFirst.Week() == aSecond.Week() && aFirst.WeekYear() == aSecond.WeekYear();
  };
  // The noted weeks up to a defined one that is noted too come before it.
  const std::vector<OrkDate>& noted = aWeeks.TheNoted;
  size_t next = 0;
  for (const OrkDate& defined : aWeeks.TheDefined) {
    size_t same = next;
    while (same < noted.size() && !sameWeek(noted[same], defined))
      same++;
    for (; same < noted.size() && next < same; next++)
      add(noted[next]);
    add(defined);
  }
  for (; next < noted.size(); next++)
    add(noted[next]);
  return merged;
}

// The rows of the entered week block, each of a project.
void LoadRows(QamRestoreStream& aStream, TykMdlWeekOrkHandle& aWeek, const OrkDString& aKey,
              const OrkDString& aLogin, TykLoadReport& aReport, int& aRefused)
{
  OrkDString row, id;
  while (aStream.NextBlock(row, id)) {
    TykMdlProjectOrkHandle project;
    TykMdlWeekProjectOrkHandle weekProject;
    if (!TykDumpFormat::Is(row, R::WeekProject) || !TykMdlProject::FindProject(id, project) ||
        !aWeek->FindWeekProject(project, weekProject, true)) {
      aReport.Said("Skipped: row %s of week %s of %s.\n", static_cast<const char*>(id),
                   static_cast<const char*>(aKey), static_cast<const char*>(aLogin));
      aRefused++;
    }
    aStream.EndBlock();
  }
}
} // namespace

void TykBackupBlocks::WriteAnnotations(QamSaveStream& aStream, const TykActDumpTimeRec& aRecords)
{
  TykActDumpPersAnnotation notes;
  notes.SetStream(&aStream);
  ForEachPerson([&](const OrkDString&, TykMdlPersonOrkHandle& aPerson) {
    if (HasNotes(aPerson, aRecords))
      notes.Execute(aPerson);
  });
}

void TykBackupBlocks::WriteWeeks(QamSaveStream& aStream, const TykDumpSelection& aSelection,
                                 const TykActDumpTimeRec& aRecords)
{
  OrkDString user;
  TykCurrentUser(user);
  RowProjects projects(aRecords);
  ForEachPerson([&](const OrkDString& aLogin, TykMdlPersonOrkHandle& aPerson) {
    if (!aSelection.TheAllUsers && aLogin != user)
      return;
    bool begun = false;
    projects.ForEachWeekToWrite(aPerson, [&](TykMdlWeek& aWeek) {
      if (InPeriod(aWeek, aSelection))
        WriteWeek(aStream, aWeek, projects, begun, aLogin);
    });
    if (begun)
      TykDumpFormat::End(aStream);
  });
}

void TykBackupBlocks::WriteSettings(QamSaveStream& aStream)
{
  OrkHandle found;
  WexSettingsOrkHandle settings;
  if (found.Lookup(&TykTimeDB, TheSettingsName))
    settings = found;
  bool control = !settings.IsNull() && settings->IsGACActive();
  OrkDString timeOff;
  TykMdlSetupOrkHandle setup;
  if (setup.Lookup(&TykTimeDB, "TykSetup"))
    setup->TimeOffProject(timeOff);
  if (!control && timeOff.IsEmpty())
    return;
  TykDumpFormat::Begin(aStream, TykDumpRow::Settings);
  TykAddIfSet(aStream, TykDumpRow::SettingsAccessControl, control);
  TykAddIfSet(aStream, TykDumpRow::SettingsTimeOffProject, timeOff);
  TykDumpFormat::End(aStream);
}

namespace {
// The entries of a printer's block, every setting.
void WritePrinter(QamSaveStream& aStream, const WexMdlPrinter& aPrinter)
{
  OrkDString command, file;
  aPrinter.GetPrintCmd(command);
  aPrinter.GetFileName(file);
  TykDumpFormat::AddText(aStream, TykDumpRow::PrinterPrintCmd, command);
  TykDumpFormat::AddText(aStream, TykDumpRow::PrinterFileName, file);
  TykDumpFormat::AddFlag(aStream, TykDumpRow::PrinterPrintToFile, aPrinter.GetPrintToFile());
  TykDumpFormat::AddNumber(aStream, TykDumpRow::PrinterDocSize, aPrinter.GetDocSize());
  TykDumpFormat::AddNumber(aStream, TykDumpRow::PrinterDocOrient, aPrinter.GetDocOrient());
}

// The number entries of the entered printer block into aNumbers (to file,
// size, orientation); refused, naming the first that is no whole number.
OrkRefusal LoadPrinterNumbers(QamRestoreStream& aStream, int (&aNumbers)[3])
{
  return TykLoadWholeNumbers(aStream, {{R::PrinterPrintToFile, &aNumbers[0]},
                                       {R::PrinterDocSize, &aNumbers[1]},
                                       {R::PrinterDocOrient, &aNumbers[2]}});
}

// Whether the entered printer block can be taken: refused, naming the
// entry, when a number entry is no whole number or a text one no kept text.
OrkRefusal CheckPrinter(QamRestoreStream& aStream)
{
  int numbers[3] = {};
  OrkRefusal taken = LoadPrinterNumbers(aStream, numbers);
  return taken.IsOk() ? TykDumpFormat::CheckTexts(aStream, R::Printer) : taken;
}

// The entries of a printer block CheckPrinter took into aPrinter; an entry
// the block leaves out keeps its value.
void LoadPrinter(QamRestoreStream& aStream, WexMdlPrinter& aPrinter)
{
  int numbers[] = {aPrinter.GetPrintToFile() ? 1 : 0, aPrinter.GetDocSize(), aPrinter.GetDocOrient()};
  LoadPrinterNumbers(aStream, numbers);
  OrkDString command, file;
  aPrinter.GetPrintCmd(command);
  aPrinter.GetFileName(file);
  aStream.Get(TykDumpFormat::Name(R::PrinterPrintCmd), command);
  aStream.Get(TykDumpFormat::Name(R::PrinterFileName), file);
  aPrinter.SetPrintCmd(command);
  aPrinter.SetFileName(file);
  aPrinter.SetPrintToFile(numbers[0] != 0);
  aPrinter.SetDocSize(numbers[1]);
  aPrinter.SetDocOrient(numbers[2]);
}
} // namespace

void TykBackupBlocks::WritePrinters(QamSaveStream& aStream)
{
  bool begun = false;
  ForEachPerson([&](const OrkDString& aLogin, TykMdlPersonOrkHandle&) {
    WexMdlPrinterOrkHandle printer;
    if (!printer.Lookup(&TykTimeDB, TykPrinterName(aLogin)))
      return;
    if (!begun)
      TykDumpFormat::Begin(aStream, TykDumpRow::Printers);
    begun = true;
    TykDumpFormat::Begin(aStream, TykDumpRow::Printer, aLogin);
    WritePrinter(aStream, *printer);
    TykDumpFormat::End(aStream);
  });
  if (begun)
    TykDumpFormat::End(aStream);
}

int TykBackupBlocks::Load(QamRestoreStream& aStream, TykLoadReport& aReport)
{
  int refused = 0;
  OrkDString name, text;
  while (aStream.NextBlock(name, text)) {
    bool known = true;
    if (TykDumpFormat::Is(name, R::Annotations))
      LoadAnnotations(aStream, text, aReport, refused);
    else if (TykDumpFormat::Is(name, R::Weeks))
      LoadWeeks(aStream, text, aReport, refused);
    else if (TykDumpFormat::Is(name, R::Settings))
      refused += LoadSettings(aStream, aReport) ? 0 : 1;
    else if (TykDumpFormat::Is(name, R::Printers))
      LoadPrinters(aStream, aReport, refused);
    else
      known = false;
    if (!known)
      aReport.Said("Unknown block type in line %d: %s\n", aStream.BlockLine(), static_cast<const char*>(name));
    refused += known ? 0 : 1;
    aStream.EndBlock();
  }
  return refused;
}

void TykBackupBlocks::MakeWeeks(QamRestoreStream& aStream)
{
  std::vector<std::pair<OrkDString, WeeksAhead>> persons;
  auto wanted = [](const char* aName) {
    return TykDumpFormat::Is(aName, R::Annotations) || TykDumpFormat::Is(aName, R::Weeks);
  };
  aStream.LookAhead(wanted, [&](const QamBlock& aBlock) {
    bool notes = TykDumpFormat::Is(aBlock.Name(), R::Annotations);
    OrkDString login;
    aBlock.GetText(login);
    auto person = std::find_if(persons.begin(), persons.end(),
                               [&](const auto& aPerson) { return aPerson.first == login; });
    if (person == persons.end())
      person = persons.insert(persons.end(), {login, WeeksAhead()});
    AddWeeksAhead(aBlock, notes, person->second);
  });
  for (const auto& person : persons) {
    AsPerson(person.first, [&] {
      for (const OrkDate& day : Merged(person.second)) {
        TykMdlWeekOrkHandle week;
        TykMdlWeek::FindWeek(day, week, true);
      }
    });
  }
}

void TykBackupBlocks::LoadAnnotations(QamRestoreStream& aStream, const OrkDString& aLogin, TykLoadReport& aReport,
                                      int& aRefused)
{
  aReport.Changed("Load annotations for: %s\n", static_cast<const char*>(aLogin));
  AsPerson(aLogin, "day notes", aReport, aRefused, [&] {
    OrkDString name, text;
    while (aStream.NextBlock(name, text)) {
      OrkDate day;
      OrkDString remark;
      aStream.Get(TykDumpFormat::Name(R::AnnotationRemark), remark);
      OrkRefusal note = NoteDay(text, remark, day);
      TykMdlWeekOrkHandle week;
      bool annotation = TykDumpFormat::Is(name, R::Annotation);
      bool taken = annotation && note.IsOk() && TykMdlWeek::FindWeek(day, week, true);
      if (!annotation)
        aReport.Said("Unknown type in Annotation section in line %d: %s\n", aStream.BlockLine(),
                     static_cast<const char*>(name));
      else if (!taken)
        aReport.Said("Skipped: %s\n", static_cast<const char*>(note.Text()));
      else
        week->SetDayComment(day.WeekDay(), remark);
      aRefused += taken ? 0 : 1;
      aStream.EndBlock();
    }
  });
}

void TykBackupBlocks::LoadWeeks(QamRestoreStream& aStream, const OrkDString& aLogin, TykLoadReport& aReport,
                                int& aRefused)
{
  AsPerson(aLogin, "weeks", aReport, aRefused, [&] {
    OrkDString name, key;
    while (aStream.NextBlock(name, key)) {
      OrkDate monday;
      TykMdlWeekOrkHandle week;
      if (TykDumpFormat::Is(name, R::Week) && TykWeekIdToDate(key, monday) && TykMdlWeek::FindWeek(monday, week, true))
        LoadRows(aStream, week, key, aLogin, aReport, aRefused);
      else {
        aReport.Said("Skipped: week %s of %s.\n", static_cast<const char*>(key), static_cast<const char*>(aLogin));
        aRefused++;
      }
      aStream.EndBlock();
    }
  });
}

void TykBackupBlocks::LoadPrinters(QamRestoreStream& aStream, TykLoadReport& aReport, int& aRefused)
{
  OrkDString name, login;
  while (aStream.NextBlock(name, login)) {
    TykMdlPersonOrkHandle person;
    WexMdlPrinterOrkHandle printer;
    bool existed = printer.Lookup(&TykTimeDB, TykPrinterName(login));
    OrkRefusal taken = CheckPrinter(aStream);
    if (taken.IsOk())
      taken = existed ? printer->MayChange() : TykMayChangePrinterOf(login);
    if (!TykDumpFormat::Is(name, R::Printer) || !TykMdlPerson::FindPerson(login, person)) {
      aReport.Said("Skipped: printer settings of %s, who is no person.\n", static_cast<const char*>(login));
      aRefused++;
    } else if (taken.IsRefused()) {
      aReport.Said("%s\n",
                   static_cast<const char*>(TykBlockRefused(existed, OrkDString("the printer of ") + login, taken)));
      aRefused++;
    } else {
      TykLookupOrCreateNamed(TykPrinterName(login), "WexMdlPrinter", printer);
      LoadPrinter(aStream, *printer);
    }
    aStream.EndBlock();
  }
}

bool TykBackupBlocks::LoadSettings(QamRestoreStream& aStream, TykLoadReport& aReport)
{
  OrkDString timeOff;
  OrkRefusal kept;
  if (aStream.Get(TykDumpFormat::Name(R::SettingsTimeOffProject), timeOff)) {
    TykMdlSetupOrkHandle setup;
    TykMdlSetup::GetSetup(setup);
    kept = setup->SetTimeOffProject(timeOff);
    if (kept.IsRefused())
      aReport.Said("Skipped: TimeOffProject: %s\n", static_cast<const char*>(kept.Text()));
  }
  int control = 0;
  if (!aStream.Get(TykDumpFormat::Name(R::SettingsAccessControl), control) || control == 0)
    return kept.IsOk();
  WexSettingsOrkHandle settings;
  TykLookupOrCreateNamed(TheSettingsName, "WexSettings", settings);
  if (TykActsForTheDataOwner())
    settings->ActivateGAC(true);
  else if (!settings->IsGACActive())
    aReport.Said("Access control stays off: only a load by an administrator or by the installation's account turns "
                 "it on.\n");
  return kept.IsOk();
}
