/*
 * Fills the standard dialog widgets from callbacks. The shared base owns the title callback and
 * the step that applies it; each of the two dialog views adds its own callback, message or list,
 * and ends its update with the title step. A kind given to TakeUpdateCB climbs from the dialog
 * view through the shared base to the general view until one of them takes it.
 */
#include "WexViewXmMessageBox.h"

#include "WexCBArgs.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexWidXmMessageBox.h"

WEX_PROVIDER(WexViewXmMessageBox)
WEX_PROVIDER(WexViewXmSelectionBox)

void WexViewXmDialogBox::SetTitleUpdateCB(const WexCBDescr& aCallback)
{
  Resolve(TheTitleCB, aCallback);
}

bool WexViewXmDialogBox::TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  static const WexUpdateSetter<WexViewXmDialogBox> setters[] = {
      {WexUpdateCB::Title, &WexViewXmDialogBox::SetTitleUpdateCB}};
  return WexTakeUpdateCB(*this, setters, aKind, aCallback) || WexView::TakeUpdateCB(aKind, aCallback);
}

void WexViewXmDialogBox::UpdateTitle()
{
  WexCBArgs args;
  WexHandle held;
  GetWidget(held);
  WexWidXmMessageBoxWexHandle box;
  box.AssignIfOfType(held);
  // The widget is tested first, so the title callback is not called when there is no box to take
  // its answer.
  if (box.IsNull() || !Ask(TheTitleCB, args))
    return;
  OrkDString title;
  args.GetValue(title);
  box->SetDialogTitle(title);
}

void WexViewXmMessageBox::SetMessageUpdateCB(const WexCBDescr& aCallback)
{
  if (!Resolve(TheMessageCB, aCallback))
    WexError("Message box cannot get message CB...");
}

bool WexViewXmMessageBox::TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  static const WexUpdateSetter<WexViewXmMessageBox> setters[] = {
      {WexUpdateCB::Message, &WexViewXmMessageBox::SetMessageUpdateCB}};
  return WexTakeUpdateCB(*this, setters, aKind, aCallback) || WexViewXmDialogBox::TakeUpdateCB(aKind, aCallback);
}

void WexViewXmMessageBox::Update()
{
  WexHandle held;
  GetWidget(held);
  WexWidXmMessageBoxWexHandle box;
  box.AssignIfOfType(held);
  WexCBArgs args;
  // The question comes before the widget test, so a missing callback is logged even while no
  // message box is held.
  if (!Ask(TheMessageCB, args)) {
    WexError("Message box has no message callback.");
  } else if (!box.IsNull()) {
    OrkDString message;
    args.GetValue(message);
    box->SetMessage(message);
  }
  UpdateTitle();
}

void WexViewXmSelectionBox::SetListUpdateCB(const WexCBDescr& aCallback)
{
  if (!Resolve(TheListCB, aCallback))
    WexError("Selection box cannot get message CB...");
}

bool WexViewXmSelectionBox::TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  static const WexUpdateSetter<WexViewXmSelectionBox> setters[] = {
      {WexUpdateCB::List, &WexViewXmSelectionBox::SetListUpdateCB}};
  return WexTakeUpdateCB(*this, setters, aKind, aCallback) || WexViewXmDialogBox::TakeUpdateCB(aKind, aCallback);
}

void WexViewXmSelectionBox::Update()
{
  WexHandle held;
  GetWidget(held);
  WexWidXmSelectionBoxWexHandle box;
  box.AssignIfOfType(held);
  WexCBArgs args;
  // Here the widget is tested first, and a missing answer leaves the items as they are without a
  // log entry.
  if (!box.IsNull() && Ask(TheListCB, args)) {
    OrkDStringOrkTmpArray items;
    args.GetValueList(items);
    box->SetItems(items);
  }
  UpdateTitle();
}
