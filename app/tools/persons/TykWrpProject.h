// The project editor: the fields and flags of one project, its resources
// (persons admitted to it), and its report and diary over the window's
// period.
#ifndef TYKWRPPROJECT_H
#define TYKWRPPROJECT_H

#include "TykWrpRpt.h"

class TykWrpProject : public TykWrpRpt
{
public:
  TykWrpProject();
  WEX_TYPE_NAMES(TykWrpProject, TykWrpRpt)
  void RefreshAttributes() override;

  void ProjectId(WexCBArgs& aArgs);
  void Description(WexCBArgs& aArgs);
  void SetDescription(WexCBArgs& aArgs);
  void Remarks(WexCBArgs& aArgs);
  void SetRemarks(WexCBArgs& aArgs);
  void CustNumber(WexCBArgs& aArgs);
  // Argument 0, when given, is the date format; else the ctime form.
  void CreationDate(WexCBArgs& aArgs);
  void SetCustNumber(WexCBArgs& aArgs);
  void Billable(WexCBArgs& aArgs);
  // Inverts the flag, whatever the block holds.
  void SetBillable(WexCBArgs& aArgs);
  void Closed(WexCBArgs& aArgs);
  void SetClosed(WexCBArgs& aArgs);
  void GeneReport(WexCBArgs& aArgs);
  void GeneDiary(WexCBArgs& aArgs);
  void Resources(WexCBArgs& aArgs);
  // Admits the person of the login in value 0; an unknown login is ignored.
  void NewResource(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(TykWrpProject, TykWrpRptWexHandle);

#endif
