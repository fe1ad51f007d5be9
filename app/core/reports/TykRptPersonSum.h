// One person's hours on one project, a row of the project report, with
// what they cost at the person's rates on the project.
#ifndef TYKRPTPERSONSUM_H
#define TYKRPTPERSONSUM_H

#include "OrkSortArray.h"
#include "TykRptSum.h"

class TykRptPersonSum : public TykRptSum
{
public:
  explicit TykRptPersonSum(const OrkDString& aPersonId);
  ~TykRptPersonSum() override;

  void PersonId(OrkDString& aOut) const { aOut = TheId; }
  // Tenths of an hour times the rate; shown divided by 10.
  int Amount() const { return TheAmount; }
  void SetNormalRate(int aRate) { TheNormalRate = aRate; }
  void SetOvertimeRate(int aRate) { TheOvertimeRate = aRate; }
  // The report row: the full name, not cut, then the hours, their sum and
  // the amount; needs a transaction.
  void AppendLine(OrkDString& aText);

protected:
  // Overtime is priced at the normal rate; only paid overtime earns the
  // overtime rate.
  void Count(int aType, int aTenths) override;

private:
  int TheNormalRate;
  int TheOvertimeRate;
  int TheAmount;
};

ORK_PTR_ARRAYS(TykRptPersonSum);

#endif
