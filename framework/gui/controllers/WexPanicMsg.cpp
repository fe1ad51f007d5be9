#include "WexPanicMsg.h"

#include "WexProvider.h"
#include "WexWidgetResources.h"

#include "OrkIof.h"

#include <Xm/MessageB.h>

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
  resources.AddXmString(XmNmessageString, aText);
  resources.Add(XmNdialogStyle, XmDIALOG_SYSTEM_MODAL);
  Widget dialog = XmCreateErrorDialog(aParent, const_cast<char*>("PanicDialog"), resources.Args(),
                                      resources.Count());
  XtUnmanageChild(XmMessageBoxGetChild(dialog, XmDIALOG_CANCEL_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(dialog, XmDIALOG_HELP_BUTTON));
  XtManageChild(dialog);
  XtAddCallback(dialog, XmNokCallback, AbortCB, nullptr);
}

void WexPanicMsg::AbortCB(Widget, XtPointer, XtPointer)
{
  OrkIofPrintf("Aborting program...\n");
  exit(1);
}
