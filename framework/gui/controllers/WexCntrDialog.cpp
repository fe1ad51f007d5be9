/*
 * Holds the texts and callbacks of an input dialog and runs its OK and Cancel actions. The setters
 * fill one slot per text, and the views later read the slots through Answer. Views also register
 * getters, which the OK action calls to collect the input for the notify callback. The status that
 * callback leaves decides whether the dialog closes.
 */
#include "WexCntrDialog.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexStatus.h"
#include "WexToolHost.h"
#include "WexWidCore.h"

WEX_PROVIDER(WexCntrDialog)

WexCntrDialog::WexCntrDialog()
{
  WEX_CALLBACKS(WexCntrDialog,
    WEX_ON("WexDlgOkAction", OkActionCB),
    WEX_ON("WexDlgCancelAction", CancelActionCB),
    WEX_ON("WexDlgSetGetText1", SetGetText1CB),
    WEX_ON("WexDlgSetGetText2", SetGetText2CB),
    WEX_ON("WexDlgGetTitle", GetTitleCB),
    WEX_ON("WexDlgGetOkLabel", GetOkLabelCB),
    WEX_ON("WexDlgGetCancelLabel", GetCancelLabelCB),
    WEX_ON("WexDlgGetLabel1", GetLabel1CB),
    WEX_ON("WexDlgGetLabel2", GetLabel2CB),
    WEX_ON("WexDlgGetDefault1", GetDefault1CB),
    WEX_ON("WexDlgGetDefault2", GetDefault2CB));
}

WexCntrDialog::~WexCntrDialog() = default;

WexCallback* WexCntrDialog::ResolveCallback(const OrkDString& aName)
{
  // The base lookup comes first and reports its own error on failure, even when the widget's
  // lookup then finds the name.
  WexCallback* found = WexCntr::ResolveCallback(aName);
  if (found || aName.IsEmpty())
    return found;
  WexHandle handle;
  GetWidget(handle);
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(handle);
  return widget.IsNull() ? nullptr : widget->LookupCallback(aName);
}

void WexCntrDialog::SetText(Slot aSlot, const OrkDString& aText, bool aIsCB)
{
  Text& text = TheTexts[aSlot];
  if (aIsCB) {
    // The slot takes ownership of the resolved callback. If the name does not resolve, the pointer
    // is null and Answer gives the slot's text.
    text.callback.reset(ResolveCallback(aText));
    return;
  }
  text.text = aText;
  ExpandCallbacks(text.text);
}

void WexCntrDialog::SetDefault(Slot aSlot, const OrkDString& aText, const OrkDStringOrkTmpArray& aArgs, bool aIsCB)
{
  SetText(aSlot, aText, aIsCB);
  if (!aIsCB)
    return;
  for (int i = 0; i < aArgs.Size(); i++)
    TheTexts[aSlot].args.Append(aArgs[i]);
}

void WexCntrDialog::SetDefault1(const OrkDString& aText, const OrkDStringOrkTmpArray& aArgs, bool aIsCB)
{
  SetDefault(Default1, aText, aArgs, aIsCB);
}

void WexCntrDialog::SetDefault2(const OrkDString& aText, const OrkDStringOrkTmpArray& aArgs, bool aIsCB)
{
  SetDefault(Default2, aText, aArgs, aIsCB);
}

void WexCntrDialog::SetNotifyCB(const OrkDString& aName, const OrkDStringOrkTmpArray& aArgs)
{
  TheNotify.reset(ResolveCallback(aName));
  TheNotifyArgs = aArgs;
}

void WexCntrDialog::SetCancelCB(const OrkDString& aName)
{
  TheCancel.reset(ResolveCallback(aName));
}

void WexCntrDialog::Answer(Slot aSlot, WexCBArgs& aArgs)
{
  Text& text = TheTexts[aSlot];
  if (!text.callback) {
    aArgs.SetValue(text.text);
    return;
  }
  // Only the defaults replace the argument list; title and label callbacks see the arguments the
  // view passed.
  if (aSlot == Default1 || aSlot == Default2)
    aArgs.SetArgList(text.args);
  text.callback->Call(aArgs);
}

void WexCntrDialog::SetGetText1CB(WexCBArgs& aArgs)
{
  WexCallback* getter = nullptr;
  aArgs.GetCallback(getter);
  TheGetText1.reset(getter);
}

void WexCntrDialog::SetGetText2CB(WexCBArgs& aArgs)
{
  WexCallback* getter = nullptr;
  aArgs.GetCallback(getter);
  TheGetText2.reset(getter);
}

bool WexCntrDialog::FetchText(const std::unique_ptr<WexCallback>& aGetter, OrkDString& aOut)
{
  if (!aGetter)
    return false;
  WexCBArgs scratch;
  aGetter->Call(scratch);
  // Cleared because OkActionCB uses one string for both fetches, and the first input must not show
  // up as the second.
  aOut = "";
  scratch.GetValue(aOut);
  return true;
}

void WexCntrDialog::OkActionCB(WexCBArgs& aArgs)
{
  if (!TheNotify) {
    PopdownDialog(aArgs);
    return;
  }
  // A separate argument object keeps aArgs untouched, since PopdownDialog still needs the calling
  // widget from it.
  WexCBArgs notify;
  OrkDString text;
  int next = 0;
  // Values are packed without gaps: with both getters the texts are values 0 and 1, with only the
  // second getter its text is value 0.
  if (FetchText(TheGetText1, text))
    notify.SetValue(next++, text);
  if (FetchText(TheGetText2, text))
    notify.SetValue(next, text);
  notify.SetArgList(TheNotifyArgs);
  TheNotify->Call(notify);
  WexHandle held;
  notify.GetStatus(held);
  WexStatusWexHandle status;
  status.AssignIfOfType(held);
  // No status counts as success. Any other status that is not OK keeps the dialog open and is
  // shown, so the user can correct the input.
  if (status.IsNull() || status->IsOk()) {
    // Popping down destroys this controller with its widget: nothing after.
    PopdownDialog(aArgs);
    return;
  }
  WexHandle widget;
  GetWidget(widget);
  if (WexTools())
    WexTools()->ShowStatus(held, widget);
}

void WexCntrDialog::CancelActionCB(WexCBArgs& aArgs)
{
  // The cancel callback shares aArgs with PopdownDialog, so it must leave value handle 0, the
  // calling widget, in place.
  if (TheCancel)
    TheCancel->Call(aArgs);
  PopdownDialog(aArgs);
}
