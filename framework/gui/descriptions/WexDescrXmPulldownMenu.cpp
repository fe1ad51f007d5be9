#include "WexDescrXmPulldownMenu.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPulldownMenu, WexDescrXmManager);

namespace {
const WexWord TearOffs[] = {{"XmTEAR_OFF_ENABLED", 0}, {"XmTEAR_OFF_DISABLED", 1}};
const WexWordTable TearOffWords = WEX_WORD_TABLE(TearOffs, 1, "Unknown value for tear off model.");
} // namespace

WexDescrXmPulldownMenu::WexDescrXmPulldownMenu() : TheOrientation(1), TheTearOffFlag(1) {}

void WexDescrXmPulldownMenu::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmPulldownMenu");
  WexDescrXmManager::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheOrientation", TheOrientation);
  aDevice.Attribute("TheTearOffFlag", TheTearOffFlag);
  aDevice.EndClass();
}

bool WexDescrXmPulldownMenu::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"orientation", &TheOrientation, &WexOrientationVertical},
                            {"tearOffModel", &TheTearOffFlag, &TearOffWords}};
  return WexReadIntKey(aStream, keys);
}

void WexDescrXmPulldownMenu::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmPulldownMenu", aParent, aOut);
}

void WexDescrXmPulldownMenu::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmManager::FillResources(aResources);
  aResources.Add(XmNorientation, static_cast<unsigned char>(TheOrientation));
  aResources.Add(XmNtearOffModel, static_cast<unsigned char>(TheTearOffFlag));
}
