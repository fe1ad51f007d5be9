/*
 * Shows a fatal error and leaves the user no choice but to end the program. Show builds a Motif
 * error dialog whose OK button and window close both lead to AbortCB, which exits with status 1.
 * Show itself returns as soon as the dialog is up, so the caller's code runs on until the user
 * answers.
 */
#include "WexPanicMsg.h"

#include "WexDialogKeeper.h"
#include "WexProvider.h"
#include "WexWidXmMessageBox.h"
#include "WexWidgetResources.h"

#include "OrkIof.h"

#include <Xm/MessageB.h>
#include <Xm/Protocols.h>

#include <cstdlib>

WEX_PROVIDER(WexPanicMsg)

void WexPanicMsg::Show(Widget aParent, const char* aText)
{
  if (!aParent) {
    OrkIofPrintf("*** P A N I C: %s\n", aText);
    exit(1);
  }
  WexWidgetResources resources;
  resources.AddXmString(XmNdialogTitle, "PANIC");
  resources.AddXmString(XmNokLabelString, "Abort program");
  resources.AddXmString(XmNmessageString, WexWidXmMessageBox::Wrapped(aText));
  resources.Add(XmNdialogStyle, XmDIALOG_SYSTEM_MODAL);
  Widget dialog = XmCreateErrorDialog(aParent, const_cast<char*>("PanicDialog"), resources.Args(),
                                      resources.Count());
  // An error dialog comes with Cancel and Help buttons; neither has a meaning here.
  XtUnmanageChild(XmMessageBoxGetChild(dialog, XmDIALOG_CANCEL_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(dialog, XmDIALOG_HELP_BUTTON));
  XtAddCallback(dialog, XmNokCallback, AbortCB, nullptr);
  // The window manager's close is the same answer: the dialog stays until
  // the program ends, never leaving a process without a window.
  Widget shell = XtParent(dialog);
  // By default Motif would take the dialog down on a close. With that switched off, only the
  // protocol callback below acts.
  XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  Atom deleteWindow = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, deleteWindow, AbortCB, nullptr);
  WexDialogKeeper::Adopt(shell);
  // Managing the box pops up its shell, so this comes last, when the callbacks are in place.
  XtManageChild(dialog);
}

void WexPanicMsg::AbortCB(Widget, XtPointer, XtPointer)
{
  OrkIofPrintf("Aborting program...\n");
  exit(1);
}
