// The description of the Motif cascade button: a label that opens the
// pulldown menu of its name among its siblings.
#ifndef WEXDESCRXMCASCADEBUTTON_H
#define WEXDESCRXMCASCADEBUTTON_H

#include "WexDescrXmLabel.h"

class WexDescrXmCascadeButton : public WexDescrXmLabel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  OrkDString TheSubMenu;
};

ORK_DECLARE_HANDLE(WexDescrXmCascadeButton, WexDescrXmLabelOrkHandle);

#endif
