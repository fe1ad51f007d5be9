#include "WexDescrXmCascadeButton.h"

#include "WexWidXmCascadeButton.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmCascadeButton, WexDescrXmLabel);

void WexDescrXmCascadeButton::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmCascadeButton");
  WexDescrXmLabel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheSubMenu", TheSubMenu);
  aDevice.EndClass();
}

bool WexDescrXmCascadeButton::ReadOwnKey(QamLexStream& aStream)
{
  if (!IsKey(aStream, "subMenuId"))
    return WexDescrXmLabel::ReadOwnKey(aStream);
  ReadIdent(aStream, TheSubMenu);
  return true;
}

void WexDescrXmCascadeButton::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmCascadeButton", aParent, aOut);
}

// The menu is looked up now: the parent created all its children before it
// initialises any, so a menu described after the button is found too.
bool WexDescrXmCascadeButton::InitWidget(WexHandle& aWidget)
{
  WexDescrXmLabel::InitWidget(aWidget);
  WexWidXmCascadeButtonWexHandle button;
  button.AssignIfOfType(aWidget);
  if (!button.IsNull())
    button->SetSubMenu(TheSubMenu);
  return true;
}
