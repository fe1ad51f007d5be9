/*
 * Adds a button callback to the label description. Create makes only the widget; the callback
 * reaches it later, when the composite that owns the button calls InitWidget.
 */
#include "WexDescrXmPushButton.h"

#include "WexWidXmPushButton.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPushButton, WexDescrXmLabel);

WEX_DESCR_FIELDS_DEFINE(WexDescrXmPushButton, WexDescrXmLabel)

WEX_FIELD_TABLE(WexDescrXmPushButton, 0, "WexViewXmPushButton", nullptr, false, nullptr,
  {WEX_FIELD(TheButtonCB).Key("ButtonCB")})

void WexDescrXmPushButton::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmPushButton", aParent, aOut);
}

bool WexDescrXmPushButton::InitWidget(WexHandle& aWidget)
{
  // The label part is initialised first; its result is not used.
  WexDescrXmLabel::InitWidget(aWidget);
  WexIfWidgetOf<WexWidXmPushButtonWexHandle>(aWidget, [this](auto& aButton) { aButton->SetButtonCB(TheButtonCB); });
  return true;
}
