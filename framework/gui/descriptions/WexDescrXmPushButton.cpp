#include "WexDescrXmPushButton.h"

#include "WexWidXmPushButton.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPushButton, WexDescrXmLabel);

WEX_DESCR_FIELDS_DEFINE(WexDescrXmPushButton, WexDescrXmLabel)

const WexFieldTable<WexDescrXmPushButton>& WexDescrXmPushButton::Fields()
{
  using D = WexDescrXmPushButton;
  static const WexFieldTable<D> table{
    "WexDescrXmPushButton", 0, "WexViewXmPushButton", nullptr, false, nullptr,
    {WEX_FIELD(TheButtonCB).Key("ButtonCB")}};
  return table;
}

void WexDescrXmPushButton::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmPushButton", aParent, aOut);
}

bool WexDescrXmPushButton::InitWidget(WexHandle& aWidget)
{
  WexDescrXmLabel::InitWidget(aWidget);
  WexWidXmPushButtonWexHandle button;
  button.AssignIfOfType(aWidget);
  if (!button.IsNull())
    button->SetButtonCB(TheButtonCB);
  return true;
}
