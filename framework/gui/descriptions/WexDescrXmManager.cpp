#include "WexDescrXmManager.h"

#include "WexDescrXmPrimitive.h"
#include "WexMonitor.h"
#include "WexWidgetResources.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexDescrXmManager, WexDescrComposite)

const WexFieldTable<WexDescrXmManager>& WexDescrXmManager::Fields()
{
  using D = WexDescrXmManager;
  static const WexFieldTable<D> table{
    "WexDescrXmManager", 0, nullptr, nullptr, false, nullptr,
    {
      WEX_FIELD(TheForeground).Key("foreground").Res(XmNforeground, WexAs::Colour),
      WEX_FIELD(TheShadowThickness).Default(3).Key("shadowThickness").Res(XmNshadowThickness, WexAs::Dimension),
    }};
  return table;
}

WexDescrXmManager::WexDescrXmManager()
{
  WexSetDefaults(*this, Fields());
}

void WexDescrXmManager::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass(Fields().className);
  WexDescrComposite::Attributes(aDevice);
  WexStoreFields(aDevice, *this, Fields());
  aDevice.EndClass();
}

bool WexDescrXmManager::ReadManagerKey(QamLexStream& aStream)
{
  return WexReadFieldKey(aStream, *this, Fields()) || ReadOwnKey(aStream);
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
  WexFillFieldResources(aResources, *this, Fields());
}

void WexDescrXmManager::CreateManager(const char* aWidgetType, WexHandle& aParent, WexHandle& aOut, bool aPopup)
{
  CreateOwnWidget(aWidgetType, aParent, aOut, aPopup);
  if (aOut.IsNull())
    return;
  InitWidget(aOut);
  CreateChildren(aOut);
}
