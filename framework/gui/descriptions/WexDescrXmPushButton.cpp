#include "WexDescrXmPushButton.h"

#include "WexWidXmPushButton.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPushButton, WexDescrXmLabel);

WexDescrXmPushButton::WexDescrXmPushButton()
{
  SetDefView("WexViewXmPushButton");
}

void WexDescrXmPushButton::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmPushButton");
  WexDescrXmLabel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheButtonCB", TheButtonCB);
  aDevice.EndClass();
}

bool WexDescrXmPushButton::ReadOwnKey(QamLexStream& aStream)
{
  if (!IsKey(aStream, "ButtonCB"))
    return WexDescrXmLabel::ReadOwnKey(aStream);
  TheButtonCB.ReadSource(aStream);
  return true;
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
