// A widget object with child widget objects.
#ifndef WEXWIDCOMPOSITE_H
#define WEXWIDCOMPOSITE_H

#include "WexWidCore.h"

class WexWidComposite : public WexWidCore
{
public:
  ~WexWidComposite() override;
  WEX_TYPE_NAMES(WexWidComposite, WexWidCore)

  // The first child widget of that widget name.
  bool FindChild(const OrkDString& aName, WexHandle& aOut) const;
};

WEX_DECLARE_HANDLE(WexWidComposite, WexWidCoreWexHandle);

#endif
