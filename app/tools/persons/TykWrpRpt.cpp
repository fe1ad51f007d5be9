/*
 * Keeps the two dates of a window's period and exchanges them with its fields as texts. A typed
 * date passes ReadDate and is then widened to the start or the end of its day. Derived windows
 * call FixPeriod before they use the dates.
 */
#include "TykWrpRpt.h"

#include "TykIdMutual.h"
#include "TykToolUtil.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpRpt)

TykWrpRpt::TykWrpRpt()
{
  WEX_CALLBACKS(TykWrpRpt,
    WEX_ON("TykReportSetDateFrom", SetDateFrom),
    WEX_ON("TykReportSetDateTo", SetDateTo),
    WEX_ON("TykReportDateFrom", DateFrom),
    WEX_ON("TykReportDateTo", DateTo));
}

bool TykWrpRpt::ReadDate(WexCBArgs& aArgs, OrkDate& aOut)
{
  OrkDString text;
  aArgs.GetValue(text);
  // Parsed into a local date, so that a refused text leaves aOut untouched.
  OrkDate date;
  if (!OrkDate::IsValid(text) || !date.SetDate(text)) {
    TykSetStatus(aArgs, TykIdErrNotADate, WexSeverity::Error, "Input", text);
    // The field shows the date the report goes on with, not the refused text.
    NotifyChanged(WexIdAspectInitialize);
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
  // Each date is filled on its own: a typed start stays when only the end is unset.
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
