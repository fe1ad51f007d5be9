/*
 * Describes a popup menu whose only setting of its own is the orientation, vertical by default. It
 * overrides CreatePopup and not Create, and CreateManager fills the menu with its nested
 * descriptions.
 */
#include "WexDescrXmPopupMenu.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPopupMenu, WexDescrXmManager);

WEX_DESCR_FIELDS_DEFINE(WexDescrXmPopupMenu, WexDescrXmManager)

WEX_FIELD_TABLE(WexDescrXmPopupMenu, 0, nullptr, nullptr, false, nullptr,
  {WEX_FIELD(TheOrientation).Default(1).Key("orientation", &WexOrientationVertical).Res(XmNorientation, WexAs::UChar)})

void WexDescrXmPopupMenu::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmPopupMenu", aParent, aOut, true);
}
