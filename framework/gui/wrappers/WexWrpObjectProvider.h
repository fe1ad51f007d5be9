// A development tool that lists what the running program can make by name:
// transient and stored classes, ids and icons, and shows a picked icon.
#ifndef WEXWRPOBJECTPROVIDER_H
#define WEXWRPOBJECTPROVIDER_H

#include "WexWrp.h"

class WexWrpObjectProvider : public WexWrp
{
public:
  WexWrpObjectProvider();
  WEX_TYPE_NAMES(WexWrpObjectProvider, WexWrp)

  void AvailableWexObjects(WexCBArgs& aArgs);
  void AvailableOrkObjects(WexCBArgs& aArgs);
  void AvailableWexIds(WexCBArgs& aArgs);
  void AvailableIcons(WexCBArgs& aArgs);
  void SetIconSelection(WexCBArgs& aArgs);
  void IconSelected(WexCBArgs& aArgs);

private:
  OrkDString TheIcon;
};

WEX_DECLARE_HANDLE(WexWrpObjectProvider, WexWrpWexHandle);

#endif
