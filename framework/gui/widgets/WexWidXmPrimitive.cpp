/*
 * Sets a simple widget's foreground in a colour allocated by the tool host, if there is one, and
 * creates the separator line.
 */
#include "WexWidXmPrimitive.h"

#include "WexProvider.h"
#include "WexToolHost.h"

#include <Xm/Separator.h>

WEX_PROVIDER(WexWidXmSeparator)

void WexWidXmPrimitive::SetForeground(const char* aColour)
{
  if (WexTools())
    SetResource(XmNforeground, WexTools()->AllocColor(aColour));
}

void WexWidXmSeparator::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmSeparatorWidgetClass, aParent);
}
