// The window of the person reports of all persons over a period.
#ifndef TYKWRPRPTPERSON_H
#define TYKWRPRPTPERSON_H

#include "TykWrpRpt.h"

class TykWrpRptPerson : public TykWrpRpt
{
public:
  TykWrpRptPerson();
  WEX_TYPE_NAMES(TykWrpRptPerson, TykWrpRpt)
  void GenerateReport(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(TykWrpRptPerson, TykWrpRptWexHandle);

#endif
