// The Motif standard dialogs, made only as popups inside a dialog shell of
// their own: the message box (a message, a symbol and up to three buttons)
// and the selection and file-selection boxes (a list, a text field and
// four buttons). Their views fill in the message, the title and the list.
#ifndef WEXWIDXMMESSAGEBOX_H
#define WEXWIDXMMESSAGEBOX_H

#include "WexCBDescr.h"
#include "WexWidXmManager.h"

#include <vector>

class WexCBArgs;

class WexWidXmMessageBox : public WexWidXmBulletinBoard
{
public:
  WEX_TYPE_NAMES(WexWidXmMessageBox, WexWidXmBulletinBoard)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  bool IsPopup() const override { return true; }
  void Popdown() override;

  void SetDialogTitle(const char* aText);
  // Unmapped while the text changes, so the box takes its new size at once.
  // The text is wrapped at its blanks into lines of Columns at most, so that
  // a long reason never makes a dialog wider than the screen.
  void SetMessage(const char* aText);
  static constexpr int Columns = 90;
  static OrkDString Wrapped(const char* aText);
  void SetOkCB(const WexCBDescr& aCallback) { TakeCallback(TheOkCB, aCallback); }
  void SetCancelCB(const WexCBDescr& aCallback) { TakeCallback(TheCancelCB, aCallback); }
  void SetHelpCB(const WexCBDescr& aCallback) { TakeCallback(TheHelpCB, aCallback); }
  void SetMessageUpdateCB(const WexCBDescr& aCallback);
  void SetTitleUpdateCB(const WexCBDescr& aCallback);
  void ShowOkButton(bool aShow) { ShowChild(XmDIALOG_OK_BUTTON, aShow); }
  void ShowCancelButton(bool aShow) { ShowChild(XmDIALOG_CANCEL_BUTTON, aShow); }
  void ShowHelpButton(bool aShow) { ShowChild(XmDIALOG_HELP_BUTTON, aShow); }
  void SetSymbolPixmap(const OrkDString& aIcon);

protected:
  // The window manager's close of the box's dialog shell answers as its
  // Cancel button does, or as its OK where Cancel has no callback (a
  // message with one answer): the dialog never just disappears while what
  // it belongs to waits for it.
  void AnswerWMClose();
  // The answer of the button of the reason, as if pressed.
  virtual void Pressed(int aReason);
  // Manages or unmanages the box's standard child.
  void ShowChild(unsigned char aChild, bool aShow);
  virtual Widget GetChild(unsigned char aChild);
  // A callback given to the view, or reported when the view takes none of
  // the kind; an empty one is ignored.
  void PassBoxCB(WexUpdateCB aKind, const WexCBDescr& aCallback);
  // The press: the callback with this widget as value handle 0; false when
  // none is resolved.
  bool Press(WexCBDescr& aCallback, WexCBArgs& aArgs);

  WexCBDescr TheOkCB;
  WexCBDescr TheCancelCB;
  WexCBDescr TheHelpCB;

private:
  static void ButtonCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  static void WMCloseCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
};

WEX_DECLARE_HANDLE(WexWidXmMessageBox, WexWidXmBulletinBoardWexHandle);

class WexWidXmSelectionBox : public WexWidXmMessageBox
{
public:
  WEX_TYPE_NAMES(WexWidXmSelectionBox, WexWidXmMessageBox)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;

  void SetApplyCB(const WexCBDescr& aCallback) { TakeCallback(TheApplyCB, aCallback); }
  void SetListUpdateCB(const WexCBDescr& aCallback);
  void ShowApplyButton(bool aShow) { ShowChild(XmDIALOG_APPLY_BUTTON, aShow); }
  // Ascending or not at all.
  void SetSort(bool aSort) { TheSort = aSort; }
  void SetItems(const OrkDStringOrkTmpArray& aTexts);
  const OrkDString& GetSelection() const { return TheSelection; }

protected:
  Widget GetChild(unsigned char aChild) override;
  // Adds the four button callbacks once the box exists.
  void AddButtons();

  // The selection is the text the box holds now.
  void Pressed(int aReason) override;

private:
  static void SelectionButtonCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  bool TakeTyped(int aReason);
  void Take(int aReason);
  void ClearTakenSelection(int aReason, WexCBArgs& aArgs);

  WexCBDescr TheApplyCB;
  bool TheSort = false;
  OrkDString TheSelection;
};

WEX_DECLARE_HANDLE(WexWidXmSelectionBox, WexWidXmMessageBoxWexHandle);

class WexWidXmFileSelectionBox : public WexWidXmSelectionBox
{
public:
  WEX_TYPE_NAMES(WexWidXmFileSelectionBox, WexWidXmSelectionBox)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
};

WEX_DECLARE_HANDLE(WexWidXmFileSelectionBox, WexWidXmSelectionBoxWexHandle);

#endif
