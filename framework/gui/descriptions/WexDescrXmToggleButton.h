// The description of the Motif toggle button: a label with an on/off state
// that it reports through its changed callback and that its view takes
// from the toggle-update callback.
#ifndef WEXDESCRXMTOGGLEBUTTON_H
#define WEXDESCRXMTOGGLEBUTTON_H

#include "WexDescrXmLabel.h"

class WexDescrXmToggleButton : public WexDescrXmLabel
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmToggleButton();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  WexCBDescr TheChangedCB;
  WexCBDescr TheToggleUpdateCB;
  OrkDString TheSelectColor;
  int TheSpacing;
  int TheIndicatorSize;
};

ORK_DECLARE_HANDLE(WexDescrXmToggleButton, WexDescrXmLabelOrkHandle);

#endif
