#include "WexDescrXmBulletinBoard.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmBulletinBoard, WexDescrXmManager);

namespace {
const int NotSet = -99;
const WexWord DialogStyles[] = {{"XmDIALOG_SYSTEM_MODAL", 3},          {"XmDIALOG_PRIMARY_APPLICATION_MODAL", 1},
                                {"XmDIALOG_APPLICATION_MODAL", 1},     {"XmDIALOG_FULL_APPLICATION_MODAL", 2},
                                {"XmDIALOG_MODELESS", 0},              {"XmDIALOG_WORK_AREA", 0}};
const WexWordTable DialogStyleWords = WEX_WORD_TABLE(DialogStyles, NotSet, "Unknown value for dialog style.");
} // namespace

WexDescrXmBulletinBoard::WexDescrXmBulletinBoard() : TheDialogStyle(NotSet) {}

void WexDescrXmBulletinBoard::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmBulletinBoard");
  WexDescrXmManager::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheDialogStyle", TheDialogStyle);
  aDevice.EndClass();
}

bool WexDescrXmBulletinBoard::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"dialogStyle", &TheDialogStyle, &DialogStyleWords}};
  return WexReadIntKey(aStream, keys);
}

void WexDescrXmBulletinBoard::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmBulletinBoard", aParent, aOut);
}

void WexDescrXmBulletinBoard::FillResources(WexWidgetResources& aResources)
{
  if (TheDialogStyle != NotSet)
    aResources.Add(XmNdialogStyle, static_cast<unsigned char>(TheDialogStyle));
  aResources.Add(XmNautoUnmanage, False);
  WexDescrXmManager::FillResources(aResources);
}
