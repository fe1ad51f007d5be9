// The setup window: the time-off project, whose normal hours count as use
// of accumulated overtime in the person report.
#ifndef TYKWRPSETUP_H
#define TYKWRPSETUP_H

#include "TykMdlSetup.h"
#include "WexWrp.h"

class TykWrpSetup : public WexWrp
{
public:
  TykWrpSetup();
  WEX_TYPE_NAMES(TykWrpSetup, WexWrp)

  // Binds the setup object, made when the database has none.
  void AttachOwnModel() override;

  void SetTimeOffProject(WexCBArgs& aArgs);
  void TimeOffProject(WexCBArgs& aArgs);

private:
  bool BoundSetup(TykMdlSetupOrkHandle& aOut);
};

WEX_DECLARE_HANDLE(TykWrpSetup, WexWrpWexHandle);

#endif
