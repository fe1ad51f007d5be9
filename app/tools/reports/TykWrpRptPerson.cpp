/*
 * Ties the window's generate callback to TykAllReports over the person library; FixPeriod runs
 * first because the two dates are read right after it.
 */
#include "TykWrpRptPerson.h"

#include "TykActPersonReports.h"
#include "TykAllReports.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpRptPerson)

TykWrpRptPerson::TykWrpRptPerson()
{
  WEX_CALLBACKS(TykWrpRptPerson, WEX_ON("TykGeneratePersonReport", GenerateReport));
}

void TykWrpRptPerson::GenerateReport(WexCBArgs&)
{
  FixPeriod();
  TykAllReports<TykActPersonReports>("Users", TykMdlPerson::GetPersonLib, TheDateFrom, TheDateTo);
}
