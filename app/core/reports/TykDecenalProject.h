// One project row of the ten-day form: the project's hours per type on each
// day of one decenal (days 1-10, 11-20 or 21 to the month's end), in tenths
// of an hour. Cell 1 is the decenal's first day; cell 11 exists for the
// 31st of a month.
#ifndef TYKDECENALPROJECT_H
#define TYKDECENALPROJECT_H

#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"

class TykMdlTimeRecOrkHandle;

class TykDecenalProject
{
public:
  enum { Cells = 11 };

  TykDecenalProject(int aDecenal, const OrkHandle& aProject);

  // Counts a record of a day of the decenal; records of other days are
  // ignored, a null handle is reported.
  void AddTimeRec(const TykMdlTimeRecOrkHandle& aRecord);
  void GetProject(OrkHandle& aOut) const { aOut = TheProject; }
  // The project's id and description; needs a transaction.
  void ProjectTexts(OrkDString& aId, OrkDString& aDescription);
  // A cell's hours; 0 for a cell outside 1 to 11.
  int NormalTime(int aCell) const { return Cell(TykNormalTime, aCell); }
  int OverTime(int aCell) const { return Cell(TykOvertime, aCell); }
  int PaidOverTime(int aCell) const { return Cell(TykPaidOvertime, aCell); }
  int SumTime(int aCell) const { return NormalTime(aCell) + OverTime(aCell) + PaidOverTime(aCell); }
  // Only the day of the month counts: the index of the day's cell from 0.
  bool DayIndex(int aDayOfMonth, int& aIndex) const;
  // The decenal's hours of a type (TykTimeType).
  int Total(int aType) const { return TheTotals[aType]; }
  int Total() const { return TheTotals[TykNormalTime] + TheTotals[TykOvertime] + TheTotals[TykPaidOvertime]; }

private:
  int Cell(int aType, int aCell) const;

  int TheTotals[TykTimeTypeCount];
  int TheDecenal;
  int TheCells[TykTimeTypeCount][Cells];
  TykMdlProjectOrkHandle TheProject;
};

#endif
