#include "WexWidXmPrimitive.h"

#include "WexProvider.h"
#include "WexToolManager.h"

#include <Xm/Separator.h>

WEX_PROVIDER(WexWidXmSeparator)

void WexWidXmPrimitive::SetForeground(const char* aColour)
{
  if (WexToolMgr)
    SetResource(XmNforeground, WexToolMgr->AllocColor(aColour));
}

void WexWidXmSeparator::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmSeparatorWidgetClass, aParent);
}
