#include "TykWrpRpt.h"

#include "TykIdMutual.h"
#include "TykToolUtil.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpRpt)
WEX_CALLBACK(TykWrpRpt, SetDateFrom);
WEX_CALLBACK(TykWrpRpt, SetDateTo);
WEX_CALLBACK(TykWrpRpt, DateFrom);
WEX_CALLBACK(TykWrpRpt, DateTo);

TykWrpRpt::TykWrpRpt()
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpRptSetDateFrom(self, "TykReportSetDateFrom"));
  AddCallback(new CBTykWrpRptSetDateTo(self, "TykReportSetDateTo"));
  AddCallback(new CBTykWrpRptDateFrom(self, "TykReportDateFrom"));
  AddCallback(new CBTykWrpRptDateTo(self, "TykReportDateTo"));
}

bool TykWrpRpt::ReadDate(WexCBArgs& aArgs, OrkDate& aOut)
{
  OrkDString text;
  aArgs.GetValue(text);
  OrkDate date;
  if (!OrkDate::IsValid(text) || !date.SetDate(text)) {
    TykSetStatus(aArgs, TykIdErrNotADate, 3, "Input", text);
    return false;
  }
  aOut = date;
  return true;
}

void TykWrpRpt::SetDateFrom(WexCBArgs& aArgs)
{
  if (ReadDate(aArgs, TheDateFrom))
    TykStartOfDay(TheDateFrom);
}

void TykWrpRpt::SetDateTo(WexCBArgs& aArgs)
{
  if (ReadDate(aArgs, TheDateTo))
    TykEndOfDay(TheDateTo);
}

void TykWrpRpt::FixPeriod()
{
  if (!TheDateFrom.IsSet()) {
    TheDateFrom.SetNow();
    TykStartOfDay(TheDateFrom);
  }
  if (!TheDateTo.IsSet()) {
    TheDateTo.SetNow();
    TykEndOfDay(TheDateTo);
  }
}

void TykWrpRpt::DateFrom(WexCBArgs& aArgs)
{
  FixPeriod();
  aArgs.SetValue(TykDayText(TheDateFrom));
}

void TykWrpRpt::DateTo(WexCBArgs& aArgs)
{
  FixPeriod();
  aArgs.SetValue(TykDayText(TheDateTo));
}
