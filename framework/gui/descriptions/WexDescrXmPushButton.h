// The description of the Motif push button: a label that runs its button
// callback when pressed.
#ifndef WEXDESCRXMPUSHBUTTON_H
#define WEXDESCRXMPUSHBUTTON_H

#include "WexDescrFields.h"
#include "WexDescrXmLabel.h"

class WexDescrXmPushButton : public WexDescrXmLabel
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmPushButton);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

private:
  WexCBDescr TheButtonCB;
};

ORK_DECLARE_HANDLE(WexDescrXmPushButton, WexDescrXmLabelOrkHandle);

#endif
