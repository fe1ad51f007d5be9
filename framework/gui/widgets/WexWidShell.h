// The shells at the root of every tool window, popup dialog and menu: the
// common shell (title and size limits), the tool window's top-level shell,
// the transient popup, the Motif dialog shell and the Motif menu shell.
#ifndef WEXWIDSHELL_H
#define WEXWIDSHELL_H

#include "WexCBDescr.h"
#include "WexWidComposite.h"

class WexWidShell : public WexWidComposite
{
public:
  WEX_TYPE_NAMES(WexWidShell, WexWidComposite)

  void SetTitle(const OrkDString& aTitle);
  // The shell's view asks this callback for the title at view updates.
  void SetTitleUpdateCB(const WexCBDescr& aCallback);
  void SetMinWidth(int aValue);
  void SetMinHeight(int aValue);
  void SetMaxWidth(int aValue);
  void SetMaxHeight(int aValue);
};

WEX_DECLARE_HANDLE(WexWidShell, WexWidCompositeWexHandle);

class WexWidTopLevel : public WexWidShell
{
public:
  WEX_TYPE_NAMES(WexWidTopLevel, WexWidShell)

  // A top-level shell of its own on the display; the parent is not used.
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  // Opened from another window of the program (the one of the last event
  // handled), it is placed near it.
  void Realize() override;
  // A top-level shell is never managed.
  void SetManaged(bool) override {}
  void SetIconPixmap(const OrkDString& aIconName);
  // The window manager's close request runs this callback, resolved now.
  void SetWMCloseCB(const WexCBDescr& aCallback);
  void WMClose();

private:
  WexCBDescr TheCloseCB;
};

WEX_DECLARE_HANDLE(WexWidTopLevel, WexWidShellWexHandle);

class WexWidTransient : public WexWidShell
{
public:
  WEX_TYPE_NAMES(WexWidTransient, WexWidShell)

  // A transient popup shell, placed over its window as it shows.
  void InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void Map() override;
  bool IsPopup() const override { return true; }
};

WEX_DECLARE_HANDLE(WexWidTransient, WexWidShellWexHandle);

class WexWidXmDialogShell : public WexWidTransient
{
public:
  WEX_TYPE_NAMES(WexWidXmDialogShell, WexWidTransient)

  void InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void Map() override { WexWidCore::Map(); }
  void SetManaged(bool) override {}
  bool IsPopup() const override { return true; }

private:
  // The window manager's close presses the dialog's button named "cancel",
  // as a person would: the dialog goes as its Cancel takes it away, never
  // hidden while it lives on. A dialog without one is popped down.
  static void WMCloseCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
};

WEX_DECLARE_HANDLE(WexWidXmDialogShell, WexWidTransientWexHandle);

class WexWidXmMenuShell : public WexWidShell
{
public:
  WEX_TYPE_NAMES(WexWidXmMenuShell, WexWidShell)

  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  bool IsPopup() const override { return ThePopup; }
  void SetManaged(bool) override {}

private:
  bool ThePopup = true;
};

WEX_DECLARE_HANDLE(WexWidXmMenuShell, WexWidShellWexHandle);

// The window manager's close request (WM_DELETE_WINDOW) of the shell runs
// the answer, and never unmaps or destroys the shell by itself.
void WexAnswerWMClose(Widget aShell, XtCallbackProc aAnswer, XtPointer aClient);

// How far below and right of its opener a window opens.
const int WexOpenedOffset = 40;
// One coordinate of a window of aSize opened from a window at aOpener: the
// opener's plus the offset, moved back so that the window ends on a screen
// of aScreen, but never before 0.
int WexOpenedPosition(int aOpener, int aSize, int aScreen);
// One coordinate of a dialog of aSize over the middle of a window at aOwner
// of aOwnerSize (from the window's start where the middle would leave the
// screen before it), kept on the screen in the same way.
int WexDialogPosition(int aOwner, int aOwnerSize, int aSize, int aScreen);

#endif
