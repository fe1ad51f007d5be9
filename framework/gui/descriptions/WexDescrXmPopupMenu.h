// The description of the Motif popup menu, made only as a popup over the
// widget that asks for it (button 3 or the popup controller).
#ifndef WEXDESCRXMPOPUPMENU_H
#define WEXDESCRXMPOPUPMENU_H

#include "WexDescrXmManager.h"

class WexDescrXmPopupMenu : public WexDescrXmManager
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmPopupMenu();
  void Attributes(OrkSaveDevice& aDevice) override;
  void CreatePopup(WexHandle& aParent, WexHandle& aOut) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  int TheOrientation;
};

ORK_DECLARE_HANDLE(WexDescrXmPopupMenu, WexDescrXmManagerOrkHandle);

#endif
