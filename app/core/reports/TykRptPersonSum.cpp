/*
 * Adds a price to the hours the base class counts and prints both as one row. Rates start at 0 and
 * are applied as each record is counted, so they must be set first.
 */
#include "TykRptPersonSum.h"

#include "TykActUtil.h"
#include "TykMdlPerson.h"
#include "TykMdlTimeRec.h"

TykRptPersonSum::TykRptPersonSum(const OrkDString& aPersonId)
    : TykRptSum(aPersonId, "Illegal object in TykRptPersonSum::Execute\n"), TheNormalRate(0),
      TheOvertimeRate(0), TheAmount(0)
{
}

TykRptPersonSum::~TykRptPersonSum() {}

// 15 tenths of normal time at rate 20 add 300, which AppendLine shows as 30.0.
void TykRptPersonSum::Count(int aType, int aTenths)
{
  TykRptSum::Count(aType, aTenths);
  if (aType == TykNormalTime || aType == TykOvertime)
    TheAmount += aTenths * TheNormalRate;
  else if (aType == TykPaidOvertime)
    TheAmount += aTenths * TheOvertimeRate;
}

// A person deleted since the hours were booked is shown by its login.
void TykRptPersonSum::AppendLine(OrkDString& aText)
{
  OrkDString name = TheId;
  TykMdlPersonOrkHandle person;
  if (TykMdlPerson::FindPerson(TheId, person))
    person->FullName(name);
  aText.AppendFormat("%-30s%10.1f%10.1f%10.1f%10.1f%10.1f\n", (const char*)name,
                  NormalTime() / 10.0, OverTime() / 10.0, PaidOverTime() / 10.0,
                  TotalTime() / 10.0, TheAmount / 10.0);
}
