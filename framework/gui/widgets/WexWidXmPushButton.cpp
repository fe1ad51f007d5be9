#include "WexWidXmPushButton.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexWidXmText.h"

#include <Xm/PushB.h>

WEX_PROVIDER(WexWidXmPushButton)

void WexWidXmPushButton::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmPushButtonWidgetClass, aParent);
  if (GetWidget())
    XtAddCallback(GetWidget(), XmNactivateCallback, ActivateCB, this);
}

void WexWidXmPushButton::ActivateCB(Widget, XtPointer aClient, XtPointer)
{
  static_cast<WexWidXmPushButton*>(aClient)->Activate();
}

void WexWidXmPushButton::SetButtonCB(const WexCBDescr& aCallback)
{
  TakeCallback(TheButtonCB, aCallback);
}

void WexWidXmPushButton::Activate()
{
  WexDeliverEditedTexts(*this);
  if (!TheButtonCB.IsResolved()) {
    WexError("No callback for XmPushButton %s...", static_cast<const char*>(Name()));
    return;
  }
  WexCBArgs args;
  WexHandle self;
  args.SetValue(This(self));
  TheButtonCB.FillArgs(args);
  TheButtonCB.GetCallback()->Call(args);
  ShowStatus(args);
}
