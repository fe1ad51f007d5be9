#include "WexDlgQuery.h"

#include "WexDialogKeeper.h"
#include "WexProvider.h"
#include "WexToolHost.h"
#include "WexWidgetResources.h"

#include "OrkAssert.h"

#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>

WEX_PROVIDER(WexDlgQuery)

namespace {
// One question is open at a time: -1 while it waits, then the answer.
int TheAnswer = -1;

unsigned char DefaultButton(const WexQueryLabels& aLabels)
{
  return aLabels.okDoes == WexQueryOk::Loses ? XmDIALOG_CANCEL_BUTTON : XmDIALOG_OK_BUTTON;
}

XtPointer AnswerData(WexQueryAnswer aAnswer)
{
  return reinterpret_cast<XtPointer>(static_cast<long>(aAnswer));
}
} // namespace

WexDlgQuery::~WexDlgQuery()
{
  if (!TheDialog)
    return;
  Widget shell = XtParent(TheDialog);
  XtRemoveCallback(shell, XtNdestroyCallback, DestroyedCB, this);
  XtDestroyWidget(shell);
}

void WexDlgQuery::AnswerCB(Widget, XtPointer aClient, XtPointer)
{
  TheAnswer = static_cast<int>(reinterpret_cast<long>(aClient));
}

void WexDlgQuery::DestroyedCB(Widget, XtPointer aClient, XtPointer)
{
  static_cast<WexDlgQuery*>(aClient)->TheDialog = nullptr;
}

// A third button added to the box stands after OK, before Cancel.
void WexDlgQuery::Make(Widget aParent, const WexQueryLabels& aLabels)
{
  WexWidgetResources resources;
  resources.AddXmString(XmNdialogTitle, "Query");
  resources.AddXmString(XmNokLabelString, aLabels.ok);
  resources.AddXmString(XmNcancelLabelString, aLabels.cancel);
  resources.Add(XmNdialogStyle, XmDIALOG_SYSTEM_MODAL);
  resources.Add(XmNdefaultButtonType, DefaultButton(aLabels));
  TheDialog = XmCreateQuestionDialog(aParent, const_cast<char*>("QuestionDialog"), resources.Args(),
                                     resources.Count());
  XtUnmanageChild(XmMessageBoxGetChild(TheDialog, XmDIALOG_HELP_BUTTON));
  XtAddCallback(TheDialog, XmNokCallback, AnswerCB, AnswerData(WexQueryAnswer::Ok));
  XtAddCallback(TheDialog, XmNcancelCallback, AnswerCB, AnswerData(WexQueryAnswer::Cancel));
  Widget other = nullptr;
  if (aLabels.other) {
    WexWidgetResources label;
    label.AddXmString(XmNlabelString, aLabels.other);
    other = XmCreatePushButton(TheDialog, const_cast<char*>("other"), label.Args(), label.Count());
    XtAddCallback(other, XmNactivateCallback, AnswerCB, AnswerData(WexQueryAnswer::Other));
    XtManageChild(other);
  }
  // Tab goes from button to button in the order they stand, each a tab
  // group of its own, made so in that order; Return presses the one that
  // has the keyboard.
  for (Widget button : {XmMessageBoxGetChild(TheDialog, XmDIALOG_OK_BUTTON), other,
                        XmMessageBoxGetChild(TheDialog, XmDIALOG_CANCEL_BUTTON)})
    if (button)
      XtVaSetValues(button, XmNnavigationType, XmEXCLUSIVE_TAB_GROUP, nullptr);
  TheDefault = XmMessageBoxGetChild(TheDialog, DefaultButton(aLabels));
  Widget shell = XtParent(TheDialog);
  XtAddCallback(shell, XtNdestroyCallback, DestroyedCB, this);
  Atom deleteWindow = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, deleteWindow, AnswerCB, AnswerData(WexQueryAnswer::Cancel));
  WexDialogKeeper::Adopt(shell);
}

WexQueryAnswer WexDlgQuery::Ask(Widget aParent, const char* aQuestion, const WexQueryLabels& aLabels)
{
  OrkAssertText(aParent != nullptr, "aParent");
  TheAnswer = -1;
  if (!TheDialog)
    Make(aParent, aLabels);
  WexWidgetResources resources;
  resources.AddXmString(XmNmessageString, aQuestion);
  XtSetValues(TheDialog, resources.Args(), resources.Count());
  XtManageChild(TheDialog);
  // The default button has the keyboard when the question opens.
  XmProcessTraversal(TheDefault, XmTRAVERSE_CURRENT);
  XtAppContext context = WexTools() ? WexTools()->GetAppContext() : nullptr;
  OrkAssertText(context != nullptr, "AppContext");
  // One event, input or timer at a time, so that a signal's note (an input)
  // is seen at once, not only with the next event of the display.
  while (TheAnswer == -1 && TheDialog && !WexTools()->IsExiting() && !WexTools()->IsEndRequested())
    XtAppProcessEvent(context, XtIMAll);
  if (TheDialog)
    XtUnmanageChild(TheDialog);
  return TheAnswer == -1 ? WexQueryAnswer::Cancel : static_cast<WexQueryAnswer>(TheAnswer);
}
