/*
 * Creates the Motif containers and menus behind the manager classes. The plain containers share
 * one macro and go through CreateWidget; the scrolled window and the menus call Motif's own
 * creation functions, then store the result with SetWidget before calling Initialize. The scrolled
 * window also adds its keyboard handling afterwards. A popup menu is made by InitiatePopup alone,
 * its Initiate only reporting an error.
 */
#include "WexWidXmManager.h"

#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexToolHost.h"

#include <Xm/BulletinB.h>
#include <Xm/Form.h>
#include <Xm/PanedW.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>

WEX_PROVIDER(WexWidXmBulletinBoard)
WEX_PROVIDER(WexWidXmForm)
WEX_PROVIDER(WexWidXmRowColumn)
WEX_PROVIDER(WexWidXmPanedWindow)
WEX_PROVIDER(WexWidXmScrolledWindow)
WEX_PROVIDER(WexWidXmPulldownMenu)
WEX_PROVIDER(WexWidXmPopupMenu)

void WexWidXmManager::SetForeground(const char* aColour)
{
  // The colour is allocated by the tool host, so without one the foreground stays as it is.
  if (WexTools())
    SetResource(XmNforeground, WexTools()->AllocColor(aColour));
}

#define WEX_XM_MANAGER_INITIATE(Class, WidgetClass)                                                \
  void Class::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) \
  {                                                                                                 \
    CreateWidget(aResources, aName, WidgetClass, aParent);                                          \
  }

WEX_XM_MANAGER_INITIATE(WexWidXmBulletinBoard, xmBulletinBoardWidgetClass)
WEX_XM_MANAGER_INITIATE(WexWidXmForm, xmFormWidgetClass)
WEX_XM_MANAGER_INITIATE(WexWidXmRowColumn, xmRowColumnWidgetClass)
WEX_XM_MANAGER_INITIATE(WexWidXmPanedWindow, xmPanedWindowWidgetClass)

namespace {
// Room left around a widget scrolled into view, so its frame shows.
const Dimension ScrolledMargin = 4;

// Motif calls this when the keyboard is about to move to a widget out of view; the destination
// comes in the call data.
void ScrollIntoViewCB(Widget aWindow, XtPointer, XtPointer aCall)
{
  auto* traversal = static_cast<XmTraverseObscuredCallbackStruct*>(aCall);
  XmScrollVisible(aWindow, traversal->traversal_destination, ScrolledMargin, ScrolledMargin);
}
} // namespace

void WexWidXmScrolledWindow::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  WexWidCoreWexHandle parent = aParent;
  Widget window = XmCreateScrolledWindow(parent->GetWidget(), const_cast<char*>(static_cast<const char*>(aName)),
                                         aResources.Args(), aResources.Count());
  SetWidget(window);
  Initialize(aName, aParent);
  // Initialize runs even without a window, but the callback and the scrollbar lookup below need a
  // real widget.
  if (!window)
    return;
  XtAddCallback(window, XmNtraverseObscuredCallback, ScrollIntoViewCB, nullptr);
  // Starting at null lets the loop skip a bar the window does not have.
  Widget bars[2] = {nullptr, nullptr};
  XtVaGetValues(window, XmNverticalScrollBar, &bars[0], XmNhorizontalScrollBar, &bars[1], nullptr);
  for (Widget bar : bars)
    if (bar)
      XtVaSetValues(bar, XmNtraversalOn, False, nullptr);
}

void WexWidXmPulldownMenu::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  WexWidCoreWexHandle parent = aParent;
  SetWidget(XmCreatePulldownMenu(parent->GetWidget(), const_cast<char*>(static_cast<const char*>(aName)),
                                 aResources.Args(), aResources.Count()));
  Initialize(aName, aParent);
}

void WexWidXmPopupMenu::Initiate(const OrkDString&, WexHandle&, WexWidgetResources&)
{
  WexError("WexWidXmPopupMenu::Initiate not implemented.");
}

void WexWidXmPopupMenu::InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  WexWidCoreWexHandle parent = aParent;
  // Motif names the menu's shell "popup_" plus the menu's name, so a menu "Edit" is looked up as
  // "popup_Edit". The lookup must come before XmCreatePopupMenu, or it could find the new shell
  // and destroy it.
  OrkDString shellName = OrkDString("popup_") + aName;
  Widget earlier = XtNameToWidget(parent->GetWidget(), shellName);
  if (earlier)
    XtDestroyWidget(earlier);
  SetWidget(XmCreatePopupMenu(parent->GetWidget(), const_cast<char*>(static_cast<const char*>(aName)),
                              aResources.Args(), aResources.Count()));
  Initialize(aName, aParent);
}
