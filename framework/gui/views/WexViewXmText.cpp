/*
 * Keeps text widgets in step with their callbacks without disturbing what the user is typing. An
 * update first asks TextToShow whether there is a text to set, writes it when it differs from the
 * widget's own, and then settles whether the text may be edited. In the other direction,
 * SetTextGetCB hands out a reader on GetText, through which the widget's text can be fetched.
 */
#include "WexViewXmText.h"

#include "WexCBArgs.h"
#include "WexProvider.h"
#include "WexWidXmText.h"

#include <cstring>

WEX_PROVIDER(WexViewXmText)
WEX_PROVIDER(WexViewXmTextField)

void WexViewXmTextCommon::GetText(WexCBArgs& aArgs)
{
  WexHandle held;
  GetWidget(held);
  WexWidXmTextCommonWexHandle text;
  text.AssignIfOfType(held);
  OrkDString value;
  // Without a text widget the value handed over is the empty string.
  if (!text.IsNull())
    text->GetString(value);
  aArgs.Reset();
  aArgs.SetValue(value);
}

void WexViewXmTextCommon::SetTextUpdateCB(const WexCBDescr& aCallback)
{
  Resolve(TheTextCB, aCallback);
}

void WexViewXmTextCommon::SetQueryEditableCB(const WexCBDescr& aCallback)
{
  Resolve(TheEditableCB, aCallback);
}

void WexViewXmTextCommon::SetTextGetCB(const WexCBDescr& aCallback)
{
  if (!Resolve(TheTextGetCB, aCallback))
    return;
  WexCBArgs args;
  // The description's own arguments go in first, then the reader is added to the same block before
  // the call.
  TheTextGetCB.FillArgs(args);
  WexHandle self;
  CBWexViewXmTextCommonGetText reader(This(self), "");
  args.SetCallback(&reader);
  TheTextGetCB.GetCallback()->Call(args);
}

bool WexViewXmTextCommon::TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  static const WexUpdateSetter<WexViewXmTextCommon> setters[] = {
      {WexUpdateCB::Text, &WexViewXmTextCommon::SetTextUpdateCB},
      {WexUpdateCB::TextGet, &WexViewXmTextCommon::SetTextGetCB},
      {WexUpdateCB::QueryEditable, &WexViewXmTextCommon::SetQueryEditableCB}};
  return WexTakeUpdateCB(*this, setters, aKind, aCallback) || WexView::TakeUpdateCB(aKind, aCallback);
}

bool WexViewXmTextCommon::AskText(OrkDString& aText, int& aCursor)
{
  WexCBArgs args;
  if (!Ask(TheTextCB, args))
    return false;
  args.GetValue(aText);
  args.GetIntValue(aCursor);
  return true;
}

bool WexViewXmTextCommon::TextToShow(WexWidXmTextCommon& aText, OrkDString& aWanted, int& aCursor)
{
  // Typed text is tested first, so the text callback is not even asked while the widget holds
  // some.
  return !aText.HoldsTypedText() && AskText(aWanted, aCursor);
}

void WexViewXmTextCommon::UpdateEditable()
{
  WexHandle held;
  GetWidget(held);
  WexWidXmTextCommonWexHandle text;
  text.AssignIfOfType(held);
  // Returning before the flag is set leaves the edit access to be read at a later update.
  if (text.IsNull())
    return;
  if (!TheInitialised) {
    TheEditable = text->HasEditAccess();
    text->SetEditable(TheEditable);
    TheInitialised = true;
  }
  // Without edit access the callback is not asked, so its answer cannot make the text editable.
  if (!TheEditable || !TheEditableCB.IsResolved())
    return;
  // The question takes no arguments of the description.
  WexCBArgs args;
  TheEditableCB.GetCallback()->Call(args);
  bool editable = false;
  text->SetEditable(args.GetBoolValue(editable));
}

void WexViewXmText::Update()
{
  WexHandle held;
  GetWidget(held);
  WexWidXmTextWexHandle text;
  text.AssignIfOfType(held);
  OrkDString wanted;
  int cursor = 0;
  if (!text.IsNull() && TextToShow(*text.operator->(), wanted, cursor)) {
    text->GetString(TheWidgetText);
    if (wanted != TheWidgetText) {
      size_t shown = strlen(TheWidgetText);
      // With ab shown and abcd wanted, shown is 2 and Replace(2, 2, cd) inserts the tail at the
      // end. An empty widget goes to SetString, since comparing 0 characters would always match. A
      // wanted text shorter than the shown one differs at its terminator and is set whole.
      if (shown > 0 && strncmp(wanted, TheWidgetText, shown) == 0)
        text->Replace(static_cast<int>(shown), static_cast<int>(shown), static_cast<const char*>(wanted) + shown);
      else
        text->SetString(wanted);
      if (cursor < 0)
        text->SetInsertionPosition(cursor);
    }
  }
  UpdateEditable();
}

void WexViewXmTextField::Update()
{
  WexHandle held;
  GetWidget(held);
  WexWidXmTextFieldWexHandle field;
  field.AssignIfOfType(held);
  OrkDString wanted, shown;
  int cursor = 0;
  // Setting a text field's value asks the X server for a time stamp: a
  // field that shows the text already is left alone, so that refreshing a
  // window of many fields stays quick.
  if (!field.IsNull() && TextToShow(*field.operator->(), wanted, cursor)) {
    field->GetString(shown);
    if (shown != wanted)
      field->SetString(wanted);
  }
  UpdateEditable();
}
