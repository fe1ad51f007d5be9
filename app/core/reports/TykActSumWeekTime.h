// Sums the hours of the week-projects it is run over per type and weekday.
#ifndef TYKACTSUMWEEKTIME_H
#define TYKACTSUMWEEKTIME_H

#include "OrkAction.h"
#include "TykMdlTimeRec.h"

class TykMdlWeekProjectOrkHandle;

// Tenths of an hour per type (TykTimeType) and
// weekday (index 0 Monday to 6 Sunday).
struct TykWeekHours
{
  TykWeekHours();
  // The week-project's records, at most one per day and type.
  void Read(TykMdlWeekProjectOrkHandle& aWeekProject);
  void Add(const TykWeekHours& aOther);
  int Sum(int aType) const;

  int TheHours[TykTimeTypeCount][7];
};

class TykActSumWeekTime : public OrkAction
{
public:
  TykActSumWeekTime();
  ~TykActSumWeekTime() override;
  bool Execute(OrkHandle& aObj) override;

  void Reset();
  // Day 1 (Monday) to 7 (Sunday); another day stops the program.
  int NormalTime(int aDay) const { return DaySum(TykNormalTime, aDay); }
  int OverTime(int aDay) const { return DaySum(TykOvertime, aDay); }
  int PaidOverTime(int aDay) const { return DaySum(TykPaidOvertime, aDay); }
  int SumNormalTime() const { return TheSums.Sum(TykNormalTime); }
  int SumOverTime() const { return TheSums.Sum(TykOvertime); }
  int SumPaidOverTime() const { return TheSums.Sum(TykPaidOvertime); }

private:
  int DaySum(int aType, int aDay) const;

  TykWeekHours TheSums;
};

#endif
