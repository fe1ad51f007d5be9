// Sums the time records it is run over by type and, when given a text,
// appends to it a line for each record: "<YYMMDD> <type letter> <hours>\n".
#ifndef TYKACTSUMTIMEUSED_H
#define TYKACTSUMTIMEUSED_H

#include "OrkAction.h"
#include "TykDayTexts.h"
#include "TykMdlTimeRec.h"

class TykActSumTimeUsed : public OrkAction
{
public:
  TykActSumTimeUsed();
  ~TykActSumTimeUsed() override;
  bool Execute(OrkHandle& aObj) override;

  // The text belongs to the caller; null lists nothing. One text for all
  // the lines: a project's thousands of records go out in one write.
  void SetList(OrkDString* aText) { TheList = aText; }
  int NormalTime() const { return TheSums[TykNormalTime]; }
  int OverTime() const { return TheSums[TykOvertime]; }
  int PaidOverTime() const { return TheSums[TykPaidOvertime]; }
  int SumTime() const { return TheSums[TykNormalTime] + TheSums[TykOvertime] + TheSums[TykPaidOvertime]; }

private:
  void Add(const TykMdlTimeRec& aRecord);

  OrkDString* TheList;
  // The record being summed when it is not loaded: a project's thousands
  // of records are read one after the other into it.
  TykMdlTimeRec TheCopy;
  TykDayTexts TheDayTexts;
  // Tenths of an hour of normal time, overtime and paid overtime.
  int TheSums[TykTimeTypeCount];
};

#endif
