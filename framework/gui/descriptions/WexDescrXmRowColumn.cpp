#include "WexDescrXmRowColumn.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmRowColumn, WexDescrXmManager);

namespace {
const short RowColumnVersion = 1;
const int PackingNotSet = -9999;
const WexWord Types[] = {
  {"XmWORK_AREA", 0}, {"XmMENU_BAR", 1}, {"XmMENU_PULLDOWN", 2}, {"XmMENU_POPUP", 3}, {"XmMENU_OPTION", 4}};
const WexWord Packings[] = {{"XmPACK_TIGHT", 1}, {"XmPACK_COLUMN", 2}, {"XmPACK_NONE", 3}};
const WexWordTable TypeWords = WEX_WORD_TABLE(Types, 0, "Unknown value for rowColumnType.");
const WexWordTable PackingWords = WEX_WORD_TABLE(Packings, 3, "Unknown value for packing (see documentation).");
} // namespace

WexDescrXmRowColumn::WexDescrXmRowColumn()
  : TheOrientation(1), TheType(0), ThePacking(PackingNotSet), TheNumColumns(1), TheRadioAlwaysOne(true),
    TheRadioBehavior(false)
{
}

void WexDescrXmRowColumn::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmRowColumn");
  WexDescrXmManager::Attributes(aDevice);
  short version = RowColumnVersion;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheOrientation", TheOrientation);
  aDevice.Attribute("TheType", TheType);
  if (version >= 1) {
    aDevice.Attribute("ThePacking", ThePacking);
    aDevice.Attribute("TheNumColumns", TheNumColumns);
    aDevice.Attribute("TheRadioAlwaysOne", TheRadioAlwaysOne);
    aDevice.Attribute("TheRadioBehavior", TheRadioBehavior);
  }
  if (version < RowColumnVersion)
    Update();
  aDevice.EndClass();
}

bool WexDescrXmRowColumn::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"rowColumnType", &TheType, &TypeWords},
                            {"orientation", &TheOrientation, &WexOrientationVertical},
                            {"packing", &ThePacking, &PackingWords},
                            {"numColumns", &TheNumColumns, nullptr}};
  if (WexReadIntKey(aStream, keys))
    return true;
  if (IsKey(aStream, "radioAlwaysOne"))
    ReadBool(aStream, TheRadioAlwaysOne);
  else if (IsKey(aStream, "radioBehavior"))
    ReadBool(aStream, TheRadioBehavior);
  else
    return false;
  return true;
}

void WexDescrXmRowColumn::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmRowColumn", aParent, aOut);
}

void WexDescrXmRowColumn::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmManager::FillResources(aResources);
  aResources.Add(XmNrowColumnType, static_cast<unsigned char>(TheType));
  aResources.Add(XmNorientation, static_cast<unsigned char>(TheOrientation));
  if (ThePacking != PackingNotSet)
    aResources.Add(XmNpacking, static_cast<unsigned char>(ThePacking));
  aResources.Add(XmNnumColumns, static_cast<short>(TheNumColumns));
  aResources.Add(XmNradioAlwaysOne, TheRadioAlwaysOne);
  aResources.Add(XmNradioBehavior, TheRadioBehavior);
}
