/*
 * Carries a state change from Motif to the program's changed callback. Initiate registers the
 * static ValueChangedCB with this object as client data, which leads back to ValueChanged on the
 * same object. The changed callback must be resolved by then, or the change is only logged as an
 * error.
 */
#include "WexWidXmToggleButton.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexViewBase.h"
#include "WexWidXmText.h"

#include <Xm/ToggleB.h>

WEX_PROVIDER(WexWidXmToggleButton)

void WexWidXmToggleButton::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmToggleButtonWidgetClass, aParent);
  if (GetWidget())
    XtAddCallback(GetWidget(), XmNvalueChangedCallback, ValueChangedCB, this);
}

void WexWidXmToggleButton::ValueChangedCB(Widget, XtPointer aClient, XtPointer)
{
  static_cast<WexWidXmToggleButton*>(aClient)->ValueChanged();
}

void WexWidXmToggleButton::SetChangedCB(const WexCBDescr& aCallback)
{
  TakeCallback(TheChangedCB, aCallback);
}

void WexWidXmToggleButton::SetToggleUpdateCB(const WexCBDescr& aCallback)
{
  if (!aCallback.IsEmpty())
    PassLabelCB(WexUpdateCB::Toggle, aCallback);
}

void WexWidXmToggleButton::SetState(bool aSet)
{
  // The False keeps Motif from calling the value-changed callbacks, so a state set by the program
  // does not come back through ValueChanged.
  XmToggleButtonSetState(RequireWidget(), aSet, False);
}

void WexWidXmToggleButton::ValueChanged()
{
  // Comes before the callback, so that what it does sees the texts as edited.
  WexDeliverEditedTexts(*this);
  if (!TheChangedCB.IsResolved()) {
    WexError("No value changed callback for XmToggleButton %s...", static_cast<const char*>(Name()));
    return;
  }
  WexCBArgs args;
  WexHandle self;
  args.SetValue(This(self));
  args.SetBoolValue(XmToggleButtonGetState(RequireWidget()));
  TheChangedCB.FillArgs(args);
  TheChangedCB.GetCallback()->Call(args);
  ShowStatus(args);
}
