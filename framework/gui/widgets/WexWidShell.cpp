#include "WexWidShell.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexDialogKeeper.h"
#include "WexMonitor.h"
#include "WexPixmap.h"
#include "WexProvider.h"
#include "WexToolHost.h"
#include "WexViewBase.h"
#include "WexWidXmText.h"

#include "OrkAssert.h"

#include <X11/Shell.h>
#include <X11/Xmu/Editres.h>
#include <Xm/DialogS.h>
#include <Xm/MenuShell.h>
#include <Xm/MwmUtil.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>

WEX_PROVIDER(WexWidShell)
WEX_PROVIDER(WexWidTopLevel)
WEX_PROVIDER(WexWidTransient)
WEX_PROVIDER(WexWidXmDialogShell)
WEX_PROVIDER(WexWidXmMenuShell)

void WexWidShell::SetTitle(const OrkDString& aTitle)
{
  SetResource(XmNtitle, reinterpret_cast<XtArgVal>(static_cast<const char*>(aTitle)));
}

void WexWidShell::SetTitleUpdateCB(const WexCBDescr& aCallback)
{
  PassUpdateCB(WexUpdateCB::Title, aCallback);
}

void WexWidShell::SetMinWidth(int aValue)
{
  SetResource(XmNminWidth, aValue);
}

void WexWidShell::SetMinHeight(int aValue)
{
  SetResource(XmNminHeight, aValue);
}

void WexWidShell::SetMaxWidth(int aValue)
{
  SetResource(XmNmaxWidth, aValue);
}

void WexWidShell::SetMaxHeight(int aValue)
{
  SetResource(XmNmaxHeight, aValue);
}

void WexAnswerWMClose(Widget aShell, XtCallbackProc aAnswer, XtPointer aClient)
{
  XtVaSetValues(aShell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  Atom deleteWindow = XmInternAtom(XtDisplay(aShell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(aShell, deleteWindow, aAnswer, aClient);
}

namespace {
void WMCloseCB(Widget, XtPointer aClient, XtPointer)
{
  static_cast<WexWidTopLevel*>(aClient)->WMClose();
}
} // namespace

void WexWidTopLevel::Initiate(const OrkDString& aName, WexHandle&, WexWidgetResources& aResources)
{
  Widget shell = XtAppCreateShell(nullptr, aName, topLevelShellWidgetClass, WexTools()->GetDisplay(),
                                  aResources.Args(), aResources.Count());
  SetWidget(shell);
  RememberWidget(aName);
  // The close callback decides.
  WexAnswerWMClose(shell, WMCloseCB, this);
  XtAddEventHandler(shell, 0, True, _XEditResCheckMessages, nullptr);
}

namespace {
// The top-level window of the program that a person just used: the one of
// the last event handled (the button, menu item or key that opens a new
// window; a menu or dialog counts as the window it belongs to). Null when
// that event was on no window of this program.
Widget OpenerTopLevel(Display* aDisplay)
{
  XEvent* event = XtLastEventProcessed(aDisplay);
  if (!event)
    return nullptr;
  Widget widget = XtWindowToWidget(aDisplay, event->xany.window);
  while (widget && !XtIsTopLevelShell(widget))
    widget = XtParent(widget);
  return widget && XtIsRealized(widget) ? widget : nullptr;
}
} // namespace

namespace {
int KeptOnScreen(int aPosition, int aSize, int aScreen)
{
  if (aPosition + aSize > aScreen)
    aPosition = aScreen - aSize;
  return aPosition < 0 ? 0 : aPosition;
}
} // namespace

int WexOpenedPosition(int aOpener, int aSize, int aScreen)
{
  return KeptOnScreen(aOpener + WexOpenedOffset, aSize, aScreen);
}

int WexDialogPosition(int aOwner, int aOwnerSize, int aSize, int aScreen)
{
  // Centred over a window near the screen's edge, a dialog larger than the
  // window would be pushed back to the screen's corner, off the window: it
  // begins where the window does instead.
  int centred = aOwner + (aOwnerSize - aSize) / 2;
  return KeptOnScreen(centred < 0 ? aOwner : centred, aSize, aScreen);
}

// A window opened from another opens a little below and right of it, whole
// on the screen where it fits; the first window is left to the window
// manager.
void WexWidTopLevel::Realize()
{
  Widget shell = RequireWidget();
  Display* display = XtDisplay(shell);
  if (Widget opener = OpenerTopLevel(display)) {
    Screen* screen = XtScreen(shell);
    Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(display, XtWindow(opener), RootWindowOfScreen(screen), 0, 0, &x, &y, &child);
    Dimension width = 0, height = 0;
    XtVaGetValues(shell, XmNwidth, &width, XmNheight, &height, nullptr);
    SetResource(XmNx, WexOpenedPosition(x, width, WidthOfScreen(screen)));
    SetResource(XmNy, WexOpenedPosition(y, height, HeightOfScreen(screen)));
  }
  XtRealizeWidget(shell);
}

void WexWidTopLevel::SetIconPixmap(const OrkDString& aIconName)
{
  WexHandle self;
  Pixmap pixmap = WexPixmap::Get(This(self), aIconName);
  if (pixmap)
    SetResource(XmNiconPixmap, pixmap);
  else
    WexError("Not able to load icon pixmap %s.", static_cast<const char*>(aIconName));
}

void WexWidTopLevel::SetWMCloseCB(const WexCBDescr& aCallback)
{
  TheCloseCB.Copy(aCallback);
  TheCloseCB.SetCallback(LookupCallback(TheCloseCB.GetName()));
}

// The window manager's close takes no focus from the text being edited: it
// hands its text over first, as a button of the window does.
void WexWidTopLevel::WMClose()
{
  if (!TheCloseCB.IsResolved())
    return;
  WexDeliverEditedTexts(*this);
  WexCBArgs args;
  WexHandle self;
  args.SetValue(This(self));
  TheCloseCB.FillArgs(args);
  TheCloseCB.GetCallback()->Call(args);
  ShowStatus(args);
}

void WexWidTransient::InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreatePopupShell(aResources, aName, transientShellWidgetClass, aParent);
  WexDialogKeeper::Adopt(GetWidget());
}

void WexWidTransient::Map()
{
  XtPopup(RequireWidget(), XtGrabNone);
}

void WexWidXmDialogShell::InitiatePopup(const OrkDString& aName, WexHandle& aParent,
                                        WexWidgetResources& aResources)
{
  OrkAssertText(!aParent.IsNull(), "!aParent.IsNull( )");
  WexWidCoreWexHandle parent = aParent;
  SetWidget(XmCreateDialogShell(parent->GetWidget(), const_cast<char*>(static_cast<const char*>(aName)),
                                aResources.Args(), aResources.Count()));
  // Resize, move, minimize and maximize, but no close: a dialog ends
  // through its own buttons, also where a window manager offers a close.
  SetResource(XmNmwmFunctions, MWM_FUNC_RESIZE | MWM_FUNC_MOVE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE);
  WexAnswerWMClose(GetWidget(), WMCloseCB, this);
  WexDialogKeeper::Adopt(GetWidget());
  Initialize(aName, aParent);
}

// The press may delete this shell's object: nothing of it is used after.
void WexWidXmDialogShell::WMCloseCB(Widget aShell, XtPointer, XtPointer aCall)
{
  Widget cancel = XtNameToWidget(aShell, "*cancel");
  if (!cancel || !XmIsPushButton(cancel) || !XtIsManaged(cancel) || !XtIsSensitive(cancel)) {
    XtPopdown(aShell);
    return;
  }
  XmPushButtonCallbackStruct press = {};
  press.reason = XmCR_ACTIVATE;
  press.event = static_cast<XmAnyCallbackStruct*>(aCall)->event;
  press.click_count = 1;
  XtCallCallbacks(cancel, XmNactivateCallback, &press);
}

void WexWidXmMenuShell::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmMenuShellWidgetClass, aParent);
  ThePopup = false;
}

void WexWidXmMenuShell::InitiatePopup(const OrkDString& aName, WexHandle& aParent,
                                      WexWidgetResources& aResources)
{
  CreatePopupShell(aResources, aName, xmMenuShellWidgetClass, aParent);
}
