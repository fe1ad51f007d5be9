#include "WexWidXmPushButton.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexWidXmText.h"

#include <Xm/PushB.h>
#include <Xm/RowColumn.h>

WEX_PROVIDER(WexWidXmPushButton)

namespace {
bool IsInMenu(Widget aButton)
{
  Widget parent = XtParent(aButton);
  unsigned char type = XmWORK_AREA;
  if (parent && XmIsRowColumn(parent))
    XtVaGetValues(parent, XmNrowColumnType, &type, nullptr);
  return type != XmWORK_AREA;
}
} // namespace

// Return (and Enter) on a button that has the keyboard presses it, as the
// space bar does; Motif would hand it to a default button of the window,
// which most windows have none of. A menu's buttons keep the menu's keys.
void WexWidXmPushButton::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmPushButtonWidgetClass, aParent);
  Widget button = GetWidget();
  if (!button)
    return;
  XtAddCallback(button, XmNactivateCallback, ActivateCB, this);
  static XtTranslations pressedByReturn = XtParseTranslationTable("~s ~m ~a <Key>Return: ArmAndActivate()\n<Key>osfActivate: ArmAndActivate()");
  if (!IsInMenu(button))
    XtOverrideTranslations(button, pressedByReturn);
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
