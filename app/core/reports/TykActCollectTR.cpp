/*
 * Sums a project's time records per person and writes the result as a text report. CreateReport
 * sends this action over the project's time association; Execute then adds each record of the
 * period to the row of its person, and the header, rows and totals are written to TheReport from
 * those rows. The period has to be set first, because Execute selects records by it. Rows and text
 * stay in the object after a run, so one object serves one report.
 */
#include "TykActCollectTR.h"

#include "TykActCreateResourceList.h"
#include "TykActUtil.h"
#include "TykAssocDefs.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlTimeRec.h"
#include "TykRptText.h"
#include "WexMonitor.h"

TykActCollectTR::TykActCollectTR() {}

TykActCollectTR::~TykActCollectTR()
{
  // The rows come from new in NewPersonSum and the array holds bare pointers, so they have to be
  // released here.
  TykRptDeleteSums(ThePersonSums);
}

bool TykActCollectTR::Execute(OrkHandle& aObj)
{
  TykMdlTimeRecOrkHandle record;
  if (!TykRptRecordInPeriod(aObj, "Illegal object-type in TykActCollectTR::Execute.", TheDateFrom,
                            TheDateTo, record))
    return true;
  TykMdlPersonOrkHandle person;
  record->Person(person);
  OrkDString personId;
  // The id stays empty for a record without a person, and such records share one row, because rows
  // are looked up by this id.
  if (!person.IsNull())
    person->UserId(personId);
  int index = FindPersonSum(personId);
  TykRptPersonSum* sum = index >= 0 ? ThePersonSums[index] : NewPersonSum(personId, record);
  sum->Execute(record);
  return true;
}

int TykActCollectTR::FindPersonSum(const OrkDString& aPersonId) const
{
  return TykRptFindSum(ThePersonSums, aPersonId);
}

// Rates are taken only when the row is made; hours of a person who is no
// resource of the project are still reported, at no cost.
TykRptPersonSum* TykActCollectTR::NewPersonSum(const OrkDString& aPersonId, OrkHandle& aRecord)
{
  TykRptPersonSum* sum = new TykRptPersonSum(aPersonId);
  // The row joins the array before its rates are known, so both returns below leave it owned by
  // the array and freed by the destructor.
  ThePersonSums.Append(sum);
  TykMdlTimeRecOrkHandle record = aRecord;
  TykMdlProjectOrkHandle project;
  record->Project(project);
  TykMdlResourceOrkHandle resource;
  if (!project.IsNull() && project->FindResource(aPersonId, resource)) {
    sum->SetNormalRate(resource->NormalRate());
    sum->SetOvertimeRate(resource->OvertimeRate());
    return sum;
  }
  // Reached once per person: the person's next record finds the row made here and does not come
  // back to this method, so the message is not repeated for each record.
  OrkDString projectId;
  if (!project.IsNull())
    project->ProjectId(projectId);
  WexError("Person has time registered on project");
  WexError("but is not registered as resource");
  WexError("Project %s person %s", (const char*)projectId, (const char*)aPersonId);
  return sum;
}

void TykActCollectTR::CreateReport(const TykMdlProjectOrkHandle& aProject)
{
  OrkRequire(!aProject.IsNull(), "!aProject.IsNull( )");
  TykMdlProjectOrkHandle project = aProject;
  OrkDString projectId;
  project->ProjectId(projectId);
  // This fills the rows through Execute, so it must come before the test for emptiness and before
  // anything is written; a period without hours gives just the sentence below.
  project->ForEachAssoc(*this, TykAssocPTime);
  if (IsEmpty()) {
    TheReport += "No hours reported for given time range.";
    TheReport += projectId;
    TheReport += "\n\n";
    return;
  }
  WriteHeader(project, projectId);
  // The offset is taken before the two caption lines are added, and Begin gets it afterwards, when
  // the text from there to the end is the table's header.
  int columns = TheReport.Length();
  TheReport.AppendFormat("%-30s                           Paid\n", "");
  TheReport.AppendFormat("%-30s     Normal    Overtime  Overtime   Sum\n", "");
  TheHeads.Begin(TheReport, columns);
  WriteSums(TheReport);
  TykRptRule(TheReport, '=');
}

// Only a billable project has a customer line, whatever number is set.
void TykActCollectTR::WriteHeader(TykMdlProjectOrkHandle& aProject, const OrkDString& aProjectId)
{
  TykRptTitle(TheReport, "P R O J E C T   R E P O R T     ");
  TheReport += "\nProject no : ";
  TheReport += aProjectId;
  bool billable = false;
  aProject->IsBillable(billable);
  int customer = 0;
  aProject->CustNumber(customer);
  if (billable && customer > 0)
    TheReport.AppendFormat("\nCustomer no: %d", customer);
  else if (billable)
    TheReport += "\nNo customer number given.";
  TykRptProjectBlock(TheReport, aProject, TheDateFrom, TheDateTo);
  TykActCreateResourceList resources;
  aProject->ForEachAssoc(resources, TykAssocProjectResources);
  OrkDString lines;
  resources.GetList(lines);
  TheReport += "\n\n";
  int columns = TheReport.Length();
  TheReport += "Resource     normal overtime\n----------------------------\n";
  TheHeads.Begin(TheReport, columns);
  TheReport += lines;
  // Ends the resource table's header here, before CreateReport begins the one of the sums table.
  TheHeads.End(TheReport);
  TheReport += "\n\n";
}

void TykActCollectTR::WriteSums(OrkDString& aText)
{
  TykRptRule(aText, '-');
  // The sums stay whole tenths and are divided only when printed, so no rounding adds up: normal
  // 385 and overtime 20 print as 38.5 and 2.0, with 40.5 as their sum.
  int normal = 0, overtime = 0, paid = 0, amount = 0;
  for (int i = 0; i < ThePersonSums.Size(); i++) {
    TykRptPersonSum* sum = ThePersonSums[i];
    sum->AppendLine(aText);
    normal += sum->NormalTime();
    overtime += sum->OverTime();
    paid += sum->PaidOverTime();
    amount += sum->Amount();
  }
  TykRptRule(aText, '-');
  aText.AppendFormat("%-30s%10.1f%10.1f%10.1f%10.1f%10.1f\n", "Total", normal / 10.0,
                  overtime / 10.0, paid / 10.0, (normal + overtime + paid) / 10.0, amount / 10.0);
}
