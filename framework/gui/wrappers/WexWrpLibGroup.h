// The user-group tool: the group library with the selected group's wrapper
// as its child, and the switch of group access control.
#ifndef WEXWRPLIBGROUP_H
#define WEXWRPLIBGROUP_H

#include "WexSettings.h"
#include "WexWrp.h"

class WexWrpLibGroup : public WexWrp
{
public:
  WexWrpLibGroup();
  WEX_TYPE_NAMES(WexWrpLibGroup, WexWrp)

  // Binds the group library and the settings record.
  void AttachOwnModel() override;
  void ActivateGAC(WexCBArgs& aArgs);
  void IsGACActive(WexCBArgs& aArgs);

private:
  WexSettingsOrkHandle TheSettings;
};

WEX_DECLARE_HANDLE(WexWrpLibGroup, WexWrpWexHandle);

#endif
