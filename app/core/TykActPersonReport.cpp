/*
 * Adds up time records by project, walking down from whatever object it is given. Execute passes
 * itself on to the week projects of a week and to the items of any other model, until it reaches
 * time records, which CountRecord adds to the sum of their project.
 */
#include "TykActPersonReport.h"

#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"

TykActPersonReport::TykActPersonReport() {}

TykActPersonReport::~TykActPersonReport()
{
  // The sums are made with new in CountRecord and belong to this object.
  TykRptDeleteSums(TheProjectSums);
}

bool TykActPersonReport::Execute(OrkHandle& aObj)
{
  OrkRequire(!aObj.IsNull(), "!anAssocObj.IsNull( )");
  if (aObj->IsOfType("TykMdlWeek")) {
    TykMdlWeekOrkHandle week = aObj;
    week->ForEachWeekProject(*this);
  } else if (aObj->IsOfType("TykMdlTimeRec")) {
    CountRecord(aObj);
  } else {
    WexModelOrkHandle model = aObj;
    model->ForEachLibItem(*this);
  }
  return true;
}

int TykActPersonReport::FindProjectSum(const OrkDString& aProjectId) const
{
  return TykRptFindSum(TheProjectSums, aProjectId);
}

void TykActPersonReport::CountRecord(OrkHandle& aRecord)
{
  TykMdlTimeRecOrkHandle record = aRecord;
  OrkDate date;
  record->Date(date);
  if (!TykRptInPeriod(date, TheDateFrom, TheDateTo))
    return;
  TykMdlProjectOrkHandle project;
  OrkDString projectId;
  if (record->Project(project))
    project->ProjectId(projectId);
  // Records without a project share one sum, as projectId is then left as it was constructed.
  int index = FindProjectSum(projectId);
  if (index < 0) {
    TheProjectSums.Append(new TykRptProjectSum(projectId));
    index = TheProjectSums.Size() - 1;
  }
  TheProjectSums[index]->Execute(record);
}
