// The description of the Motif form: a bulletin board whose children are
// placed by their form attachments.
#ifndef WEXDESCRXMFORM_H
#define WEXDESCRXMFORM_H

#include "WexDescrXmBulletinBoard.h"

class WexDescrXmForm : public WexDescrXmBulletinBoard
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
};

ORK_DECLARE_HANDLE(WexDescrXmForm, WexDescrXmBulletinBoardOrkHandle);

#endif
