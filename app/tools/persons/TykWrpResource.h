// The resource editor: the normal and overtime rate and the closed flag of
// one person's admission to a project, with the project's id and
// description. It hears the project's changes too.
#ifndef TYKWRPRESOURCE_H
#define TYKWRPRESOURCE_H

#include "WexWrp.h"

class TykWrpResource : public WexWrp
{
public:
  TykWrpResource();
  WEX_TYPE_NAMES(TykWrpResource, WexWrp)
  // Registers the wrapper for the resource's project as well; needs the
  // caller's transaction.
  void SetModel(const OrkHandle& aModel) override;
  void RefreshAttributes() override;

  // A rate text that does not begin with a number is refused with the
  // not-a-number status.
  void SetNormalRate(WexCBArgs& aArgs);
  void SetOvertimeRate(WexCBArgs& aArgs);
  void NormalRate(WexCBArgs& aArgs);
  void OvertimeRate(WexCBArgs& aArgs);
  void ResourceId(WexCBArgs& aArgs);
  void SetClosed(WexCBArgs& aArgs);
  void Closed(WexCBArgs& aArgs);
  void ProjectId(WexCBArgs& aArgs);
  void ProjectDescr(WexCBArgs& aArgs);

private:
  // The text of the resource's project, by the project's getter.
  void ProjectText(WexCBArgs& aArgs, bool aDescription);
};

WEX_DECLARE_HANDLE(TykWrpResource, WexWrpWexHandle);

#endif
