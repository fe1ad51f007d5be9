// The description of the Motif cascade button: a label that opens the
// pulldown menu of its name among its siblings.
#ifndef WEXDESCRXMCASCADEBUTTON_H
#define WEXDESCRXMCASCADEBUTTON_H

#include "WexDescrFields.h"
#include "WexDescrXmLabel.h"

class WexDescrXmCascadeButton : public WexDescrXmLabel
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmCascadeButton);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

private:
  OrkDString TheSubMenu;
};

ORK_DECLARE_HANDLE(WexDescrXmCascadeButton, WexDescrXmLabelOrkHandle);

#endif
