// Sums the time records it is run over by type and, when given a list,
// lists each record as "<YYMMDD> <type letter> <hours>".
#ifndef TYKACTSUMTIMEUSED_H
#define TYKACTSUMTIMEUSED_H

#include "OrkAction.h"
#include "OrkTmpArray.h"
#include "TykDayTexts.h"
#include "TykMdlTimeRec.h"

class TykActSumTimeUsed : public OrkAction
{
public:
  TykActSumTimeUsed();
  ~TykActSumTimeUsed() override;
  bool Execute(OrkHandle& aObj) override;

  // The list belongs to the caller; null lists nothing.
  void SetList(OrkDStringOrkTmpArray* aList) { TheList = aList; }
  int NormalTime() const { return TheSums[TykNormalTime]; }
  int OverTime() const { return TheSums[TykOvertime]; }
  int PaidOverTime() const { return TheSums[TykPaidOvertime]; }
  int SumTime() const { return TheSums[TykNormalTime] + TheSums[TykOvertime] + TheSums[TykPaidOvertime]; }

private:
  void Add(const TykMdlTimeRec& aRecord);

  OrkDStringOrkTmpArray* TheList;
  // The record being summed when it is not loaded: a project's thousands
  // of records are read one after the other into it.
  TykMdlTimeRec TheCopy;
  TykDayTexts TheDayTexts;
  // Tenths of an hour of normal time, overtime and paid overtime.
  int TheSums[TykTimeTypeCount];
};

#endif
