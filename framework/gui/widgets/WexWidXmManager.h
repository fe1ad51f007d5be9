// The Motif manager widgets: the containers of a tool window and its menus.
// They differ only in the Motif widget they make; the menus stay unmanaged
// when their tool is managed, because a cascade button or the popup
// controller shows them.
#ifndef WEXWIDXMMANAGER_H
#define WEXWIDXMMANAGER_H

#include "WexWidComposite.h"

class WexWidXmManager : public WexWidComposite
{
public:
  WEX_TYPE_NAMES(WexWidXmManager, WexWidComposite)
  void SetForeground(const char* aColour);
};

WEX_DECLARE_HANDLE(WexWidXmManager, WexWidCompositeWexHandle);

// A manager made by CreateWidget with its widget class.
#define WEX_XM_MANAGER(Class, Base)                                                          \
  class Class : public Base                                                                  \
  {                                                                                          \
  public:                                                                                    \
    WEX_TYPE_NAMES(Class, Base)                                                              \
    void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override; \
  };                                                                                         \
  WEX_DECLARE_HANDLE(Class, Base##WexHandle);

WEX_XM_MANAGER(WexWidXmBulletinBoard, WexWidXmManager)
WEX_XM_MANAGER(WexWidXmForm, WexWidXmBulletinBoard)
WEX_XM_MANAGER(WexWidXmRowColumn, WexWidXmManager)
WEX_XM_MANAGER(WexWidXmPanedWindow, WexWidXmManager)

// Always a new scrolled window, also when a child of the name exists. The
// keyboard goes past its scrollbars, and a widget it moves to (by Tab)
// that lies outside the window's view is scrolled into it, so that the
// keyboard reaches every row of a list of rows that scrolls.
WEX_XM_MANAGER(WexWidXmScrolledWindow, WexWidXmManager)

class WexWidXmPulldownMenu : public WexWidXmManager
{
public:
  WEX_TYPE_NAMES(WexWidXmPulldownMenu, WexWidXmManager)
  // Motif puts the menu into a menu shell of its own.
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void SetManaged(bool) override {}
};

WEX_DECLARE_HANDLE(WexWidXmPulldownMenu, WexWidXmManagerWexHandle);

class WexWidXmPopupMenu : public WexWidXmManager
{
public:
  WEX_TYPE_NAMES(WexWidXmPopupMenu, WexWidXmManager)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  // Replaces the menu shell of an earlier popup of the same name, so that
  // opening a menu again does not pile up menus.
  void InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  bool IsPopup() const override { return true; }
  void SetManaged(bool) override {}
};

WEX_DECLARE_HANDLE(WexWidXmPopupMenu, WexWidXmManagerWexHandle);

#endif
