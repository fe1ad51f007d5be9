/*
 * Opens menus and dialogs from their description names, each on a wrapper created for it. The tool
 * host builds the widget from name, wrapper and caller, and the handle it returns is kept until
 * the next call of the same kind or the destructor deletes it. When the host cannot open the
 * widget, the new wrapper is deleted again.
 */
#include "WexCntrPopup.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexToolHost.h"
#include "WexWrpBase.h"

#include <Xm/RowColumn.h>

WEX_PROVIDER(WexCntrPopup)

WexCntrPopup::WexCntrPopup()
{
  WEX_CALLBACKS(WexCntrPopup, WEX_ON("WexActivatePopup", ActivatePopup), WEX_ON("WexPopupDialog", PopupDialog));
}

WexCntrPopup::~WexCntrPopup()
{
  TheMenu.Delete();
  TheDialog.Delete();
}

void WexCntrPopup::ActivatePopup(WexCBArgs& aArgs)
{
  // The old menu goes first, so it is gone even when this call then fails for want of a name.
  TheMenu.Delete();
  OrkDString name;
  if (!aArgs.GetArgs(0, name) || name.IsEmpty()) {
    WexError("WexCntrPopup::ActivatePopup no popup name given...");
    return;
  }
  WexHandle caller, opened;
  aArgs.GetValue(caller);
  WexWrpBaseWexHandle wrapper;
  wrapper.Create("WexWrp");
  if (!WexTools() || !WexTools()->OpenPopupWidget(name, wrapper, caller, opened)) {
    wrapper.Delete();
    return;
  }
  TheMenu.AssignIfOfType(opened);
  XEvent* event = aArgs.GetEvent();
  if (TheMenu.IsNull() || !event || !TheMenu->GetWidget())
    return;
  // The menu is placed before it is managed, because managing a Motif popup menu shows it.
  XmMenuPosition(TheMenu->GetWidget(), &event->xbutton);
  XtManageChild(TheMenu->GetWidget());
}

void WexCntrPopup::PopupDialog(WexCBArgs& aArgs)
{
  TheDialog.Delete();
  OrkDString name, type;
  if (!aArgs.GetArgs(0, name)) {
    WexError("WexPopupDialog: No dialog name given...");
    return;
  }
  // Without a second argument the dialog gets a plain WexWrp and no model of its own.
  bool ownModel = aArgs.GetArgs(1, type);
  if (!ownModel)
    type = "WexWrp";
  WexWrpBaseWexHandle wrapper;
  if (!WexCreateWrapper(type, wrapper))
    return;
  if (ownModel)
    wrapper->AttachOwnModel();
  WexHandle caller, opened;
  aArgs.GetValue(caller);
  if (WexTools() && WexTools()->OpenPopupWidget(name, wrapper, caller, opened))
    TheDialog.AssignIfOfType(opened);
  else
    wrapper.Delete();
}
