#include "WexDescrXmManager.h"

#include "WexDescrXmPrimitive.h"
#include "WexMonitor.h"
#include "WexWidgetResources.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexDescrXmManager, WexDescrComposite)

WexDescrXmManager::WexDescrXmManager() : TheShadowThickness(3) {}

void WexDescrXmManager::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmManager");
  WexDescrComposite::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheForeground", TheForeground);
  aDevice.Attribute("TheShadowThickness", TheShadowThickness);
  aDevice.EndClass();
}

bool WexDescrXmManager::ReadManagerKey(QamLexStream& aStream)
{
  if (IsKey(aStream, "foreground"))
    ReadString(aStream, TheForeground);
  else if (IsKey(aStream, "shadowThickness"))
    ReadInt(aStream, TheShadowThickness);
  else
    return ReadOwnKey(aStream);
  return true;
}

bool WexDescrXmManager::ReadSource(QamLexStream& aStream)
{
  return ReadKindKeys(
    aStream, [this](QamLexStream& aIn) { return WexDescrComposite::ReadSource(aIn); },
    [this](QamLexStream& aIn) { return ReadManagerKey(aIn); });
}

void WexDescrXmManager::FillResources(WexWidgetResources& aResources)
{
  WexDescrComposite::FillResources(aResources);
  WexAddColour(aResources, XmNforeground, TheForeground);
  aResources.Add(XmNshadowThickness, static_cast<Dimension>(TheShadowThickness));
}

void WexDescrXmManager::CreateManager(const char* aWidgetType, WexHandle& aParent, WexHandle& aOut, bool aPopup)
{
  CreateOwnWidget(aWidgetType, aParent, aOut, aPopup);
  if (aOut.IsNull())
    return;
  InitWidget(aOut);
  CreateChildren(aOut);
}
