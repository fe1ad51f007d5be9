// The base of the simple Motif widgets (labels, buttons, separators, lists,
// texts), and the separator line.
#ifndef WEXWIDXMPRIMITIVE_H
#define WEXWIDXMPRIMITIVE_H

#include "WexWidCore.h"

class WexWidXmPrimitive : public WexWidCore
{
public:
  WEX_TYPE_NAMES(WexWidXmPrimitive, WexWidCore)
  void SetForeground(const char* aColour);
};

WEX_DECLARE_HANDLE(WexWidXmPrimitive, WexWidCoreWexHandle);

class WexWidXmSeparator : public WexWidXmPrimitive
{
public:
  WEX_TYPE_NAMES(WexWidXmSeparator, WexWidXmPrimitive)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
};

WEX_DECLARE_HANDLE(WexWidXmSeparator, WexWidXmPrimitiveWexHandle);

#endif
