// The Motif form, whose children are placed by form attachments, and the
// Motif label.
#ifndef WEXWIDXMFORM_H
#define WEXWIDXMFORM_H

#include "WexWidComposite.h"

class WexWidXmForm : public WexWidComposite
{
public:
  WEX_TYPE_NAMES(WexWidXmForm, WexWidComposite)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
};

WEX_DECLARE_HANDLE(WexWidXmForm, WexWidCompositeWexHandle);

class WexWidXmLabel : public WexWidCore
{
public:
  WEX_TYPE_NAMES(WexWidXmLabel, WexWidCore)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
};

WEX_DECLARE_HANDLE(WexWidXmLabel, WexWidCoreWexHandle);

#endif
