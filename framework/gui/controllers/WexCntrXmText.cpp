#include "WexCntrXmText.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexWidXmText.h"

WEX_PROVIDER(WexCntrXmText)
WEX_CALLBACK(WexCntrXmText, Clear);
WEX_CALLBACK(WexCntrXmText, Copy);
WEX_CALLBACK(WexCntrXmText, Cut);
WEX_CALLBACK(WexCntrXmText, Paste);
WEX_CALLBACK(WexCntrXmText, HasSelection);

WexCntrXmText::WexCntrXmText()
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexCntrXmTextClear(self, "WexTextClear"));
  AddCallback(new CBWexCntrXmTextCopy(self, "WexTextCopy"));
  AddCallback(new CBWexCntrXmTextCut(self, "WexTextCut"));
  AddCallback(new CBWexCntrXmTextPaste(self, "WexTextPaste"));
  AddCallback(new CBWexCntrXmTextHasSelection(self, "WexTextHasSelection"));
}

bool WexCntrXmText::GetText(WexWidXmTextWexHandle& aOut)
{
  WexHandle widget;
  GetWidget(widget);
  aOut.AssignIfOfType(widget);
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
  aArgs.SetBoolValue(GetText(text) && text->ClipboardHasData());
}
