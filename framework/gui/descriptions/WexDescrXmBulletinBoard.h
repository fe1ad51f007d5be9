// The description of the Motif bulletin board: a manager whose children
// sit where their own geometry puts them; its dialog style decides how a
// dialog made of it blocks the other windows.
#ifndef WEXDESCRXMBULLETINBOARD_H
#define WEXDESCRXMBULLETINBOARD_H

#include "WexDescrXmManager.h"

class WexDescrXmBulletinBoard : public WexDescrXmManager
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmBulletinBoard();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  // Its own resources first, then the manager's.
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  int TheDialogStyle;
};

ORK_DECLARE_HANDLE(WexDescrXmBulletinBoard, WexDescrXmManagerOrkHandle);

#endif
