/*
 * Makes the Motif form and label widgets; both pass name, parent and resources on to CreateWidget
 * and differ in the widget class alone.
 */
#include "WexWidXmForm.h"

#include "WexProvider.h"

#include <Xm/Form.h>
#include <Xm/Label.h>

WEX_PROVIDER(WexWidXmForm)
WEX_PROVIDER(WexWidXmLabel)

void WexWidXmForm::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmFormWidgetClass, aParent);
}

void WexWidXmLabel::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmLabelWidgetClass, aParent);
}
