// The description of the Motif pulldown menu: an ordinary child, found by
// name by the cascade button that opens it.
#ifndef WEXDESCRXMPULLDOWNMENU_H
#define WEXDESCRXMPULLDOWNMENU_H

#include "WexDescrFields.h"
#include "WexDescrXmManager.h"

class WexDescrXmPulldownMenu : public WexDescrXmManager
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmPulldownMenu);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;

private:
  int TheOrientation;
  int TheTearOffFlag;
};

ORK_DECLARE_HANDLE(WexDescrXmPulldownMenu, WexDescrXmManagerOrkHandle);

#endif
