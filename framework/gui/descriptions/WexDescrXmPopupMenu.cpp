#include "WexDescrXmPopupMenu.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPopupMenu, WexDescrXmManager);

WexDescrXmPopupMenu::WexDescrXmPopupMenu() : TheOrientation(1) {}

void WexDescrXmPopupMenu::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmPopupMenu");
  WexDescrXmManager::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheOrientation", TheOrientation);
  aDevice.EndClass();
}

bool WexDescrXmPopupMenu::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"orientation", &TheOrientation, &WexOrientationVertical}};
  return WexReadIntKey(aStream, keys);
}

void WexDescrXmPopupMenu::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmPopupMenu", aParent, aOut, true);
}

void WexDescrXmPopupMenu::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmManager::FillResources(aResources);
  aResources.Add(XmNorientation, static_cast<unsigned char>(TheOrientation));
}
