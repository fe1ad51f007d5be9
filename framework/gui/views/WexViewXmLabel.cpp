/*
 * Passes what the view's callbacks answer on to the label or button widget it holds. The setters,
 * called directly or through TakeUpdateCB by kind, resolve the callbacks; a later update asks them
 * and hands text, picture and toggle state to the widget. The buttons share one stored edit-access
 * flag, which their update reads before the label work and their sensitivity update checks before
 * the base's handling.
 */
#include "WexViewXmLabel.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexWidXmToggleButton.h"

WEX_PROVIDER(WexViewXmLabel)
WEX_PROVIDER(WexViewXmPushButton)
WEX_PROVIDER(WexViewXmToggleButton)

void WexViewXmLabel::SetLabelUpdateCB(const WexCBDescr& aCallback)
{
  Resolve(TheLabelCB, aCallback);
}

void WexViewXmLabel::SetPixmapUpdateCB(const WexCBDescr& aCallback)
{
  Resolve(ThePixmapCB, aCallback);
}

bool WexViewXmLabel::TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  static const WexUpdateSetter<WexViewXmLabel> setters[] = {
      {WexUpdateCB::Label, &WexViewXmLabel::SetLabelUpdateCB},
      {WexUpdateCB::Pixmap, &WexViewXmLabel::SetPixmapUpdateCB}};
  // The base gets the kind when the table above does not take it.
  return WexTakeUpdateCB(*this, setters, aKind, aCallback) || WexView::TakeUpdateCB(aKind, aCallback);
}

void WexViewXmLabel::Update()
{
  WexHandle held;
  GetWidget(held);
  WexWidXmLabelWexHandle label;
  label.AssignIfOfType(held);
  if (label.IsNull())
    return;
  WexCBArgs text;
  OrkDString answer;
  if (Ask(TheLabelCB, text)) {
    text.GetValue(answer);
    if (answer != TheLastLabel) {
      label->SetLabelString(answer);
      TheLastLabel = answer;
    }
  }
  WexCBArgs pixmap;
  // Without an answer the widget keeps showing what it shows now, text or picture.
  if (!Ask(ThePixmapCB, pixmap))
    return;
  pixmap.GetValue(answer);
  // The string that held the text now holds the picture's name; an empty name switches the widget
  // back to its text.
  if (answer.IsEmpty())
    label->UseLabelString();
  else
    label->SetLabelPixmap(answer);
}

void WexViewXmLabel::InitEditAccess()
{
  if (TheAccessRead)
    return;
  WexHandle held;
  GetWidget(held);
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(held);
  // Nothing is marked as read without a widget, so the next call tries again.
  if (widget.IsNull())
    return;
  TheEditAccess = widget->HasEditAccess();
  widget->SetSensitive(TheEditAccess);
  TheAccessRead = true;
}

void WexViewXmLabel::ButtonSensitivity()
{
  InitEditAccess();
  if (TheEditAccess) {
    // The call must be qualified: the buttons' UpdateSensitivity leads here, and a virtual call
    // would recurse without end.
    WexView::UpdateSensitivity();
    return;
  }
  WexHandle held;
  GetWidget(held);
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(held);
  if (!widget.IsNull())
    widget->SetSensitive(false);
}

void WexViewXmPushButton::Update()
{
  InitEditAccess();
  WexViewXmLabel::Update();
}

void WexViewXmPushButton::UpdateSensitivity()
{
  ButtonSensitivity();
}

void WexViewXmToggleButton::SetToggleUpdateCB(const WexCBDescr& aCallback)
{
  Resolve(TheToggleCB, aCallback);
}

bool WexViewXmToggleButton::TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  static const WexUpdateSetter<WexViewXmToggleButton> setters[] = {
      {WexUpdateCB::Toggle, &WexViewXmToggleButton::SetToggleUpdateCB}};
  return WexTakeUpdateCB(*this, setters, aKind, aCallback) || WexViewXmLabel::TakeUpdateCB(aKind, aCallback);
}

void WexViewXmToggleButton::Update()
{
  InitEditAccess();
  WexViewXmLabel::Update();
  WexCBArgs args;
  if (!Ask(TheToggleCB, args))
    return;
  WexHandle held;
  GetWidget(held);
  WexWidXmToggleButtonWexHandle toggle;
  toggle.AssignIfOfType(held);
  bool state = false;
  if (!toggle.IsNull())
    toggle->SetState(args.GetBoolValue(state));
}

void WexViewXmToggleButton::UpdateSensitivity()
{
  ButtonSensitivity();
}
