// Pops up a popup menu at the pointer ("WexActivatePopup", bound to
// button 3 of a widget that names a popup menu) and opens popup dialogs by
// description name ("WexPopupDialog"). It holds one of each: opening a new
// one deletes the previous, so repeated clicks never pile up menus.
#ifndef WEXCNTRPOPUP_H
#define WEXCNTRPOPUP_H

#include "WexCntr.h"
#include "WexWidCore.h"

class WexCntrPopup : public WexCntr
{
public:
  WexCntrPopup();
  ~WexCntrPopup() override;
  WEX_TYPE_NAMES(WexCntrPopup, WexCntr)

  // Argument 0: the popup description; the menu shows only when the block
  // carries an event.
  void ActivatePopup(WexCBArgs& aArgs);
  // Argument 0: the dialog description; argument 1 (optional): the wrapper
  // class, which then fetches its own model.
  void PopupDialog(WexCBArgs& aArgs);

private:
  WexWidCoreWexHandle TheMenu;
  WexWidCoreWexHandle TheDialog;
};

WEX_DECLARE_HANDLE(WexCntrPopup, WexCntrWexHandle);

#endif
