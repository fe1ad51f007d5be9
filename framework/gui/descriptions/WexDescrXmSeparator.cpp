#include "WexDescrXmSeparator.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmSeparator, WexDescrXmPrimitive);

namespace {
const WexWord SeparatorTypes[] = {{"XmSINGLE_LINE", 1},        {"XmDOUBLE_LINE", 2},      {"XmSINGLE_DASHED_LINE", 3},
                                  {"XmDOUBLE_DASHED_LINE", 4}, {"XmSHADOW_ETCHED_IN", 5}, {"XmSHADOW_ETCHED_OUT", 6}};
const WexWordTable SeparatorTypeWords = WEX_WORD_TABLE(SeparatorTypes, 5, "Unknown value for separator type.");
} // namespace

WexDescrXmSeparator::WexDescrXmSeparator() : TheSeparatorType(5), TheOrientation(2), TheMargin(0) {}

void WexDescrXmSeparator::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmSeparator");
  WexDescrXmPrimitive::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheSeparatorType", TheSeparatorType);
  aDevice.Attribute("TheOrientation", TheOrientation);
  aDevice.Attribute("TheMargin", TheMargin);
  aDevice.EndClass();
}

bool WexDescrXmSeparator::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"margin", &TheMargin, nullptr},
                            {"orientation", &TheOrientation, &WexOrientationHorizontal},
                            {"separatorType", &TheSeparatorType, &SeparatorTypeWords}};
  return WexReadIntKey(aStream, keys);
}

void WexDescrXmSeparator::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmSeparator", aParent, aOut);
}

void WexDescrXmSeparator::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmPrimitive::FillResources(aResources);
  aResources.Add(XmNseparatorType, static_cast<unsigned char>(TheSeparatorType));
  aResources.Add(XmNorientation, static_cast<unsigned char>(TheOrientation));
  aResources.Add(XmNmargin, static_cast<Dimension>(TheMargin));
}
