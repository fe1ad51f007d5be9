/*
 * Adds time records up into one row per person. Execute takes one record at a time, passes over
 * those of another type or outside the period, and finds or makes the row for the record's person.
 * The dates must be set before the first record is met, since rows are not filtered again
 * afterwards.
 */
#include "TykActCollectTR.h"

#include "TykActUtil.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlTimeRec.h"
#include "WexMonitor.h"

TykActCollectTR::TykActCollectTR() {}

TykActCollectTR::~TykActCollectTR()
{
  // The array holds plain pointers to rows made with new, so they are deleted here.
  TykRptDeleteSums(ThePersonSums);
}

bool TykActCollectTR::Execute(OrkHandle& aObj)
{
  // True is returned for skipped records too, so the result does not tell whether a record was
  // counted.
  if (!TykActAccepts(aObj, "TykMdlTimeRec", "Illegal object-type in TykActCollectTR::Execute.",
                     TykActWexError))
    return true;
  TykMdlTimeRecOrkHandle record = aObj;
  OrkDate date;
  record->Date(date);
  if (!TykRptInPeriod(date, TheDateFrom, TheDateTo))
    return true;
  TykMdlPersonOrkHandle person;
  record->Person(person);
  // Stays empty for a record without a person; such records share the row with the empty id.
  OrkDString personId;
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
  ThePersonSums.Append(sum);
  TykMdlTimeRecOrkHandle record = aRecord;
  TykMdlProjectOrkHandle project;
  record->Project(project);
  TykMdlResourceOrkHandle resource;
  // The project of the person's first record sets the rates for the whole row, so use one
  // collector per project.
  if (!project.IsNull() && project->FindResource(aPersonId, resource)) {
    sum->SetNormalRate(resource->NormalRate());
    sum->SetOvertimeRate(resource->OvertimeRate());
    return sum;
  }
  OrkDString projectId;
  if (!project.IsNull())
    project->ProjectId(projectId);
  // Reported once per person, since later records find the row already made.
  WexError("Person has time registered on project");
  WexError("but is not registered as resource");
  WexError("Project %s person %s", (const char*)projectId, (const char*)aPersonId);
  return sum;
}
