// The description of the Motif label: a text or a picture, kept up to date
// by its view through the label and pixmap callbacks. The buttons are
// labels too.
#ifndef WEXDESCRXMLABEL_H
#define WEXDESCRXMLABEL_H

#include "WexDescrFields.h"
#include "WexDescrXmPrimitive.h"

class WexDescrXmLabel : public WexDescrXmPrimitive
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmLabel);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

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
