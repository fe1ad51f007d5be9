/*
 * Makes a Motif cascade button and ties it to a pulldown menu, which it finds by name among the
 * children of the button's parent.
 */
#include "WexWidXmCascadeButton.h"

#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexWidComposite.h"

#include <Xm/CascadeB.h>

WEX_PROVIDER(WexWidXmCascadeButton)

void WexWidXmCascadeButton::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmCascadeButtonWidgetClass, aParent);
}

void WexWidXmCascadeButton::SetSubMenu(const OrkDString& aMenu)
{
  WexWidCompositeWexHandle parent;
  WexHandle held;
  if (HasParent())
    parent.AssignIfOfType(GetParent(held));
  WexWidCoreWexHandle menu;
  // The menu's widget must exist by now, so the menu is made before this call; on failure
  // XmNsubMenuId stays as it was.
  if (parent.IsNull() || !parent->FindChild(aMenu, menu) || !menu->GetWidget()) {
    WexError("Cannot find submenu %s.", static_cast<const char*>(aMenu));
    return;
  }
  SetResource(XmNsubMenuId, reinterpret_cast<XtArgVal>(menu->GetWidget()));
}
