#include "WexWidXmText.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexViewBase.h"

#include "OrkMonitor.h"
#include "OrkTypedText.h"

#include <Xm/CutPaste.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>

WEX_PROVIDER(WexWidXmText)
WEX_PROVIDER(WexWidXmTextField)

namespace {
// The toolkit hands over text in the program's locale; the program keeps
// ISO-8859-1. Text that cannot be kept is not taken: a line names why.
void TakeTyped(const char* aText, OrkDString& aOut)
{
  OrkDString refusal;
  if (!OrkTypedToLatin1(aText ? aText : "", OrkProgramLocaleIsUtf8(), aOut, refusal)) {
    OrkWarning("%s", static_cast<const char*>(refusal));
    aOut = "";
  }
}
} // namespace

void WexForEachText(WexWidCore& aWidget, const std::function<void(WexWidXmTextCommon&)>& aDo)
{
  if (aWidget.IsOfType("WexWidXmTextCommon"))
    aDo(static_cast<WexWidXmTextCommon&>(aWidget));
  for (int i = 0; i < aWidget.NumberOfChildren(); i++) {
    WexWidCoreWexHandle child;
    WexHandle held;
    child.AssignIfOfType(aWidget.GetChild(i, held));
    if (!child.IsNull())
      WexForEachText(*child.operator->(), aDo);
  }
}

void WexDeliverEditedTexts(WexWidCore& aWidget)
{
  WexWidCoreWexHandle top;
  WexHandle self;
  top.AssignIfOfType(aWidget.This(self));
  for (;;) {
    WexWidCoreWexHandle parent;
    WexHandle held;
    if (!top->HasParent() || parent.AssignIfOfType(top->GetParent(held)).IsNull())
      break;
    top = parent;
  }
  WexForEachText(*top.operator->(), [](WexWidXmTextCommon& aText) { aText.DeliverIfEdited(); });
}

void WexWidXmTextCommon::AddCallbacks()
{
  if (!GetWidget())
    return;
  XtAddCallback(GetWidget(), XmNlosingFocusCallback, LosingFocusCB, this);
  XtAddCallback(GetWidget(), XmNvalueChangedCallback, ValueChangedCB, this);
}

void WexWidXmTextCommon::LosingFocusCB(Widget, XtPointer aClient, XtPointer)
{
  static_cast<WexWidXmTextCommon*>(aClient)->LosingFocus();
}

void WexWidXmTextCommon::ActivateCB(Widget, XtPointer aClient, XtPointer)
{
  static_cast<WexWidXmTextCommon*>(aClient)->DeliverIfEdited();
}

void WexWidXmTextCommon::ValueChangedCB(Widget, XtPointer aClient, XtPointer)
{
  WexWidXmTextCommon* self = static_cast<WexWidXmTextCommon*>(aClient);
  if (!self->TheSetting)
    self->TheEdited = true;
}

void WexWidXmTextCommon::SetEditable(bool aEditable)
{
  SetResource(XmNeditable, aEditable);
}

void WexWidXmTextCommon::PassTextCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  if (!aCallback.IsEmpty() && !PassUpdateCB(aKind, aCallback))
    WexError("Text %s has no text view.", static_cast<const char*>(Name()));
}

void WexWidXmTextCommon::SetTextUpdateCB(const WexCBDescr& aCallback)
{
  PassTextCB(WexUpdateCB::Text, aCallback);
}

void WexWidXmTextCommon::SetTextGetCB(const WexCBDescr& aCallback)
{
  PassTextCB(WexUpdateCB::TextGet, aCallback);
}

void WexWidXmTextCommon::SetQueryEditableCB(const WexCBDescr& aCallback)
{
  PassTextCB(WexUpdateCB::QueryEditable, aCallback);
}

void WexWidXmTextCommon::SetLosingFocusCB(const WexCBDescr& aCallback)
{
  TakeCallback(TheLosingFocusCB, aCallback);
}

void WexWidXmTextCommon::GetValue(WexCBArgs& aArgs)
{
  OrkDString text;
  GetString(text);
  aArgs.SetValue(text);
}

void WexWidXmTextCommon::LosingFocus()
{
  TheEdited = false;
  if (!TheLosingFocusCB.IsResolved())
    return;
  WexCBArgs args;
  WexHandle self;
  args.SetValue(0, This(self));
  TheLosingFocusCB.FillArgs(args);
  GetValue(args);
  TheLosingFocusCB.GetCallback()->Call(args);
  if (ShowsFocusStatus())
    ShowStatus(args);
}

void WexWidXmTextCommon::DeliverIfEdited()
{
  if (TheEdited)
    LosingFocus();
}

void WexWidXmText::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmTextWidgetClass, aParent);
  AddCallbacks();
}

void WexWidXmText::SetString(const OrkDString& aText)
{
  BeginSetting();
  XmTextSetString(RequireWidget(), const_cast<char*>(static_cast<const char*>(aText)));
  EndSetting();
}

void WexWidXmText::GetString(OrkDString& aOut)
{
  char* text = XmTextGetString(RequireWidget());
  TakeTyped(text, aOut);
  XtFree(text);
}

void WexWidXmText::SetInsertionPosition(int aPosition)
{
  XmTextPosition last = XmTextGetLastPosition(RequireWidget());
  XmTextSetInsertionPosition(RequireWidget(), aPosition >= 0 && aPosition <= last ? aPosition : last);
}

void WexWidXmText::Replace(int aFrom, int aTo, const char* aText)
{
  BeginSetting();
  XmTextReplace(RequireWidget(), aFrom, aTo, const_cast<char*>(aText));
  EndSetting();
}

bool WexWidXmText::Copy()
{
  return XmTextCopy(RequireWidget(), XtLastTimestampProcessed(GetDisplay()));
}

bool WexWidXmText::Cut()
{
  return XmTextCut(RequireWidget(), XtLastTimestampProcessed(GetDisplay()));
}

bool WexWidXmText::Paste()
{
  return XmTextPaste(RequireWidget());
}

void WexWidXmText::ClearSelection()
{
  XmTextClearSelection(RequireWidget(), XtLastTimestampProcessed(GetDisplay()));
}

bool WexWidXmText::ClipboardHasData()
{
  int count = 0;
  unsigned long length = 0;
  XmClipboardInquireCount(GetDisplay(), XtWindow(RequireWidget()), &count, &length);
  return count > 0;
}

void WexWidXmTextField::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmTextFieldWidgetClass, aParent);
  AddCallbacks();
  if (!GetWidget())
    return;
  XtAddCallback(GetWidget(), XmNactivateCallback, ActivateCB, this);
  // Ahead of the field's own handling, which may take the focus at once.
  XtInsertEventHandler(GetWidget(), ButtonPressMask, False, PointerPressEH, this, XtListHead);
  XtAddCallback(GetWidget(), XmNfocusCallback, FocusCB, this);
}

void WexWidXmTextField::PointerPressEH(Widget, XtPointer aClient, XEvent* aEvent, Boolean*)
{
  static_cast<WexWidXmTextField*>(aClient)->ThePressTime = aEvent->xbutton.time;
}

void WexWidXmTextField::FocusCB(Widget aWidget, XtPointer aClient, XtPointer)
{
  Time now = XtLastTimestampProcessed(XtDisplay(aWidget));
  if (now == static_cast<WexWidXmTextField*>(aClient)->ThePressTime || !XmTextFieldGetEditable(aWidget))
    return;
  XmTextFieldSetSelection(aWidget, 0, XmTextFieldGetLastPosition(aWidget), now);
}

// The insertion point goes behind the text: at its start the text cursor
// would hide a mark in the first place (the "." of a commented cell).
void WexWidXmTextField::SetString(const OrkDString& aText)
{
  BeginSetting();
  SetResource(XmNvalue, reinterpret_cast<XtArgVal>(static_cast<const char*>(aText)));
  XmTextFieldSetInsertionPosition(RequireWidget(), static_cast<XmTextPosition>(aText.Length()));
  EndSetting();
}

void WexWidXmTextField::GetString(OrkDString& aOut)
{
  char* text = XmTextFieldGetString(RequireWidget());
  TakeTyped(text, aOut);
  XtFree(text);
}
