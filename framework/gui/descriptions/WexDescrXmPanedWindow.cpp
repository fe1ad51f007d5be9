/*
 * Describes the paned and the scrolled window by tables of keys, defaults and Motif resources.
 * Both are ordinary children, so they override Create, which passes the widget class name to
 * CreateManager; that makes the widget and then its nested children. Neither has callbacks, so no
 * InitWidget is needed here and all settings travel as resources.
 */
#include "WexDescrXmPanedWindow.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPanedWindow, WexDescrXmManager);
ORK_STORED_CLASS(WexDescrXmScrolledWindow, WexDescrXmManager);

namespace {
const WexWord DisplayPolicies[] = {{"XmSTATIC", 0}, {"XmAS_NEEDED", 1}};
// The numbers combine two bits, 1 for top and 2 for left: XmTOP_LEFT is 2 + 1 = 3 and
// XmBOTTOM_RIGHT is 0.
const WexWord Placements[] = {{"XmTOP_LEFT", 3}, {"XmBOTTOM_LEFT", 2}, {"XmTOP_RIGHT", 1}, {"XmBOTTOM_RIGHT", 0}};
const WexWord ScrollingPolicies[] = {{"XmAUTOMATIC", 0}, {"XmAPPLICATION_DEFINED", 1}};
// Two words share the value 0, so the stored number does not tell which of them was written. The
// -1 given with the table below matches no word and is also the field's default for "not set".
const WexWord VisualPolicies[] = {{"XmVARIABLE", 0}, {"XmSTATIC", 0}, {"XmCONSTANT", 1}};
const WexWordTable DisplayPolicyWords =
  WEX_WORD_TABLE(DisplayPolicies, 0, "Unknown value for scrollbar display policy.");
const WexWordTable PlacementWords = WEX_WORD_TABLE(Placements, 1, "Unknown value for scrollbar placement.");
const WexWordTable ScrollingWords = WEX_WORD_TABLE(ScrollingPolicies, 1, "Unknown value for scrolling policy.");
const WexWordTable VisualWords = WEX_WORD_TABLE(VisualPolicies, -1, "Unknown value for visual policy.");
} // namespace

// The sash shadow starts at -1 and is sent only when it is not negative, so a description that
// leaves it out keeps Motif's own thickness, while 0 is sent and gives a flat sash. The sash
// indent is a Position because it may be negative: -10 puts the sash 10 pixels from the far edge.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmPanedWindow, WexDescrXmManager)

WEX_FIELD_TABLE(WexDescrXmPanedWindow, 0, nullptr, nullptr, true, nullptr,
  {
    WEX_FIELD(TheMarginHeight).Default(3).Key("marginHeight").Res(XmNmarginHeight, WexAs::Dimension),
    WEX_FIELD(TheMarginWidth).Default(3).Key("marginWidth").Res(XmNmarginWidth, WexAs::Dimension),
    WEX_FIELD(TheRefigureMode).Default(true).Key("refigureMode").Res(XmNrefigureMode, WexAs::Flag),
    WEX_FIELD(TheSashHeight).Default(10).Key("sashHeight").Res(XmNsashHeight, WexAs::Dimension),
    WEX_FIELD(TheSashIndent).Default(-10).Key("sashIndent").Res(XmNsashIndent, WexAs::Position),
    WEX_FIELD(TheSashShadowThickness).Default(-1).Key("sashShadowThickness").Res(XmNsashShadowThickness, WexAs::Dimension, WexWhen::NotNegative),
    WEX_FIELD(TheSashWidth).Default(10).Key("sashWidth").Res(XmNsashWidth, WexAs::Dimension),
    WEX_FIELD(TheSeparatorOn).Default(true).Key("separatorOn").Res(XmNseparatorOn, WexAs::Flag),
    WEX_FIELD(TheSpacing).Default(8).Key("spacing").Res(XmNspacing, WexAs::Dimension),
  })

void WexDescrXmPanedWindow::Create(WexHandle& aParent, WexHandle& aOut)
{
  // No popup argument is given, so the default false applies and the window becomes a normal
  // child.
  CreateManager("WexWidXmPanedWindow", aParent, aOut);
}

// The scrolling policy defaults to 1, application defined, so automatic scrolling has to be asked
// for. The visual policy is sent only when a word was given, as -1 is no value Motif knows.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmScrolledWindow, WexDescrXmManager)

WEX_FIELD_TABLE(WexDescrXmScrolledWindow, 0, nullptr, nullptr, true, nullptr,
  {
    WEX_FIELD(TheScrollBarDisplayPolicy).Key("scrollBarDisplayPolicy", &DisplayPolicyWords).Res(XmNscrollBarDisplayPolicy, WexAs::UChar),
    WEX_FIELD(TheScrollBarPlacement).Key("scrollBarPlacement", &PlacementWords).Res(XmNscrollBarPlacement, WexAs::UChar),
    WEX_FIELD(TheScrollingPolicy).Default(1).Key("scrollingPolicy", &ScrollingWords).Res(XmNscrollingPolicy, WexAs::UChar).Place(1),
    WEX_FIELD(TheVisualPolicy).Default(-1).Key("visualPolicy", &VisualWords).Res(XmNvisualPolicy, WexAs::UChar, WexWhen::NotNegative),
  })

void WexDescrXmScrolledWindow::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmScrolledWindow", aParent, aOut);
}
