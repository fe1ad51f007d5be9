/*
 * Adds an amount of money to the hours that the base class sums.
 */
#include "TykRptPersonSum.h"

TykRptPersonSum::TykRptPersonSum(const OrkDString& aPersonId)
    : TykRptSum(aPersonId, "Illegal object in TykRptPersonSum::Execute\n"), TheNormalRate(0),
      TheOvertimeRate(0), TheAmount(0)
{
}

TykRptPersonSum::~TykRptPersonSum() {}

void TykRptPersonSum::Count(int aType, int aTenths)
{
  // Hours come in tenths and are not divided here: 15 tenths at a rate of 50 add 750.
  TykRptSum::Count(aType, aTenths);
  if (aType == 0 || aType == 1)
    TheAmount += aTenths * TheNormalRate;
  else if (aType == 2)
    TheAmount += aTenths * TheOvertimeRate;
}
