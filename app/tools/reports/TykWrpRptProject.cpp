#include "TykWrpRptProject.h"

#include "TykActProjectReports.h"
#include "TykAllReports.h"
#include "TykMdlProject.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpRptProject)
WEX_CALLBACK(TykWrpRptProject, GenerateReport);

TykWrpRptProject::TykWrpRptProject()
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpRptProjectGenerateReport(self, "TykGenerateProjectReport"));
}

void TykWrpRptProject::GenerateReport(WexCBArgs&)
{
  FixPeriod();
  TykAllReports<TykActProjectReports>("Projects", TykMdlProject::GetProjectLib, TheDateFrom, TheDateTo);
}
