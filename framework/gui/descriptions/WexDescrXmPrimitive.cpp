/*
 * Holds the settings common to the simple Motif widgets and two helpers that turn a colour name or
 * a font alias into a resource value. Both helpers add nothing to the resource list when they have
 * no value, so the widget then keeps its own default.
 */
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
  // The tool host allocates the pixel, so without one the colour is passed over silently.
  if (!aColour.IsEmpty() && WexTools())
    aResources.Add(aResource, WexTools()->AllocColor(aColour));
}

void WexAddFontList(WexWidgetResources& aResources, const OrkDString& aAlias)
{
  if (aAlias.IsEmpty())
    return;
  // A missing setup manager ends in the same error as an alias that does not load.
  void* fonts = WexSetupMgr ? WexSetupMgr->GetFont(aAlias) : nullptr;
  // Xt passes resource values as XtArgVal, hence the cast of the pointer.
  if (fonts)
    aResources.Add(XmNfontList, reinterpret_cast<XtArgVal>(fonts));
  else
    WexError("Cannot load font %s", static_cast<const char*>(aAlias));
}

// The highlight thickness came with the first version.
WEX_FIELD_TABLE(WexDescrXmPrimitive, 1, nullptr, nullptr, false, nullptr,
  {
    WEX_FIELD(TheForeground).Key("foreground").Res(XmNforeground, WexAs::Colour),
    WEX_FIELD(TheShadowThickness).Default(2).Key("shadowThickness").Res(XmNshadowThickness, WexAs::Dimension),
    WEX_FIELD(TheHighlightThickness).Default(-1).Key("highlightThickness").Res(XmNhighlightThickness, WexAs::Dimension, WexWhen::NotNegative).Since(1),
  })

WEX_DESCR_KIND_DEFINE(WexDescrXmPrimitive, WexDescrCore)
