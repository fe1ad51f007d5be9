// The description of the Motif pulldown menu: an ordinary child, found by
// name by the cascade button that opens it.
#ifndef WEXDESCRXMPULLDOWNMENU_H
#define WEXDESCRXMPULLDOWNMENU_H

#include "WexDescrXmManager.h"

class WexDescrXmPulldownMenu : public WexDescrXmManager
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmPulldownMenu();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  int TheOrientation;
  int TheTearOffFlag;
};

ORK_DECLARE_HANDLE(WexDescrXmPulldownMenu, WexDescrXmManagerOrkHandle);

#endif
