#include "WexDescrXmPrimitive.h"

#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexToolHost.h"
#include "WexWidgetResources.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexDescrXmPrimitive, WexDescrCore)

void WexAddColour(WexWidgetResources& aResources, const char* aResource, const OrkDString& aColour)
{
  if (!aColour.IsEmpty() && WexTools())
    aResources.Add(aResource, WexTools()->AllocColor(aColour));
}

void WexAddFontList(WexWidgetResources& aResources, const OrkDString& aAlias)
{
  if (aAlias.IsEmpty())
    return;
  void* fonts = WexSetupMgr ? WexSetupMgr->GetFont(aAlias) : nullptr;
  if (fonts)
    aResources.Add(XmNfontList, reinterpret_cast<XtArgVal>(fonts));
  else
    WexError("Cannot load font %s", static_cast<const char*>(aAlias));
}

// The highlight thickness came with the first version.
const WexFieldTable<WexDescrXmPrimitive>& WexDescrXmPrimitive::Fields()
{
  using D = WexDescrXmPrimitive;
  static const WexFieldTable<D> table{
    "WexDescrXmPrimitive", 1, nullptr, nullptr, false, nullptr,
    {
      WEX_FIELD(TheForeground).Key("foreground").Res(XmNforeground, WexAs::Colour),
      WEX_FIELD(TheShadowThickness).Default(2).Key("shadowThickness").Res(XmNshadowThickness, WexAs::Dimension),
      WEX_FIELD(TheHighlightThickness).Default(-1).Key("highlightThickness").Res(XmNhighlightThickness, WexAs::Dimension, WexWhen::NotNegative).Since(1),
    }};
  return table;
}

WexDescrXmPrimitive::WexDescrXmPrimitive()
{
  WexSetDefaults(*this, Fields());
}

void WexDescrXmPrimitive::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass(Fields().className);
  WexDescrCore::Attributes(aDevice);
  if (WexStoreFields(aDevice, *this, Fields()) < Fields().version)
    Update();
  aDevice.EndClass();
}

bool WexDescrXmPrimitive::ReadPrimitiveKey(QamLexStream& aStream)
{
  return WexReadFieldKey(aStream, *this, Fields()) || ReadOwnKey(aStream);
}

bool WexDescrXmPrimitive::ReadSource(QamLexStream& aStream)
{
  return ReadKindKeys(
    aStream, [this](QamLexStream& aIn) { return WexDescrCore::ReadSource(aIn); },
    [this](QamLexStream& aIn) { return ReadPrimitiveKey(aIn); });
}

void WexDescrXmPrimitive::FillResources(WexWidgetResources& aResources)
{
  WexDescrCore::FillResources(aResources);
  WexFillFieldResources(aResources, *this, Fields());
}
