// The description of the Motif toggle button: a label with an on/off state
// that it reports through its changed callback and that its view takes
// from the toggle-update callback.
#ifndef WEXDESCRXMTOGGLEBUTTON_H
#define WEXDESCRXMTOGGLEBUTTON_H

#include "WexDescrFields.h"
#include "WexDescrXmLabel.h"

class WexDescrXmToggleButton : public WexDescrXmLabel
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmToggleButton);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

private:
  WexCBDescr TheChangedCB;
  WexCBDescr TheToggleUpdateCB;
  OrkDString TheSelectColor;
  int TheSpacing;
  int TheIndicatorSize;
};

ORK_DECLARE_HANDLE(WexDescrXmToggleButton, WexDescrXmLabelOrkHandle);

#endif
