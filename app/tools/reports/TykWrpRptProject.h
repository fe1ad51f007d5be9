// The window of the project reports of all projects over a period.
#ifndef TYKWRPRPTPROJECT_H
#define TYKWRPRPTPROJECT_H

#include "TykWrpRpt.h"

class TykWrpRptProject : public TykWrpRpt
{
public:
  TykWrpRptProject();
  WEX_TYPE_NAMES(TykWrpRptProject, TykWrpRpt)
  void GenerateReport(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(TykWrpRptProject, TykWrpRptWexHandle);

#endif
