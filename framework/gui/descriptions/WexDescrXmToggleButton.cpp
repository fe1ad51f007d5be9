#include "WexDescrXmToggleButton.h"

#include "WexWidXmToggleButton.h"
#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmToggleButton, WexDescrXmLabel);

WexDescrXmToggleButton::WexDescrXmToggleButton() : TheSpacing(-1), TheIndicatorSize(-1)
{
  SetDefView("WexViewXmToggleButton");
}

void WexDescrXmToggleButton::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmToggleButton");
  WexDescrXmLabel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheChangedCB", TheChangedCB);
  aDevice.Attribute("TheToggleUpdateCB", TheToggleUpdateCB);
  aDevice.Attribute("TheSelectColor", TheSelectColor);
  aDevice.Attribute("TheSpacing", TheSpacing);
  aDevice.Attribute("TheIndicatorSize", TheIndicatorSize);
  aDevice.EndClass();
}

bool WexDescrXmToggleButton::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"spacing", &TheSpacing, nullptr}, {"indicatorSize", &TheIndicatorSize, nullptr}};
  if (WexReadIntKey(aStream, keys))
    return true;
  if (IsKey(aStream, "ToggleChangedCB"))
    TheChangedCB.ReadSource(aStream);
  else if (IsKey(aStream, "ToggleUpdateCB"))
    TheToggleUpdateCB.ReadSource(aStream);
  else if (IsKey(aStream, "selectColor"))
    ReadString(aStream, TheSelectColor);
  else
    return WexDescrXmLabel::ReadOwnKey(aStream);
  return true;
}

void WexDescrXmToggleButton::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmToggleButton", aParent, aOut);
}

bool WexDescrXmToggleButton::InitWidget(WexHandle& aWidget)
{
  WexDescrXmLabel::InitWidget(aWidget);
  WexWidXmToggleButtonWexHandle toggle;
  toggle.AssignIfOfType(aWidget);
  if (toggle.IsNull())
    return true;
  toggle->SetChangedCB(TheChangedCB);
  toggle->SetToggleUpdateCB(TheToggleUpdateCB);
  return true;
}

void WexDescrXmToggleButton::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmLabel::FillResources(aResources);
  WexAddColour(aResources, XmNselectColor, TheSelectColor);
  if (TheIndicatorSize > 0)
    aResources.Add(XmNindicatorSize, static_cast<Dimension>(TheIndicatorSize));
  if (TheSpacing > 0)
    aResources.Add(XmNspacing, static_cast<Dimension>(TheSpacing));
}
