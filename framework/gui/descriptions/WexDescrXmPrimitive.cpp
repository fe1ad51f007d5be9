#include "WexDescrXmPrimitive.h"

#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexToolHost.h"
#include "WexWidgetResources.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexDescrXmPrimitive, WexDescrCore)

namespace {
const short PrimitiveVersion = 1;
} // namespace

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

WexDescrXmPrimitive::WexDescrXmPrimitive() : TheShadowThickness(2), TheHighlightThickness(-1) {}

void WexDescrXmPrimitive::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmPrimitive");
  WexDescrCore::Attributes(aDevice);
  short version = PrimitiveVersion;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheForeground", TheForeground);
  aDevice.Attribute("TheShadowThickness", TheShadowThickness);
  if (version >= 1)
    aDevice.Attribute("TheHighlightThickness", TheHighlightThickness);
  if (version < PrimitiveVersion)
    Update();
  aDevice.EndClass();
}

bool WexDescrXmPrimitive::ReadPrimitiveKey(QamLexStream& aStream)
{
  if (IsKey(aStream, "foreground"))
    ReadString(aStream, TheForeground);
  else if (IsKey(aStream, "shadowThickness"))
    ReadInt(aStream, TheShadowThickness);
  else if (IsKey(aStream, "highlightThickness"))
    ReadInt(aStream, TheHighlightThickness);
  else
    return ReadOwnKey(aStream);
  return true;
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
  WexAddColour(aResources, XmNforeground, TheForeground);
  aResources.Add(XmNshadowThickness, static_cast<Dimension>(TheShadowThickness));
  if (TheHighlightThickness >= 0)
    aResources.Add(XmNhighlightThickness, static_cast<Dimension>(TheHighlightThickness));
}
