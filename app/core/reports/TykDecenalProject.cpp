/*
 * Keeps one project's hours in cells by type and day, with a running total per type. AddTimeRec
 * fills both, and DayIndex decides which records belong.
 */
#include "TykDecenalProject.h"

#include "OrkDate.h"
#include "TykMdlTimeRec.h"
#include "WexMonitor.h"

TykDecenalProject::TykDecenalProject(int aDecenal, const OrkHandle& aProject)
  : TheTotals{0, 0, 0}, TheDecenal(aDecenal), TheCells{}
{
  TheProject = aProject;
}

// A person has at most one record per project, day and type, so a cell is
// stored rather than added to.
void TykDecenalProject::AddTimeRec(const TykMdlTimeRecOrkHandle& aRecord)
{
  if (aRecord.IsNull()) {
    WexError("Null value for time-record.");
    return;
  }
  TykMdlTimeRecOrkHandle record = aRecord;
  OrkDate date;
  record->Date(date);
  int index = 0;
  int type = record->Type();
  if (!DayIndex(date.Day(), index) || !TykIsTimeType(type))
    return;
  // Totals accumulate while cells are overwritten, so the two agree only while each day and type
  // comes once.
  TheTotals[type] += record->Hours();
  TheCells[type][index] = record->Hours();
}

bool TykDecenalProject::DayIndex(int aDayOfMonth, int& aIndex) const
{
  // In decenal 2, day 15 is 15 - 11 = index 4; in decenal 3, day 31 is 31 - 21 = index 10, the
  // last cell.
  int first = (TheDecenal - 1) * 10 + 1;
  int last = TheDecenal == 3 ? 31 : first + 9;
  if (aDayOfMonth < first || aDayOfMonth > last)
    return false;
  aIndex = aDayOfMonth - first;
  return true;
}

int TykDecenalProject::Cell(int aType, int aCell) const
{
  return aCell >= 1 && aCell <= Cells ? TheCells[aType][aCell - 1] : 0;
}

void TykDecenalProject::ProjectTexts(OrkDString& aId, OrkDString& aDescription)
{
  TheProject->ProjectId(aId);
  TheProject->Description(aDescription);
}
