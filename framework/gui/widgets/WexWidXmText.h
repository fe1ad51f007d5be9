// The editable texts: the multi-line Motif text and the one-line text
// field. Both hand their text to the losing-focus callback, which is how an
// edited value reaches the model; a button press of the same window, the
// window manager's close and the program's end hand over every text edited
// since (WexDeliverEditedTexts), so that a Save or Apply from a menu never
// acts on the text as it was before the edit and no way out loses it.
// Return in an edited one-line field hands its text over as well. A
// one-line field entered by the keyboard (Tab, or its window taking the
// focus) selects its text, so that what is typed replaces it, as in every
// spreadsheet; a click places the cursor where it points.
#ifndef WEXWIDXMTEXT_H
#define WEXWIDXMTEXT_H

#include "WexCBDescr.h"
#include "WexWidXmPrimitive.h"

#include <functional>
#include <string>

// Text the toolkit hands over, in the program's locale, as the program
// keeps it (ISO-8859-1); false, with the refusal in ISO-8859-1 for the
// error dialog, when it cannot be kept. Every typed text passes it: the
// text widgets and the selection dialogs.
bool WexKeepTyped(const char* aTyped, OrkDString& aOut, OrkDString& aRefusal);

// What the two text widgets share; not made on its own.
class WexWidXmTextCommon : public WexWidXmPrimitive
{
public:
  WEX_TYPE_NAMES(WexWidXmTextCommon, WexWidXmPrimitive)

  virtual void SetString(const OrkDString& aText) = 0;
  // False when the typed text is refused (TakeTyped).
  virtual bool GetString(OrkDString& aOut) = 0;
  void SetEditable(bool aEditable);
  // The three update callbacks go to the view (empty ones are ignored).
  void SetTextUpdateCB(const WexCBDescr& aCallback);
  void SetTextGetCB(const WexCBDescr& aCallback);
  void SetQueryEditableCB(const WexCBDescr& aCallback);
  // Resolved now through the widget's callback lookup.
  void SetLosingFocusCB(const WexCBDescr& aCallback);
  void GetValue(WexCBArgs& aArgs) override;
  // The text to the losing-focus callback, when one is resolved; a refused
  // text goes nowhere.
  void LosingFocus();
  // Hands the text over when the user changed it since the last time.
  void DeliverIfEdited();
  // Whether it holds text typed since it last handed its text over: what a
  // view shows again must not overwrite it (a key typed right after Tab
  // comes before the idle pass that shows the row just stored).
  bool HoldsTypedText() const { return TheEdited; }
  // Whether it holds a typed text it refused and kept for the person to
  // correct: nothing of it was handed over.
  bool HoldsRefusedText() const { return !TheRefused.empty(); }
  // Says the refusal of the text it holds refused, if any.
  void TellRefusal();
  // The keyboard of its window goes to the text.
  void TakeFocus();

protected:
  // Adds the Motif callbacks after the subclass made its widget.
  void AddCallbacks();
  // While the program itself sets the text, a change is no edit.
  void BeginSetting() { TheSetting = true; }
  void EndSetting() { TheSetting = false; }
  bool IsSetting() const { return TheSetting; }
  virtual bool ShowsFocusStatus() const = 0;
  // Return in a one-line field: what was edited is handed over.
  static void ActivateCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  // Text the program sets goes to the toolkit in the program's locale.
  static OrkDString Shown(const char* aText);
  // What the toolkit handed over (freed here) as the program keeps it. A
  // text that cannot be kept is refused in the error dialog (once, however
  // often it is read) and false comes back with what the field held before:
  // a field that shows a stored value shows it again, one that shows none
  // (a password, a name to add) keeps what was typed, for the person to
  // correct.
  bool TakeTyped(char* aText, OrkDString& aOut);
  // The text set or taken last: what a refused text gives way to.
  void Hold(const OrkDString& aText);
  const OrkDString& Held() const { return TheHeld; }
  // Its refusals wait until its window's action asks (TellRefusal): a
  // dialog shown as the field is left would take the keys typed on into
  // the next field, and a Return typed ahead would answer it unseen.
  void WaitWithRefusal() { TheRefusalWaits = true; }

private:
  void PassTextCB(WexUpdateCB aKind, const WexCBDescr& aCallback);
  static void LosingFocusCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  static void ValueChangedCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  void ShowRefusal(const char* aRefusal);

  WexCBDescr TheLosingFocusCB;
  OrkDString TheHeld;
  // The typed text refused and kept, as the toolkit handed it over.
  std::string TheRefused;
  OrkDString TheRefusal;
  bool TheShowsStored = false;
  bool TheRefusalWaits = false;
  bool TheEdited = false;
  bool TheSetting = false;
};

WEX_DECLARE_HANDLE(WexWidXmTextCommon, WexWidXmPrimitiveWexHandle);

class WexWidXmText : public WexWidXmTextCommon
{
public:
  WEX_TYPE_NAMES(WexWidXmText, WexWidXmTextCommon)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void SetString(const OrkDString& aText) override;
  bool GetString(OrkDString& aOut) override;
  // Positions outside the text mean its end.
  void SetInsertionPosition(int aPosition);
  void Replace(int aFrom, int aTo, const char* aText);
  bool Copy();
  bool Cut();
  bool Paste();
  void ClearSelection();
  bool ClipboardHasData();

protected:
  bool ShowsFocusStatus() const override { return false; }
};

WEX_DECLARE_HANDLE(WexWidXmText, WexWidXmTextCommonWexHandle);

class WexWidXmTextField : public WexWidXmTextCommon
{
public:
  WEX_TYPE_NAMES(WexWidXmTextField, WexWidXmTextCommon)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  void SetString(const OrkDString& aText) override;
  bool GetString(OrkDString& aOut) override;
  // Makes it a password field: the widget holds a star for each character
  // typed and the text is kept aside, so that no selection, copy or drag
  // can hand it to another client of the display; a click only places the
  // cursor and the keyboard selects nothing.
  void MaskText();

protected:
  bool ShowsFocusStatus() const override { return true; }

private:
  static void PointerPressEH(Widget aWidget, XtPointer aClient, XEvent* aEvent, Boolean* aGoOn);
  static void FocusCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  // Every change the toolkit is about to make goes into the text kept
  // aside, and the widget gets stars instead.
  static void MaskCB(Widget aWidget, XtPointer aClient, XtPointer aCall);

  // The time of the last button press in the field: a focus that comes
  // with it is the pointer's.
  Time ThePressTime = CurrentTime;
  bool TheMasked = false;
  // A password field's text in the locale's charset, as the toolkit hands
  // it over.
  std::string TheMaskedText;
};

WEX_DECLARE_HANDLE(WexWidXmTextField, WexWidXmTextCommonWexHandle);

// Every text widget of the tree under the widget, the widget included.
void WexForEachText(WexWidCore& aWidget, const std::function<void(WexWidXmTextCommon&)>& aDo);

// The widget at the top of the widget's tree: its window.
WexWidCoreWexHandle WexTopWidget(WexWidCore& aWidget);

// Every text of the widget's window edited since it last handed its text
// over hands it over now.
void WexDeliverEditedTexts(WexWidCore& aWidget);

#endif
