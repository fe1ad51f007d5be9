// The base of every window that works on a period of days: the start and
// the end date, read and set by the window's fields as YYMMDD texts. A
// period covers whole days: the start is 00:00 of its day, the end the
// last second of its day, also when a time of day was typed.
#ifndef TYKWRPRPT_H
#define TYKWRPRPT_H

#include "OrkDate.h"
#include "WexWrp.h"

class TykWrpRpt : public WexWrp
{
public:
  TykWrpRpt();
  WEX_TYPE_NAMES(TykWrpRpt, WexWrp)

  void SetDateFrom(WexCBArgs& aArgs);
  void SetDateTo(WexCBArgs& aArgs);
  // An unset date becomes today (its start or its end) when first read.
  void DateFrom(WexCBArgs& aArgs);
  void DateTo(WexCBArgs& aArgs);

protected:
  // Both dates as the window shows them: unset ones become today, so that
  // a report and an export of the same window cover the same days.
  void FixPeriod();

  OrkDate TheDateFrom;
  OrkDate TheDateTo;

private:
  // False, with the not-a-date status, for a text the date type refuses;
  // the fields then show the dates kept.
  bool ReadDate(WexCBArgs& aArgs, OrkDate& aOut);
};

WEX_DECLARE_HANDLE(TykWrpRpt, WexWrpWexHandle);

#endif
