/*
 * Makes the Motif message, selection and file selection dialogs and turns their buttons into calls
 * of the resolved callbacks. Each InitiatePopup creates the box in its shell and stores it with
 * SetWidget first, because the close handler and the button callbacks are attached to that widget.
 * A message box press goes through Pressed to Press, which makes the call. A selection box first
 * stores its text in TheSelection, and Take then hands it to the callback, tidies the text field
 * and shows the status. A typed text that is refused stops before Take.
 */
#include "WexWidXmMessageBox.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexDialogKeeper.h"
#include "WexMonitor.h"
#include "WexPixmap.h"
#include "WexProvider.h"
#include "WexViewBase.h"
#include "WexWidShell.h"
#include "WexWidXmText.h"

#include <Xm/FileSB.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>

#include <string>
#include <Xm/MwmUtil.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>

#include <algorithm>
#include <functional>
#include <cstring>

WEX_PROVIDER(WexWidXmMessageBox)
WEX_PROVIDER(WexWidXmSelectionBox)
WEX_PROVIDER(WexWidXmFileSelectionBox)

namespace {
// Resize, move, minimise and maximise; closing goes through the buttons.
const int DialogFunctions = MWM_FUNC_RESIZE | MWM_FUNC_MOVE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE;

using DialogMaker = Widget (*)(Widget, String, ArgList, Cardinal);

// Motif's dialog makers return the box, not the shell they put around it. The shell is therefore
// reached as the box's parent, here for the keeper and in the callers for the window manager
// settings.
Widget MakeDialog(DialogMaker aMaker, const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  WexWidCoreWexHandle parent = aParent;
  Widget dialog = aMaker(parent->GetWidget(), const_cast<char*>(static_cast<const char*>(aName)),
                         aResources.Args(), aResources.Count());
  WexDialogKeeper::Adopt(XtParent(dialog));
  return dialog;
}

// The compound string lives only during aUse and is freed right after, so aUse must hand it to
// something that copies it, as Motif does with resources and list items.
void WithCompound(const char* aText, const std::function<void(XmString)>& aUse)
{
  XmString text = WexCreateXmString(aText);
  aUse(text);
  XmStringFree(text);
}
} // namespace

void WexWidXmMessageBox::Initiate(const OrkDString&, WexHandle&, WexWidgetResources&)
{
  WexError("WexWidXmMessageBox::Initiate not implemented.");
}

void WexWidXmMessageBox::InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  SetWidget(MakeDialog(XmCreateMessageDialog, aName, aParent, aResources));
  XtVaSetValues(XtParent(GetWidget()), XmNmwmFunctions, DialogFunctions, nullptr);
  AnswerWMClose();
  Initialize(aName, aParent);
  const char* buttons[] = {XmNokCallback, XmNcancelCallback, XmNhelpCallback};
  for (const char* button : buttons)
    XtAddCallback(GetWidget(), button, ButtonCB, this);
}

void WexWidXmMessageBox::AnswerWMClose()
{
  WexAnswerWMClose(XtParent(RequireWidget()), WMCloseCB, this);
}

// Cancel must be both resolved and managed to be chosen, so a box whose Cancel button is hidden
// answers as OK even when it has a Cancel callback. Pressed is virtual, so a selection box takes
// its text on this path too.
void WexWidXmMessageBox::WMCloseCB(Widget, XtPointer aClient, XtPointer)
{
  WexWidXmMessageBox* self = static_cast<WexWidXmMessageBox*>(aClient);
  Widget cancel = self->GetChild(XmDIALOG_CANCEL_BUTTON);
  bool cancels = self->TheCancelCB.IsResolved() && cancel && XtIsManaged(cancel);
  self->Pressed(cancels ? XmCR_CANCEL : XmCR_OK);
}

void WexWidXmMessageBox::ButtonCB(Widget, XtPointer aClient, XtPointer aCall)
{
  static_cast<WexWidXmMessageBox*>(aClient)->Pressed(static_cast<XmAnyCallbackStruct*>(aCall)->reason);
}

void WexWidXmMessageBox::Pressed(int aReason)
{
  // A reason other than OK or Cancel falls to the Help callback.
  WexCBDescr& callback = aReason == XmCR_OK ? TheOkCB : aReason == XmCR_CANCEL ? TheCancelCB : TheHelpCB;
  WexCBArgs args;
  Press(callback, args);
}

bool WexWidXmMessageBox::Press(WexCBDescr& aCallback, WexCBArgs& aArgs)
{
  if (!aCallback.IsResolved())
    return false;
  WexHandle self;
  aArgs.SetValue(0, This(self));
  aCallback.FillArgs(aArgs);
  aCallback.GetCallback()->Call(aArgs);
  return true;
}

void WexWidXmMessageBox::Popdown()
{
  if (GetWidget())
    XtPopdown(XtParent(GetWidget()));
}

void WexWidXmMessageBox::SetDialogTitle(const char* aText)
{
  WithCompound(aText, [this](XmString aTitle) { SetResource(XmNdialogTitle, reinterpret_cast<XtArgVal>(aTitle)); });
}

// Turns blanks into newlines in place, so the length never changes. With Columns at 90, a line
// starting at 0 and blanks at 84 and 95, the search back from 90 finds 84, and the next line
// starts at 85. The loop ends once 90 characters or fewer remain.
OrkDString WexWidXmMessageBox::Wrapped(const char* aText)
{
  std::string text = aText;
  size_t start = 0;
  while (text.size() - start > static_cast<size_t>(Columns)) {
    size_t end = text.find('\n', start);
    // A newline already within reach ends the line by itself: one at 40 moves the start to 41 and
    // no blank is touched.
    if (end != std::string::npos && end - start <= static_cast<size_t>(Columns)) {
      start = end + 1;
      continue;
    }
    size_t blank = text.rfind(' ', start + Columns);
    // No blank within the line means a word longer than the limit. It stays whole and the break
    // goes to the first blank behind it, so that line runs over; with no blank left the rest stays
    // as it is.
    if (blank == std::string::npos || blank <= start)
      blank = text.find(' ', start + Columns);
    if (blank == std::string::npos)
      break;
    text[blank] = '\n';
    start = blank + 1;
  }
  return text.c_str();
}

void WexWidXmMessageBox::SetMessage(const char* aText)
{
  Unmap();
  WithCompound(Wrapped(aText),
               [this](XmString aMessage) { SetResource(XmNmessageString, reinterpret_cast<XtArgVal>(aMessage)); });
  Map();
}

void WexWidXmMessageBox::PassBoxCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  if (!aCallback.IsEmpty() && !PassUpdateCB(aKind, aCallback))
    WexError("Dialog %s has no view of its kind.", static_cast<const char*>(Name()));
}

void WexWidXmMessageBox::SetMessageUpdateCB(const WexCBDescr& aCallback)
{
  PassBoxCB(WexUpdateCB::Message, aCallback);
}

void WexWidXmMessageBox::SetTitleUpdateCB(const WexCBDescr& aCallback)
{
  PassBoxCB(WexUpdateCB::Title, aCallback);
}

// Virtual because a selection box needs a different Motif lookup for its children; ShowChild and
// WMCloseCB work for both kinds through it.
Widget WexWidXmMessageBox::GetChild(unsigned char aChild)
{
  return XmMessageBoxGetChild(RequireWidget(), aChild);
}

void WexWidXmMessageBox::ShowChild(unsigned char aChild, bool aShow)
{
  Widget child = GetChild(aChild);
  if (!child)
    return;
  if (aShow)
    XtManageChild(child);
  else
    XtUnmanageChild(child);
}

void WexWidXmMessageBox::SetSymbolPixmap(const OrkDString& aIcon)
{
  WexHandle self;
  // When the pixmap cannot be had, the resource is not touched and the box keeps the symbol it
  // had.
  Pixmap pixmap = WexPixmap::Get(This(self), aIcon);
  if (pixmap)
    SetResource(XmNsymbolPixmap, pixmap);
  else
    WexError("Not able to load pixmap %s.", static_cast<const char*>(aIcon));
}

void WexWidXmSelectionBox::Initiate(const OrkDString&, WexHandle&, WexWidgetResources&)
{
  WexError("WexWidXmSelectionBox::Initiate not implemented.");
}

// Does not call the base version, which would make a message dialog and attach ButtonCB; the
// buttons here need SelectionButtonCB, which takes the text first.
void WexWidXmSelectionBox::InitiatePopup(const OrkDString& aName, WexHandle& aParent,
                                         WexWidgetResources& aResources)
{
  SetWidget(MakeDialog(XmCreateSelectionDialog, aName, aParent, aResources));
  AnswerWMClose();
  Initialize(aName, aParent);
  AddButtons();
}

void WexWidXmSelectionBox::AddButtons()
{
  const char* buttons[] = {XmNokCallback, XmNcancelCallback, XmNhelpCallback, XmNapplyCallback};
  for (const char* button : buttons)
    XtAddCallback(GetWidget(), button, SelectionButtonCB, this);
}

Widget WexWidXmSelectionBox::GetChild(unsigned char aChild)
{
  return XmSelectionBoxGetChild(RequireWidget(), aChild);
}

void WexWidXmSelectionBox::SelectionButtonCB(Widget, XtPointer aClient, XtPointer aCall)
{
  WexWidXmSelectionBox* self = static_cast<WexWidXmSelectionBox*>(aClient);
  XmSelectionBoxCallbackStruct* data = static_cast<XmSelectionBoxCallbackStruct*>(aCall);
  self->TheSelection = "";
  // A file's name goes as the file box names it (in ISO-8859-1, as the
  // windows that open it take it); every other selection is typed text.
  if (XmIsFileSelectionBox(self->GetWidget())) {
    // The converted name is allocated by Motif and freed here once copied into TheSelection;
    // without a value the selection is empty.
    char* text = data->value ? XmCvtXmStringToCT(data->value) : nullptr;
    self->TheSelection = text ? text : "";
    XtFree(text);
  } else if (!self->TakeTyped(data->reason)) {
    // The refusal has been shown by now, and the button's callback is not called.
    return;
  }
  self->Take(data->reason);
}

// The window manager's close brings no selection data, so the text is read from the field itself.
void WexWidXmSelectionBox::Pressed(int aReason)
{
  if (TakeTyped(aReason))
    Take(aReason);
}

// The text the box holds, through the conversion of every typed text: a
// text that cannot be kept is refused in the error dialog, and stays in
// the field to be mended. Cancel and Help take no text.
bool WexWidXmSelectionBox::TakeTyped(int aReason)
{
  TheSelection = "";
  // Only OK and Apply look for the text field; for other reasons the null widget leads to success
  // with an empty selection.
  Widget text = aReason == XmCR_OK || aReason == XmCR_APPLY ? GetChild(XmDIALOG_TEXT) : nullptr;
  if (!text)
    return true;
  char* typed = XmTextGetString(text);
  OrkDString refusal;
  bool kept = WexKeepTyped(typed, TheSelection, refusal);
  XtFree(typed);
  if (kept)
    return true;
  WexCBArgs args;
  WexStatusWexHandle status;
  WexRefusalStatus(OrkRefusal::Because(refusal), status);
  args.SetStatus(status);
  ShowStatus(args);
  // OK is passed even for a refused Apply, because ClearTakenSelection does nothing for other
  // reasons.
  ClearTakenSelection(XmCR_OK, args);
  return false;
}

void WexWidXmSelectionBox::Take(int aReason)
{
  // Apply has no message of its own, so pressing it without a resolved callback passes silently,
  // while the other buttons report an error.
  struct Button {
    int reason;
    WexCBDescr* callback;
    const char* missing;
  } buttons[] = {{XmCR_OK, &TheOkCB, "No callback for OK."},
                 {XmCR_CANCEL, &TheCancelCB, "No callback for cancel."},
                 {XmCR_HELP, &TheHelpCB, "No callback for help."},
                 {XmCR_APPLY, &TheApplyCB, nullptr}};
  for (Button& button : buttons) {
    if (button.reason != aReason)
      continue;
    WexCBArgs args;
    args.SetValue(TheSelection);
    if (Press(*button.callback, args)) {
      ClearTakenSelection(aReason, args);
      ShowStatus(args);
    } else if (button.missing)
      WexError("%s", button.missing);
    return;
  }
}

// A dialog that stays up after its OK (admitting one person after another)
// starts the next entry empty: what was taken is not appended to. A refused
// text stays, to be mended, selected in the field that has the keyboard:
// what is typed next replaces it.
void WexWidXmSelectionBox::ClearTakenSelection(int aReason, WexCBArgs& aArgs)
{
  WexHandle status;
  aArgs.GetStatus(status);
  // This can run after the callback, so the widget is checked again before its text field is asked
  // for.
  Widget text = aReason == XmCR_OK && GetWidget() ? XmSelectionBoxGetChild(GetWidget(), XmDIALOG_TEXT) : nullptr;
  if (!text)
    return;
  // A null status means the text was accepted.
  if (status.IsNull()) {
    XmTextSetString(text, const_cast<char*>(""));
    return;
  }
  XmProcessTraversal(text, XmTRAVERSE_CURRENT);
  XmTextSetSelection(text, 0, XmTextGetLastPosition(text), XtLastTimestampProcessed(XtDisplay(text)));
}

void WexWidXmSelectionBox::SetListUpdateCB(const WexCBDescr& aCallback)
{
  PassBoxCB(WexUpdateCB::List, aCallback);
}

void WexWidXmSelectionBox::SetItems(const OrkDStringOrkTmpArray& aTexts)
{
  Widget list = GetChild(XmDIALOG_LIST);
  if (!list)
    return;
  XmListDeleteAllItems(list);
  std::vector<OrkDString> texts;
  for (int i = 0; i < aTexts.Size(); i++)
    texts.push_back(aTexts[i]);
  // The order is that of the bytes, not of a dictionary: "Zeta" comes before "alpha", as Z is 90
  // and a is 97. Position 0 in XmListAddItem below means the end of the list, so the items keep
  // this order.
  if (TheSort)
    std::stable_sort(texts.begin(), texts.end(),
                     [](const OrkDString& a, const OrkDString& b) { return strcmp(a, b) < 0; });
  // Motif copies the items, so each compound string goes at once.
  for (const OrkDString& text : texts)
    WithCompound(text, [list](XmString aItem) { XmListAddItem(list, aItem, 0); });
}

// The chosen path is the selection text.
void WexWidXmFileSelectionBox::Initiate(const OrkDString&, WexHandle&, WexWidgetResources&)
{
  WexError("WexWidXmFileSelectionBox::Initiate not implemented.");
}

void WexWidXmFileSelectionBox::InitiatePopup(const OrkDString& aName, WexHandle& aParent,
                                             WexWidgetResources& aResources)
{
  // The folder list names its folders only, the path standing in its own
  // field above: a list of whole paths takes the box's width, and the list
  // of files, the one a person chooses from, was left a few letters wide.
  aResources.Add(XmNpathMode, XmPATH_MODE_RELATIVE);
  // The path mode has to be in aResources by now, since MakeDialog passes them to Motif at
  // creation.
  SetWidget(MakeDialog(XmCreateFileSelectionDialog, aName, aParent, aResources));
  AnswerWMClose();
  Initialize(aName, aParent);
  AddButtons();
}
