#include "WexDescrXmCascadeButton.h"

#include "WexWidXmCascadeButton.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmCascadeButton, WexDescrXmLabel);

WEX_DESCR_FIELDS_DEFINE(WexDescrXmCascadeButton, WexDescrXmLabel)

WEX_FIELD_TABLE(WexDescrXmCascadeButton, 0, nullptr, nullptr, false, nullptr,
  {WEX_FIELD(TheSubMenu).IdentKey("subMenuId")})

void WexDescrXmCascadeButton::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmCascadeButton", aParent, aOut);
}

// The menu is looked up now: the parent created all its children before it
// initialises any, so a menu described after the button is found too.
bool WexDescrXmCascadeButton::InitWidget(WexHandle& aWidget)
{
  WexDescrXmLabel::InitWidget(aWidget);
  WexIfWidgetOf<WexWidXmCascadeButtonWexHandle>(aWidget, [this](auto& aButton) { aButton->SetSubMenu(TheSubMenu); });
  return true;
}
