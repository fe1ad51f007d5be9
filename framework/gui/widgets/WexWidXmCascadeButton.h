// The Motif cascade button: pulls down the menu of its name among its
// siblings.
#ifndef WEXWIDXMCASCADEBUTTON_H
#define WEXWIDXMCASCADEBUTTON_H

#include "WexWidXmLabel.h"

class WexWidXmCascadeButton : public WexWidXmLabel
{
public:
  WEX_TYPE_NAMES(WexWidXmCascadeButton, WexWidXmLabel)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  // A menu that is no sibling is reported; the button then opens nothing.
  void SetSubMenu(const OrkDString& aMenu);
};

WEX_DECLARE_HANDLE(WexWidXmCascadeButton, WexWidXmLabelWexHandle);

#endif
