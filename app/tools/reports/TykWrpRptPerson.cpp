#include "TykWrpRptPerson.h"

#include "TykActPersonReports.h"
#include "TykAllReports.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpRptPerson)
WEX_CALLBACK(TykWrpRptPerson, GenerateReport);

TykWrpRptPerson::TykWrpRptPerson()
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpRptPersonGenerateReport(self, "TykGeneratePersonReport"));
}

void TykWrpRptPerson::GenerateReport(WexCBArgs&)
{
  FixPeriod();
  TykAllReports<TykActPersonReports>("Users", TykMdlPerson::GetPersonLib, TheDateFrom, TheDateTo);
}
