// The panic dialog: a system-modal error box whose only button, like the
// window manager's close, ends the program with status 1.
#ifndef WEXPANICMSG_H
#define WEXPANICMSG_H

#include "WexObject.h"

#include <X11/Intrinsic.h>

class WexPanicMsg : public WexObject
{
public:
  WEX_TYPE_NAMES(WexPanicMsg, WexObject)

  // Without a parent the text is printed and the program ends at once.
  void Show(Widget aParent, const char* aText);
  static void AbortCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
};

WEX_DECLARE_HANDLE(WexPanicMsg, WexHandle);

#endif
