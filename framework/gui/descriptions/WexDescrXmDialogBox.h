// What the descriptions of the Motif standard dialogs share: the OK,
// Cancel and Help buttons, each shown only when its label is given and
// calling back by name, and the title. Each dialog description stores
// these fields itself, in its own record order; this class stores nothing.
#ifndef WEXDESCRXMDIALOGBOX_H
#define WEXDESCRXMDIALOGBOX_H

#include "WexDescrXmBulletinBoard.h"
#include "WexWidXmMessageBox.h"

class WexDescrXmDialogBox : public WexDescrXmBulletinBoard
{
public:
  // Refused: the box exists only as a popup; the normal creation would
  // leave a widget object without a Motif widget.
  void Create(WexHandle& aParent, WexHandle& aOut) override;

protected:
  // The buttons' callbacks and visibility, and the title callback.
  void InitButtons(WexWidXmMessageBoxWexHandle aBox);

  WexCBDescr TheOkCB;
  WexCBDescr TheCancelCB;
  WexCBDescr TheHelpCB;
  WexCBDescr TheUpdateTitleCB;
  OrkDString TheOkLabel;
  OrkDString TheCancelLabel;
  OrkDString TheHelpLabel;
  OrkDString TheDialogTitle;
};

#endif
