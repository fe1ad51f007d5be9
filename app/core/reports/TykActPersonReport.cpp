/*
 * Sums a person's time records of a period per project and writes them as a text table with
 * totals. CreateReport hands this action to the person's library walk; Execute descends through
 * weeks and week-projects to the records, and CountRecord adds each one to its project's sum. Both
 * dates must be set before CreateReport, because they filter records during the walk. The sums are
 * not cleared between runs, so each report needs an object of its own.
 */
#include "TykActPersonReport.h"

#include "TykActUtil.h"
#include "TykAssocDefs.h"
#include "WexAssocDefs.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlSetup.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykRptText.h"

TykActPersonReport::TykActPersonReport() {}

TykActPersonReport::~TykActPersonReport()
{
  // CountRecord creates the sums with new and this object owns them; copying is disabled so that
  // no two reports delete the same ones.
  TykRptDeleteSums(TheProjectSums);
}

bool TykActPersonReport::Execute(OrkHandle& aObj)
{
  OrkRequire(!aObj.IsNull(), "!anAssocObj.IsNull( )");
  // A week that is not loaded is read into TheWeek; a loaded one is reached through its handle
  // below.
  if (aObj.ReadCopy(TheWeek)) {
    CountWeek(TheWeek);
  } else if (aObj->IsOfType("TykMdlWeek")) {
    TykMdlWeekOrkHandle week = aObj;
    CountWeek(*week);
  } else if (aObj->IsOfType("TykMdlTimeRec")) {
    TykMdlTimeRecOrkHandle record = aObj;
    CountRecord(*record);
  } else {
    WexModelOrkHandle model = aObj;
    // Passing itself on makes the walk recursive: the items come back to Execute one level down.
    model->ForEachLibItem(*this);
  }
  return true;
}

int TykActPersonReport::FindProjectSum(const OrkDString& aProjectId) const
{
  return TykRptFindSum(TheProjectSums, aProjectId);
}

namespace {
// Runs aCount on each object of the model's class at the addresses: on the
// copy when the object is not loaded, else on the loaded object.
template <class Model, class Count>
void ForEachRead(const std::vector<long>& aAddresses, OrkDatabase* aDatabase, Model& aCopy, Count aCount)
{
  OrkHandle object;
  for (long address : aAddresses) {
    object.SetAddress(address, aDatabase);
    // The type check has to precede the cast, which verifies nothing itself; a null handle or an
    // object of another class is passed over.
    if (object.ReadCopy(aCopy))
      aCount(aCopy);
    else if (!object.IsNull() && object->IsOfType(aCopy.ClassName()))
      aCount(*static_cast<Model*>(object.Object()));
  }
}
} // namespace

void TykActPersonReport::CountWeek(const TykMdlWeek& aWeek)
{
  // Each level of the walk has its own address list and copy. Sharing them with CountRow would
  // overwrite the list this loop is still going through.
  aWeek.GetAssocAddresses(TykAssocWeekProject, TheRows);
  ForEachRead(TheRows, aWeek.Database(), TheRow, [this](const TykMdlWeekProject& aRow) { CountRow(aRow); });
}

void TykActPersonReport::CountRow(const TykMdlWeekProject& aRow)
{
  aRow.GetAssocAddresses(WexAssocChild, TheRecords);
  ForEachRead(TheRecords, aRow.Database(), TheRecord, [this](const TykMdlTimeRec& aRecord) { CountRecord(aRecord); });
}

void TykActPersonReport::CountRecord(const TykMdlTimeRec& aRecord)
{
  OrkDate date;
  aRecord.Date(date);
  // Filtering before the look-up keeps projects without records in the period out of the table,
  // and lets IsEmpty tell that the period had none.
  if (!TykRptInPeriod(date, TheDateFrom, TheDateTo))
    return;
  const OrkDString& projectId = ProjectIdOf(aRecord);
  int index = FindProjectSum(projectId);
  if (index < 0) {
    TheProjectSums.Append(new TykRptProjectSum(projectId));
    // Append puts the new sum last: with three sums already there, its index is 4 - 1 = 3.
    index = TheProjectSums.Size() - 1;
  }
  TheProjectSums[index]->Add(aRecord);
}

const OrkDString& TykActPersonReport::ProjectIdOf(const TykMdlTimeRec& aRecord)
{
  aRecord.GetAssocAddresses(TykAssocTProj, TheProjects);
  long address = TheProjects.empty() ? 0 : TheProjects[0];
  // The entry starts with an empty id, filled in only when the address is new. A record without a
  // project uses address 0 and keeps the empty id. The returned reference survives later
  // insertions, since unordered_map does not move its elements.
  auto [known, added] = TheProjectIds.try_emplace(address);
  if (added && address > 0) {
    TykMdlProjectOrkHandle project;
    project.SetAddress(address, aRecord.Database());
    if (!project.IsNull())
      project->ProjectId(known->second);
  }
  return known->second;
}

void TykActPersonReport::CreateReport(const TykMdlPersonOrkHandle& aPerson)
{
  TykMdlPersonOrkHandle person = aPerson;
  OrkDString fullName;
  person->FullName(fullName);
  int employeeNumber = 0;
  person->EmployeeNumber(employeeNumber);
  person->ForEachLibItem(*this);
  TykRptTitle(TheReport, "P E R S O N   R E P O R T     ");
  TheReport += "\n\nPerson: ";
  TheReport += fullName;
  TheReport.AppendFormat(" (%d)", employeeNumber);
  TheReport += "\nPeriod ";
  TheReport += TykRptDay(TheDateFrom);
  TheReport += " to ";
  TheReport += TykRptDay(TheDateTo);
  TheReport += "\n\n";
  // The offset where the two column lines start, taken before they are appended.
  int columns = TheReport.Length();
  TheReport.AppendFormat("%-40s                           Paid\n", "");
  TheReport.AppendFormat("%-40s     Normal    Overtime  Overtime   Sum\n", "");
  TheHeads.Begin(TheReport, columns);
  WriteSums(TheReport);
  TykRptRule(TheReport, '=');
}

void TykActPersonReport::WriteSums(OrkDString& aText)
{
  TykRptRule(aText, '-');
  // Sums stay in whole tenths of an hour and are divided only for printing: 375, 20 and 0 give
  // 37.5, 2.0, 0.0 and the sum 39.5.
  int normal = 0, overtime = 0, paid = 0;
  for (int i = 0; i < TheProjectSums.Size(); i++) {
    TykRptProjectSum* sum = TheProjectSums[i];
    sum->AppendLine(aText);
    normal += sum->NormalTime();
    overtime += sum->OverTime();
    paid += sum->PaidOverTime();
  }
  TykRptRule(aText, '-');
  aText.AppendFormat("%-40s%10.1f%10.1f%10.1f%10.1f\n", "Total", normal / 10.0,
                  overtime / 10.0, paid / 10.0, (normal + overtime + paid) / 10.0);
  WriteBalance(aText, overtime);
}

// Normal hours booked on the time-off project are time off taken against
// the overtime of the period.
void TykActPersonReport::WriteBalance(OrkDString& aText, int aOverTime)
{
  TykMdlSetupOrkHandle setup;
  TykMdlSetup::GetSetup(setup);
  OrkDString timeOffId;
  setup->TimeOffProject(timeOffId);
  int index = timeOffId.IsEmpty() ? -1 : FindProjectSum(timeOffId);
  // Without a time-off project, or without hours on it in the period, the balance is left out.
  if (index < 0)
    return;
  int timeOff = TheProjectSums[index]->NormalTime();
  TykRptRule(aText, '-');
  aText.AppendFormat("%-40s%10.1f\n", "Accumulated Overtime in period", aOverTime / 10.0);
  aText.AppendFormat("%-40s%10.1f\n", "Use of accumulated overtime", -timeOff / 10.0);
  // Rest can be negative: 50 tenths of overtime and 80 of time off print 5.0, -8.0 and -3.0.
  aText.AppendFormat("%-40s%10.1f\n", "Rest", (aOverTime - timeOff) / 10.0);
}
