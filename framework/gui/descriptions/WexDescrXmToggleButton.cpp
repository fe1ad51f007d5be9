/*
 * Adds an on/off state to the label description, with one callback for changes and one for
 * updates, plus the look of the indicator. Create makes the widget, and InitWidget later gives it
 * the callbacks on top of what the label sets.
 */
#include "WexDescrXmToggleButton.h"

#include "WexWidXmToggleButton.h"
#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmToggleButton, WexDescrXmLabel);

// Spacing and indicator size are sent only when positive. Their default -1 leaves Motif's value in
// place, and so does an explicit 0: "spacing = 0" has no effect.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmToggleButton, WexDescrXmLabel)

WEX_FIELD_TABLE(WexDescrXmToggleButton, 0, "WexViewXmToggleButton", nullptr, false, nullptr,
  {
    WEX_FIELD(TheChangedCB).Key("ToggleChangedCB"),
    WEX_FIELD(TheToggleUpdateCB).Key("ToggleUpdateCB"),
    WEX_FIELD(TheSelectColor).Key("selectColor").Res(XmNselectColor, WexAs::Colour),
    WEX_FIELD(TheSpacing).Default(-1).Key("spacing").Res(XmNspacing, WexAs::Dimension, WexWhen::Positive).Place(1),
    WEX_FIELD(TheIndicatorSize).Default(-1).Key("indicatorSize").Res(XmNindicatorSize, WexAs::Dimension, WexWhen::Positive),
  })

void WexDescrXmToggleButton::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmToggleButton", aParent, aOut);
}

bool WexDescrXmToggleButton::InitWidget(WexHandle& aWidget)
{
  WexDescrXmLabel::InitWidget(aWidget);
  // The callbacks have no resource rows, so they reach the widget only here.
  WexIfWidgetOf<WexWidXmToggleButtonWexHandle>(aWidget, [this](auto& aToggle) {
    aToggle->SetChangedCB(TheChangedCB);
    aToggle->SetToggleUpdateCB(TheToggleUpdateCB);
  });
  return true;
}
