/*
 * Ties the window's generate callback to TykAllReports over the project library; FixPeriod has to
 * run before the two dates are passed on.
 */
#include "TykWrpRptProject.h"

#include "TykActProjectReports.h"
#include "TykAllReports.h"
#include "TykMdlProject.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpRptProject)

TykWrpRptProject::TykWrpRptProject()
{
  WEX_CALLBACKS(TykWrpRptProject, WEX_ON("TykGenerateProjectReport", GenerateReport));
}

void TykWrpRptProject::GenerateReport(WexCBArgs&)
{
  FixPeriod();
  TykAllReports<TykActProjectReports>("Projects", TykMdlProject::GetProjectLib, TheDateFrom, TheDateTo);
}
