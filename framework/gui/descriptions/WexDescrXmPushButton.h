// The description of the Motif push button: a label that runs its button
// callback when pressed.
#ifndef WEXDESCRXMPUSHBUTTON_H
#define WEXDESCRXMPUSHBUTTON_H

#include "WexDescrXmLabel.h"

class WexDescrXmPushButton : public WexDescrXmLabel
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmPushButton();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  WexCBDescr TheButtonCB;
};

ORK_DECLARE_HANDLE(WexDescrXmPushButton, WexDescrXmLabelOrkHandle);

#endif
