// The description of the Motif bulletin board: a manager whose children
// sit where their own geometry puts them; its dialog style decides how a
// dialog made of it blocks the other windows.
#ifndef WEXDESCRXMBULLETINBOARD_H
#define WEXDESCRXMBULLETINBOARD_H

#include "WexDescrFields.h"
#include "WexDescrXmManager.h"

class WexDescrXmBulletinBoard : public WexDescrXmManager
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmBulletinBoard);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;

private:
  int TheDialogStyle;
};

ORK_DECLARE_HANDLE(WexDescrXmBulletinBoard, WexDescrXmManagerOrkHandle);

#endif
