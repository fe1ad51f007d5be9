// The description of the Motif label: a text or a picture, kept up to date
// by its view through the label and pixmap callbacks. The buttons are
// labels too.
#ifndef WEXDESCRXMLABEL_H
#define WEXDESCRXMLABEL_H

#include "WexDescrXmPrimitive.h"

class WexDescrXmLabel : public WexDescrXmPrimitive
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmLabel();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  OrkDString TheLabelText;
  OrkDString TheLabelPixmap;
  OrkDString TheLabelInsensPixmap;
  WexCBDescr TheUpdateCB;
  WexCBDescr ThePixmapCB;
  int TheAlignment;
  bool TheRecomputeSize;
  OrkDString TheFontList;
  OrkDString TheAccelerator;
  OrkDString TheAcceleratorText;
  char TheMnemonic;
};

ORK_DECLARE_HANDLE(WexDescrXmLabel, WexDescrXmPrimitiveOrkHandle);

#endif
