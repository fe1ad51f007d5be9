#include "WexWidXmText.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexStatus.h"
#include "WexToolHost.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexViewBase.h"

#include "OrkMonitor.h"
#include "OrkTypedText.h"

#include <Xm/CutPaste.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

WEX_PROVIDER(WexWidXmText)
WEX_PROVIDER(WexWidXmTextField)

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

WexWidCoreWexHandle WexTopWidget(WexWidCore& aWidget)
{
  WexWidCoreWexHandle top;
  WexHandle self;
  top.AssignIfOfType(aWidget.This(self));
  for (;;) {
    WexWidCoreWexHandle parent;
    WexHandle held;
    if (!top->HasParent() || parent.AssignIfOfType(top->GetParent(held)).IsNull())
      return top;
    top = parent;
  }
}

void WexDeliverEditedTexts(WexWidCore& aWidget)
{
  WexForEachText(*WexTopWidget(aWidget).operator->(), [](WexWidXmTextCommon& aText) { aText.DeliverIfEdited(); });
}

void WexWidXmTextCommon::TakeFocus()
{
  XmProcessTraversal(RequireWidget(), XmTRAVERSE_CURRENT);
}

OrkDString WexWidXmTextCommon::Shown(const char* aText)
{
  return OrkLatin1ToShown(aText, OrkProgramLocaleIsUtf8());
}

// The toolkit hands over text in the program's locale; the program keeps
// ISO-8859-1. A refused text never reaches the model, where an empty one
// could delete what it holds (an emptied hours cell deletes the day's time).
bool WexKeepTyped(const char* aTyped, OrkDString& aOut, OrkDString& aRefusal)
{
  // The error dialog shows ISO-8859-1: a character refused is named by its
  // code alone, and what was typed is written for ISO-8859-1.
  bool utf8 = OrkProgramLocaleIsUtf8();
  OrkDString refusal;
  if (OrkTypedToLatin1(aTyped ? aTyped : "", utf8, aOut, refusal, false))
    return true;
  aRefusal = OrkLineForLatin1(refusal, utf8);
  return false;
}

bool WexWidXmTextCommon::TakeTyped(char* aText, OrkDString& aOut)
{
  std::string typed = aText ? aText : "";
  XtFree(aText);
  OrkDString refusal;
  if (WexKeepTyped(typed.c_str(), aOut, refusal)) {
    Hold(aOut);
    return true;
  }
  aOut = TheHeld;
  bool told = typed == TheRefused;
  if (TheShowsStored) {
    SetString(OrkDString(aOut));
  } else {
    TheRefused = typed;
    TheRefusal = refusal;
  }
  if (!told && !TheRefusalWaits)
    ShowRefusal(refusal);
  return false;
}

void WexWidXmTextCommon::TellRefusal()
{
  if (HoldsRefusedText())
    ShowRefusal(TheRefusal);
}

void WexWidXmTextCommon::Hold(const OrkDString& aText)
{
  TheHeld = aText;
  TheRefused.clear();
}

// The refusal comes over the field's window, which may be a modal dialog
// that takes all input. Only with no dialog to show it in (no display, or
// the display lost) does it go to standard output.
void WexWidXmTextCommon::ShowRefusal(const char* aRefusal)
{
  OrkDString text = aRefusal;
  if (!WexTools() || WexTools()->IsDisplayLost()) {
    OrkWarning("%s\n", static_cast<const char*>(text));
    return;
  }
  WexStatusWexHandle status;
  status.Create();
  status->SetId(WexIdErrUserError);
  status->SetSeverity(WexSeverity::Error);
  status->AddParameter("Message", text);
  WexHandle shown = status, self;
  This(self);
  WexTools()->ShowStatus(shown, self);
  status.Delete();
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
  TheShowsStored = TheShowsStored || !aCallback.IsEmpty();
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
  OrkDString text;
  if (!GetString(text))
    return;
  args.SetValue(text);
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
  XmTextSetString(RequireWidget(), const_cast<char*>(static_cast<const char*>(Shown(aText))));
  Hold(aText);
  EndSetting();
}

bool WexWidXmText::GetString(OrkDString& aOut)
{
  return TakeTyped(XmTextGetString(RequireWidget()), aOut);
}

void WexWidXmText::SetInsertionPosition(int aPosition)
{
  XmTextPosition last = XmTextGetLastPosition(RequireWidget());
  XmTextSetInsertionPosition(RequireWidget(), aPosition >= 0 && aPosition <= last ? aPosition : last);
}

void WexWidXmText::Replace(int aFrom, int aTo, const char* aText)
{
  BeginSetting();
  XmTextReplace(RequireWidget(), aFrom, aTo, const_cast<char*>(static_cast<const char*>(Shown(aText))));
  // Positions count characters, which are the bytes of the kept text.
  std::string held(Held());
  size_t from = std::min(held.size(), size_t(std::max(aFrom, 0)));
  held.replace(from, std::min(held.size(), size_t(std::max(aTo, aFrom))) - from, aText);
  Hold(held.c_str());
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

namespace {
// Walks the characters of a text in the locale's charset (a byte that
// begins none counts as one character) up to the position or the end;
// where it stopped, and the characters it passed.
size_t WalkCharacters(const std::string& aText, long aPosition, long& aPassed)
{
  std::mbstate_t state{};
  size_t at = 0;
  for (aPassed = 0; aPassed < aPosition && at < aText.size(); aPassed++) {
    size_t length = std::mbrlen(aText.data() + at, aText.size() - at, &state);
    if (length == 0 || length > aText.size() - at) {
      state = std::mbstate_t{};
      length = 1;
    }
    at += length;
  }
  return at;
}

// Where the character at the position begins; the end for one past it.
size_t ByteOfCharacter(const std::string& aText, long aPosition)
{
  long passed;
  return WalkCharacters(aText, aPosition, passed);
}

long CharactersIn(const std::string& aText)
{
  long passed;
  WalkCharacters(aText, static_cast<long>(aText.size()), passed);
  return passed;
}

// A password field's pointer: the press takes the keyboard and places the
// cursor, and nothing selects or drags.
void MaskedPress(Widget aWidget, XEvent* aEvent, String*, Cardinal*)
{
  XmProcessTraversal(aWidget, XmTRAVERSE_CURRENT);
  if (aEvent && aEvent->type == ButtonPress)
    XmTextFieldSetInsertionPosition(aWidget, XmTextFieldXYToPos(aWidget, aEvent->xbutton.x, aEvent->xbutton.y));
}

void MaskedNothing(Widget, XEvent*, String*, Cardinal*) {}

// The pointer's and the keyboard's ways to select, copy or drag text, each
// bound to a harmless action; the shifted moves only move.
const char MaskedTranslations[] = "<Btn1Down>: WexMaskedPress()\n"
                                  "<Btn1Motion>: WexMaskedNothing()\n"
                                  "<Btn1Up>: WexMaskedNothing()\n"
                                  "<Btn2Down>: WexMaskedNothing()\n"
                                  "<Btn2Motion>: WexMaskedNothing()\n"
                                  "<Btn2Up>: WexMaskedNothing()\n"
                                  "s <Key>osfLeft: backward-character()\n"
                                  "s <Key>osfRight: forward-character()\n"
                                  "s <Key>osfBeginLine: beginning-of-line()\n"
                                  "s <Key>osfEndLine: end-of-line()\n"
                                  "c <Key>slash: WexMaskedNothing()\n"
                                  "<Key>osfSelectAll: WexMaskedNothing()\n"
                                  "<Key>osfCopy: WexMaskedNothing()\n"
                                  "<Key>osfCut: WexMaskedNothing()\n"
                                  "c <Key>osfInsert: WexMaskedNothing()\n"
                                  "s <Key>osfDelete: WexMaskedNothing()";
} // namespace

void WexWidXmTextField::MaskText()
{
  Widget field = RequireWidget();
  static XtActionsRec actions[] = {{const_cast<char*>("WexMaskedPress"), MaskedPress},
                                   {const_cast<char*>("WexMaskedNothing"), MaskedNothing}};
  static bool added = false;
  if (!added) {
    XtAppAddActions(XtWidgetToApplicationContext(field), actions, XtNumber(actions));
    added = true;
  }
  static XtTranslations masked = XtParseTranslationTable(MaskedTranslations);
  XtOverrideTranslations(field, masked);
  XtAddCallback(field, XmNmodifyVerifyCallback, MaskCB, this);
  TheMasked = true;
  WaitWithRefusal();
  OrkDString held = Held();
  SetString(held);
}

// Positions count characters; the toolkit's buffer takes the stars in
// place, one byte each, never more than the characters' bytes.
void WexWidXmTextField::MaskCB(Widget, XtPointer aClient, XtPointer aCall)
{
  WexWidXmTextField* self = static_cast<WexWidXmTextField*>(aClient);
  XmTextVerifyCallbackStruct* change = static_cast<XmTextVerifyCallbackStruct*>(aCall);
  if (self->IsSetting() || !change->doit)
    return;
  std::string& kept = self->TheMaskedText;
  size_t from = ByteOfCharacter(kept, change->startPos), to = ByteOfCharacter(kept, change->endPos);
  std::string typed;
  if (change->text && change->text->ptr && change->text->length > 0)
    typed.assign(change->text->ptr, change->text->length);
  kept.replace(from, std::max(from, to) - from, typed);
  if (typed.empty())
    return;
  long stars = CharactersIn(typed);
  std::memset(change->text->ptr, '*', stars);
  change->text->length = static_cast<int>(stars);
}

void WexWidXmTextField::PointerPressEH(Widget, XtPointer aClient, XEvent* aEvent, Boolean*)
{
  static_cast<WexWidXmTextField*>(aClient)->ThePressTime = aEvent->xbutton.time;
}

void WexWidXmTextField::FocusCB(Widget aWidget, XtPointer aClient, XtPointer)
{
  Time now = XtLastTimestampProcessed(XtDisplay(aWidget));
  WexWidXmTextField* self = static_cast<WexWidXmTextField*>(aClient);
  if (now == self->ThePressTime || !XmTextFieldGetEditable(aWidget))
    return;
  // A password field selects nothing: what is typed goes behind its text.
  if (self->TheMasked)
    XmTextFieldSetInsertionPosition(aWidget, XmTextFieldGetLastPosition(aWidget));
  else
    XmTextFieldSetSelection(aWidget, 0, XmTextFieldGetLastPosition(aWidget), now);
}

// The insertion point goes behind the text: at its start the text cursor
// would hide a mark in the first place (the "." of a commented cell).
void WexWidXmTextField::SetString(const OrkDString& aText)
{
  BeginSetting();
  OrkDString shown = Shown(aText);
  if (TheMasked) {
    TheMaskedText = static_cast<const char*>(shown);
    shown = std::string(CharactersIn(TheMaskedText), '*').c_str();
  }
  // The toolkit's setting of a value in a multibyte locale leaks the copy
  // it hands a verify callback; the stars need none, so none is there.
  if (TheMasked)
    XtRemoveCallback(RequireWidget(), XmNmodifyVerifyCallback, MaskCB, this);
  SetResource(XmNvalue, reinterpret_cast<XtArgVal>(static_cast<const char*>(shown)));
  if (TheMasked)
    XtAddCallback(RequireWidget(), XmNmodifyVerifyCallback, MaskCB, this);
  Hold(aText);
  XmTextFieldSetInsertionPosition(RequireWidget(), static_cast<XmTextPosition>(aText.Length()));
  EndSetting();
}

bool WexWidXmTextField::GetString(OrkDString& aOut)
{
  return TakeTyped(TheMasked ? XtNewString(TheMaskedText.c_str()) : XmTextFieldGetString(RequireWidget()), aOut);
}
