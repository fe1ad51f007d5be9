// The description of the Motif popup menu, made only as a popup over the
// widget that asks for it (button 3 or the popup controller).
#ifndef WEXDESCRXMPOPUPMENU_H
#define WEXDESCRXMPOPUPMENU_H

#include "WexDescrFields.h"
#include "WexDescrXmManager.h"

class WexDescrXmPopupMenu : public WexDescrXmManager
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmPopupMenu);

public:
  void CreatePopup(WexHandle& aParent, WexHandle& aOut) override;

private:
  int TheOrientation;
};

ORK_DECLARE_HANDLE(WexDescrXmPopupMenu, WexDescrXmManagerOrkHandle);

#endif
