#include "WexDescrXmPanedWindow.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPanedWindow, WexDescrXmManager);
ORK_STORED_CLASS(WexDescrXmScrolledWindow, WexDescrXmManager);

namespace {
const WexWord DisplayPolicies[] = {{"XmSTATIC", 0}, {"XmAS_NEEDED", 1}};
const WexWord Placements[] = {{"XmTOP_LEFT", 3}, {"XmBOTTOM_LEFT", 2}, {"XmTOP_RIGHT", 1}, {"XmBOTTOM_RIGHT", 0}};
const WexWord ScrollingPolicies[] = {{"XmAUTOMATIC", 0}, {"XmAPPLICATION_DEFINED", 1}};
const WexWord VisualPolicies[] = {{"XmVARIABLE", 0}, {"XmSTATIC", 0}, {"XmCONSTANT", 1}};
const WexWordTable DisplayPolicyWords =
  WEX_WORD_TABLE(DisplayPolicies, 0, "Unknown value for scrollbar display policy.");
const WexWordTable PlacementWords = WEX_WORD_TABLE(Placements, 1, "Unknown value for scrollbar placement.");
const WexWordTable ScrollingWords = WEX_WORD_TABLE(ScrollingPolicies, 1, "Unknown value for scrolling policy.");
const WexWordTable VisualWords = WEX_WORD_TABLE(VisualPolicies, -1, "Unknown value for visual policy.");
} // namespace

WexDescrXmPanedWindow::WexDescrXmPanedWindow()
  : TheMarginHeight(3), TheMarginWidth(3), TheRefigureMode(true), TheSashHeight(10), TheSashIndent(-10),
    TheSashShadowThickness(-1), TheSashWidth(10), TheSeparatorOn(true), TheSpacing(8)
{
}

void WexDescrXmPanedWindow::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmPanedWindow");
  WexDescrXmManager::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheMarginHeight", TheMarginHeight);
  aDevice.Attribute("TheMarginWidth", TheMarginWidth);
  aDevice.Attribute("TheRefigureMode", TheRefigureMode);
  aDevice.Attribute("TheSashHeight", TheSashHeight);
  aDevice.Attribute("TheSashIndent", TheSashIndent);
  aDevice.Attribute("TheSashShadowThickness", TheSashShadowThickness);
  aDevice.Attribute("TheSashWidth", TheSashWidth);
  aDevice.Attribute("TheSeparatorOn", TheSeparatorOn);
  aDevice.Attribute("TheSpacing", TheSpacing);
  aDevice.EndClass();
}

bool WexDescrXmPanedWindow::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey ints[] = {{"marginHeight", &TheMarginHeight, nullptr},
                            {"marginWidth", &TheMarginWidth, nullptr},
                            {"sashHeight", &TheSashHeight, nullptr},
                            {"sashIndent", &TheSashIndent, nullptr},
                            {"sashShadowThickness", &TheSashShadowThickness, nullptr},
                            {"sashWidth", &TheSashWidth, nullptr},
                            {"spacing", &TheSpacing, nullptr}};
  const WexFlagKey flags[] = {{"refigureMode", &TheRefigureMode}, {"separatorOn", &TheSeparatorOn}};
  return WexReadIntKey(aStream, ints) || WexReadKey(aStream, flags);
}

void WexDescrXmPanedWindow::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmPanedWindow", aParent, aOut);
}

void WexDescrXmPanedWindow::FillResources(WexWidgetResources& aResources)
{
  aResources.Add(XmNmarginHeight, static_cast<Dimension>(TheMarginHeight));
  aResources.Add(XmNmarginWidth, static_cast<Dimension>(TheMarginWidth));
  aResources.Add(XmNrefigureMode, TheRefigureMode);
  aResources.Add(XmNsashHeight, static_cast<Dimension>(TheSashHeight));
  aResources.Add(XmNsashIndent, static_cast<Position>(TheSashIndent));
  if (TheSashShadowThickness >= 0)
    aResources.Add(XmNsashShadowThickness, static_cast<Dimension>(TheSashShadowThickness));
  aResources.Add(XmNsashWidth, static_cast<Dimension>(TheSashWidth));
  aResources.Add(XmNseparatorOn, TheSeparatorOn);
  aResources.Add(XmNspacing, static_cast<Dimension>(TheSpacing));
  WexDescrXmManager::FillResources(aResources);
}

WexDescrXmScrolledWindow::WexDescrXmScrolledWindow()
  : TheScrollBarDisplayPolicy(0), TheScrollBarPlacement(0), TheScrollingPolicy(1), TheVisualPolicy(-1)
{
}

void WexDescrXmScrolledWindow::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmScrolledWindow");
  WexDescrXmManager::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheScrollBarDisplayPolicy", TheScrollBarDisplayPolicy);
  aDevice.Attribute("TheScrollBarPlacement", TheScrollBarPlacement);
  aDevice.Attribute("TheScrollingPolicy", TheScrollingPolicy);
  aDevice.Attribute("TheVisualPolicy", TheVisualPolicy);
  aDevice.EndClass();
}

bool WexDescrXmScrolledWindow::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"scrollBarDisplayPolicy", &TheScrollBarDisplayPolicy, &DisplayPolicyWords},
                            {"scrollBarPlacement", &TheScrollBarPlacement, &PlacementWords},
                            {"visualPolicy", &TheVisualPolicy, &VisualWords},
                            {"scrollingPolicy", &TheScrollingPolicy, &ScrollingWords}};
  return WexReadIntKey(aStream, keys);
}

void WexDescrXmScrolledWindow::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmScrolledWindow", aParent, aOut);
}

void WexDescrXmScrolledWindow::FillResources(WexWidgetResources& aResources)
{
  aResources.Add(XmNscrollBarDisplayPolicy, static_cast<unsigned char>(TheScrollBarDisplayPolicy));
  aResources.Add(XmNscrollBarPlacement, static_cast<unsigned char>(TheScrollBarPlacement));
  if (TheVisualPolicy >= 0)
    aResources.Add(XmNvisualPolicy, static_cast<unsigned char>(TheVisualPolicy));
  aResources.Add(XmNscrollingPolicy, static_cast<unsigned char>(TheScrollingPolicy));
  WexDescrXmManager::FillResources(aResources);
}
