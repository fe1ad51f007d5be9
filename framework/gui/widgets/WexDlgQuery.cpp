#include "WexDlgQuery.h"

#include "WexDialogKeeper.h"
#include "WexProvider.h"
#include "WexToolHost.h"
#include "WexWidgetResources.h"

#include "OrkAssert.h"

#include <Xm/MessageB.h>
#include <Xm/Protocols.h>

WEX_PROVIDER(WexDlgQuery)

namespace {
// One question is open at a time: -1 while it waits, 1 for OK, 0 for Cancel.
int TheAnswer = -1;
} // namespace

WexDlgQuery::~WexDlgQuery()
{
  if (TheDialog)
    XtDestroyWidget(XtParent(TheDialog));
}

void WexDlgQuery::AnswerCB(Widget, XtPointer aClient, XtPointer)
{
  TheAnswer = static_cast<int>(reinterpret_cast<long>(aClient));
}

bool WexDlgQuery::Ask(Widget aParent, const char* aQuestion)
{
  OrkAssertText(aParent != nullptr, "aParent");
  TheAnswer = -1;
  WexWidgetResources resources;
  resources.AddXmString(XmNmessageString, aQuestion);
  if (!TheDialog) {
    resources.AddXmString(XmNdialogTitle, "Query");
    resources.AddXmString(XmNokLabelString, "OK");
    resources.AddXmString(XmNcancelLabelString, "Cancel");
    resources.Add(XmNdialogStyle, XmDIALOG_SYSTEM_MODAL);
    TheDialog = XmCreateQuestionDialog(aParent, const_cast<char*>("QuestionDialog"), resources.Args(),
                                       resources.Count());
    XtUnmanageChild(XmMessageBoxGetChild(TheDialog, XmDIALOG_HELP_BUTTON));
    XtAddCallback(TheDialog, XmNokCallback, AnswerCB, reinterpret_cast<XtPointer>(1L));
    XtAddCallback(TheDialog, XmNcancelCallback, AnswerCB, reinterpret_cast<XtPointer>(0L));
    Widget shell = XtParent(TheDialog);
    Atom deleteWindow = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(shell, deleteWindow, AnswerCB, reinterpret_cast<XtPointer>(0L));
    WexDialogKeeper::Adopt(shell);
  } else {
    XtSetValues(TheDialog, resources.Args(), resources.Count());
  }
  XtManageChild(TheDialog);
  XtAppContext context = WexTools() ? WexTools()->GetAppContext() : nullptr;
  OrkAssertText(context != nullptr, "AppContext");
  while (TheAnswer == -1) {
    XEvent event;
    XtAppNextEvent(context, &event);
    XtDispatchEvent(&event);
  }
  XtUnmanageChild(TheDialog);
  return TheAnswer != 0;
}
