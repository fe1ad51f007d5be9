// The collecting half of the project report: run over a project's time
// records, it sums the hours of each person in the period, one row per
// person in the order in which their first record is met, priced at the
// person's rates on the project.
#ifndef TYKACTCOLLECTTR_H
#define TYKACTCOLLECTTR_H

#include "OrkAction.h"
#include "OrkDate.h"
#include "TykRptPersonSum.h"

class TykActCollectTR : public OrkAction
{
public:
  TykActCollectTR();
  ~TykActCollectTR() override;
  bool Execute(OrkHandle& aObj) override;

  void SetDateFrom(const OrkDate& aDate) { TheDateFrom = aDate; }
  void SetDateTo(const OrkDate& aDate) { TheDateTo = aDate; }
  bool IsEmpty() const { return ThePersonSums.Size() == 0; }
  int FindPersonSum(const OrkDString& aPersonId) const;
  int Count() const { return ThePersonSums.Size(); }
  // The index-th row; a bad index stops the program.
  TykRptPersonSum& PersonSum(int aIndex) { return *ThePersonSums[aIndex]; }

private:
  TykActCollectTR(const TykActCollectTR&) = delete;
  TykActCollectTR& operator=(const TykActCollectTR&) = delete;

  // A new row for the person, with the rates of the person's resource.
  TykRptPersonSum* NewPersonSum(const OrkDString& aPersonId, OrkHandle& aRecord);

  TykRptPersonSumPtrOrkTmpArray ThePersonSums;
  OrkDate TheDateFrom;
  OrkDate TheDateTo;
};

#endif
