/*
 * Sorts the hours of time records into three sums and tests records against a period; Execute
 * passes each accepted record through Add to the virtual Count, where a derived row can add its
 * own reckoning.
 */
#include "TykRptSum.h"

#include "OrkDate.h"
#include "TykActUtil.h"
#include "TykMdlTimeRec.h"

TykRptSum::TykRptSum(const OrkDString& aId, const char* aMessage)
    : TheId(aId), TheMessage(aMessage), TheNormalTime(0), TheOverTime(0), ThePaidOverTime(0)
{
}

TykRptSum::~TykRptSum() {}

bool TykRptSum::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlTimeRec", TheMessage, TykActWexError))
    return false;
  TykMdlTimeRecOrkHandle record = aObj;
  Add(*record);
  return true;
}

void TykRptSum::Count(int aType, int aTenths)
{
  // The type is the index, so the order here must match the type values; the check keeps other
  // values out of the array.
  int* sums[] = {&TheNormalTime, &TheOverTime, &ThePaidOverTime};
  if (TykIsTimeType(aType))
    *sums[aType] += aTenths;
}

bool TykRptInPeriod(const OrkDate& aDate, const OrkDate& aFrom, const OrkDate& aTo)
{
  return aDate >= aFrom && aDate <= aTo;
}

bool TykRptRecordInPeriod(OrkHandle& aObj, const char* aMessage, const OrkDate& aFrom,
                          const OrkDate& aTo, TykMdlTimeRecOrkHandle& aOut)
{
  if (!TykActAccepts(aObj, "TykMdlTimeRec", aMessage, TykActWexError))
    return false;
  // Set before the date is tested: a false result can still leave a record in aOut.
  aOut = aObj;
  OrkDate date;
  aOut->Date(date);
  return TykRptInPeriod(date, aFrom, aTo);
}
