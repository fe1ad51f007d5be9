// The descriptions of the Motif standard dialogs: the message box, the
// selection box and the file-selection box. They work only as popups; the
// buttons shown are those whose label text is given.
#ifndef WEXDESCRXMMESSAGEBOX_H
#define WEXDESCRXMMESSAGEBOX_H

#include "WexDescrFields.h"
#include "WexDescrXmDialogBox.h"

// A message with its symbol and buttons. The button callbacks, their labels and the title are
// members of the base but are stored by this class's own table.
class WexDescrXmMessageBox : public WexDescrXmDialogBox
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmMessageBox);

public:
  void CreatePopup(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

private:
  WexCBDescr TheMessageUpdateCB;
  OrkDString TheMessageString;
  // A Motif number from 1 to 6, written as a word such as XmDIALOG_ERROR in the source.
  int TheDialogType;
  // May be empty, in which case no symbol is set.
  OrkDString TheSymbolPixmap;
};

ORK_DECLARE_HANDLE(WexDescrXmMessageBox, WexDescrXmBulletinBoardOrkHandle);

class WexDescrXmSelectionBox : public WexDescrXmDialogBox
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmSelectionBox);

public:
  void CreatePopup(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

protected:
  // The widget class that CreatePopup makes; a derived description overrides this instead of
  // CreatePopup.
  virtual const char* WidgetType() const { return "WexWidXmSelectionBox"; }

private:
  WexCBDescr TheApplyCB;
  WexCBDescr TheListUpdateCB;
  // Empty means that the Apply button is hidden.
  OrkDString TheApplyLabel;
  OrkDString TheListLabel;
  OrkDString TheSelectionLabel;
  int TheDialogType;
  int TheTextColumns;
  bool TheMustMatchFlag;
  // Passed to the widget object, not to Motif as a resource.
  bool TheListSort;
};

ORK_DECLARE_HANDLE(WexDescrXmSelectionBox, WexDescrXmBulletinBoardOrkHandle);

// Takes callbacks, labels and initialisation from the selection box and adds the directory, the
// filter and the file type.
class WexDescrXmFileSelectionBox : public WexDescrXmSelectionBox
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmFileSelectionBox);

protected:
  const char* WidgetType() const override { return "WexWidXmFileSelectionBox"; }

private:
  OrkDString TheDirectory;
  OrkDString TheDirListLabel;
  OrkDString TheFileListLabel;
  OrkDString TheFilterLabel;
  OrkDString ThePattern;
  // A bit mask: 1 directories, 2 regular files, 3 both.
  int TheFileTypeMask;
};

ORK_DECLARE_HANDLE(WexDescrXmFileSelectionBox, WexDescrXmSelectionBoxOrkHandle);

#endif
