#include "WexDialogKeeper.h"

#include "WexWidShell.h"

#include <Xm/BulletinB.h>
#include <Xm/Xm.h>

#include <X11/Shell.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
Widget TheAppShell = nullptr;
// The shell of the window last worked in, by its window: a window gone
// meanwhile is no longer found.
Window TheLastWorkedIn = None;
std::vector<Widget> TheShown;
XtEventDispatchProc ThePreviousButton = nullptr;
XtEventDispatchProc ThePreviousKey = nullptr;

// The window a widget is in; a menu's shell, which shows only while the
// menu is pulled down, counts as the window of the menu's button.
Widget ShellOf(Widget aWidget)
{
  while (aWidget && (!XtIsShell(aWidget) || XtIsOverrideShell(aWidget)))
    aWidget = XtParent(aWidget);
  return aWidget;
}

bool IsModal(Widget aShell)
{
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(aShell, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; i++) {
    if (!XmIsBulletinBoard(children[i]))
      continue;
    unsigned char style = XmDIALOG_MODELESS;
    XtVaGetValues(children[i], XmNdialogStyle, &style, nullptr);
    return style != XmDIALOG_MODELESS;
  }
  return false;
}

std::vector<Widget> ModalShown()
{
  std::vector<Widget> modal;
  for (Widget shell : TheShown)
    if (XtIsRealized(shell) && IsModal(shell))
      modal.push_back(shell);
  return modal;
}

void Forget(Widget aShell, XtPointer, XtPointer)
{
  TheShown.erase(std::remove(TheShown.begin(), TheShown.end(), aShell), TheShown.end());
}

// How far above and left of the pointer a dialog opens without a window
// manager.
const int PointerDistance = 20;

bool WindowManagerRuns(Widget aShell)
{
  Display* display = XtDisplay(aShell);
  std::string selection = "WM_S" + std::to_string(XScreenNumberOfScreen(XtScreen(aShell)));
  return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
}

// Each time the dialog shows: over the middle of its owner, or of the
// screen when it has none shown, whole on the screen. Without a window
// manager the keyboard follows the pointer, so the dialog opens under it
// instead, its corner a little above and left of it.
void Place(Widget aShell, XtPointer, XtPointer)
{
  // Realized now, the shell knows the size its contents ask for.
  if (!XtIsRealized(aShell))
    XtRealizeWidget(aShell);
  Display* display = XtDisplay(aShell);
  Screen* screen = XtScreen(aShell);
  Dimension dialogWidth = 0, dialogHeight = 0;
  XtVaGetValues(aShell, XmNwidth, &dialogWidth, XmNheight, &dialogHeight, nullptr);
  int x = 0, y = 0, width = WidthOfScreen(screen), height = HeightOfScreen(screen);
  Window root, child;
  if (!WindowManagerRuns(aShell)) {
    unsigned int mask;
    int pointerX = 0, pointerY = 0;
    XQueryPointer(display, RootWindowOfScreen(screen), &root, &child, &pointerX, &pointerY, &x, &y, &mask);
    x = pointerX - PointerDistance;
    y = pointerY - PointerDistance;
    width = dialogWidth;
    height = dialogHeight;
  } else if (Widget owner = WexDialogKeeper::OwnerOf(aShell)) {
    XWindowAttributes shown;
    if (XtIsRealized(owner) && XGetWindowAttributes(display, XtWindow(owner), &shown) &&
        shown.map_state == IsViewable) {
      XTranslateCoordinates(display, XtWindow(owner), RootWindowOfScreen(screen), 0, 0, &x, &y, &child);
      width = shown.width;
      height = shown.height;
    }
  }
  XtVaSetValues(aShell, XmNx, WexDialogPosition(x, width, dialogWidth, WidthOfScreen(screen)), XmNy,
                WexDialogPosition(y, height, dialogHeight, HeightOfScreen(screen)), nullptr);
}

void Remember(Widget aShell, XtPointer, XtPointer)
{
  Forget(aShell, nullptr, nullptr);
  TheShown.push_back(aShell);
}

// The window manager raises a window clicked into, also one a modal dialog
// blocks: the dialogs waiting for an answer go on top again, the newest
// last, and the newest takes the keyboard.
void RaiseModalOver(Widget aClicked)
{
  std::vector<Widget> modal = ModalShown();
  if (modal.empty() || std::find(modal.begin(), modal.end(), aClicked) != modal.end())
    return;
  for (Widget shell : modal)
    XRaiseWindow(XtDisplay(shell), XtWindow(shell));
  XSetInputFocus(XtDisplay(modal.back()), XtWindow(modal.back()), RevertToParent, CurrentTime);
}

Boolean Dispatch(XEvent* aEvent)
{
  Widget shell = ShellOf(XtWindowToWidget(aEvent->xany.display, aEvent->xany.window));
  if (shell && shell != TheAppShell)
    TheLastWorkedIn = XtWindow(shell);
  if (aEvent->type == ButtonPress) {
    RaiseModalOver(shell);
    return ThePreviousButton(aEvent);
  }
  return ThePreviousKey(aEvent);
}
} // namespace

void WexDialogKeeper::Install(Display* aDisplay, Widget aAppShell)
{
  TheAppShell = aAppShell;
  ThePreviousButton = XtSetEventDispatcher(aDisplay, ButtonPress, Dispatch);
  ThePreviousKey = XtSetEventDispatcher(aDisplay, KeyPress, Dispatch);
}

Widget WexDialogKeeper::OwnerOf(Widget aDialogShell)
{
  Widget owner = ShellOf(XtParent(aDialogShell));
  if (!owner || owner == TheAppShell)
    owner = TheLastWorkedIn == None ? nullptr : XtWindowToWidget(XtDisplay(aDialogShell), TheLastWorkedIn);
  return owner == aDialogShell ? nullptr : owner;
}

void WexDialogKeeper::WorkIn(Widget aWidget)
{
  Widget shell = ShellOf(aWidget);
  if (shell && shell != TheAppShell && XtIsRealized(shell))
    TheLastWorkedIn = XtWindow(shell);
}

void WexDialogKeeper::Adopt(Widget aDialogShell)
{
  if (!aDialogShell || !XtIsTransientShell(aDialogShell))
    return;
  if (Widget owner = OwnerOf(aDialogShell))
    XtVaSetValues(aDialogShell, XtNtransientFor, owner, nullptr);
  XtAddCallback(aDialogShell, XtNpopupCallback, Place, nullptr);
  XtAddCallback(aDialogShell, XtNpopupCallback, Remember, nullptr);
  XtAddCallback(aDialogShell, XtNpopdownCallback, Forget, nullptr);
  XtAddCallback(aDialogShell, XtNdestroyCallback, Forget, nullptr);
}

int WexDialogKeeper::NumberOfModalShown()
{
  return static_cast<int>(ModalShown().size());
}
