/*
 * Passes edit commands on to the text widget of the controller's own view. Each command looks the
 * widget up afresh through GetText and does nothing when that fails, so no widget handle is kept
 * between calls.
 */
#include "WexCntrXmText.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexWidXmText.h"

WEX_PROVIDER(WexCntrXmText)

WexCntrXmText::WexCntrXmText()
{
  WEX_CALLBACKS(WexCntrXmText,
    WEX_ON("WexTextClear", Clear),
    WEX_ON("WexTextCopy", Copy),
    WEX_ON("WexTextCut", Cut),
    WEX_ON("WexTextPaste", Paste),
    WEX_ON("WexTextHasSelection", HasSelection));
}

bool WexCntrXmText::GetText(WexWidXmTextWexHandle& aOut)
{
  WexHandle widget;
  GetWidget(widget);
  aOut.AssignIfOfType(widget);
  // The handle is null when the view is of another type; a right type whose X widget does not
  // exist is turned down too.
  return !aOut.IsNull() && aOut->GetWidget();
}

void WexCntrXmText::Clear(WexCBArgs&)
{
  WexWidXmTextWexHandle text;
  if (GetText(text))
    text->ClearSelection();
}

void WexCntrXmText::Copy(WexCBArgs&)
{
  WexWidXmTextWexHandle text;
  if (GetText(text))
    text->Copy();
}

void WexCntrXmText::Cut(WexCBArgs&)
{
  WexWidXmTextWexHandle text;
  if (GetText(text))
    text->Cut();
}

void WexCntrXmText::Paste(WexCBArgs&)
{
  WexWidXmTextWexHandle text;
  if (GetText(text))
    text->Paste();
}

void WexCntrXmText::HasSelection(WexCBArgs& aArgs)
{
  WexWidXmTextWexHandle text;
  // Without a usable text the clipboard is not asked and the answer is false.
  aArgs.SetBoolValue(GetText(text) && text->ClipboardHasData());
}
