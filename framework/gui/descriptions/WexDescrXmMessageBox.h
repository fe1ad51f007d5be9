// The descriptions of the Motif standard dialogs: the message box, the
// selection box and the file-selection box. They work only as popups; the
// buttons shown are those whose label text is given.
#ifndef WEXDESCRXMMESSAGEBOX_H
#define WEXDESCRXMMESSAGEBOX_H

#include "WexDescrXmBulletinBoard.h"

class WexDescrXmMessageBox : public WexDescrXmBulletinBoard
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmMessageBox();
  void Attributes(OrkSaveDevice& aDevice) override;
  // Refused: the box exists only as a popup.
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void CreatePopup(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  WexCBDescr TheOkCB;
  WexCBDescr TheCancelCB;
  WexCBDescr TheHelpCB;
  WexCBDescr TheMessageUpdateCB;
  WexCBDescr TheUpdateTitleCB;
  OrkDString TheOkLabel;
  OrkDString TheCancelLabel;
  OrkDString TheHelpLabel;
  OrkDString TheMessageString;
  int TheDialogType;
  OrkDString TheDialogTitle;
  OrkDString TheSymbolPixmap;
};

ORK_DECLARE_HANDLE(WexDescrXmMessageBox, WexDescrXmBulletinBoardOrkHandle);

class WexDescrXmSelectionBox : public WexDescrXmBulletinBoard
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmSelectionBox();
  void Attributes(OrkSaveDevice& aDevice) override;
  // Refused: the box exists only as a popup.
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void CreatePopup(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;
  virtual const char* WidgetType() const { return "WexWidXmSelectionBox"; }

private:
  WexCBDescr TheOkCB;
  WexCBDescr TheCancelCB;
  WexCBDescr TheHelpCB;
  WexCBDescr TheApplyCB;
  WexCBDescr TheListUpdateCB;
  WexCBDescr TheUpdateTitleCB;
  OrkDString TheOkLabel;
  OrkDString TheCancelLabel;
  OrkDString TheHelpLabel;
  OrkDString TheApplyLabel;
  OrkDString TheListLabel;
  OrkDString TheSelectionLabel;
  OrkDString TheDialogTitle;
  int TheDialogType;
  int TheTextColumns;
  bool TheMustMatchFlag;
  bool TheListSort;
};

ORK_DECLARE_HANDLE(WexDescrXmSelectionBox, WexDescrXmBulletinBoardOrkHandle);

class WexDescrXmFileSelectionBox : public WexDescrXmSelectionBox
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmFileSelectionBox();
  void Attributes(OrkSaveDevice& aDevice) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;
  const char* WidgetType() const override { return "WexWidXmFileSelectionBox"; }

private:
  OrkDString TheDirectory;
  OrkDString TheDirListLabel;
  OrkDString TheFileListLabel;
  OrkDString TheFilterLabel;
  OrkDString ThePattern;
  int TheFileTypeMask;
};

ORK_DECLARE_HANDLE(WexDescrXmFileSelectionBox, WexDescrXmSelectionBoxOrkHandle);

#endif
