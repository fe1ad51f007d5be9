// A yes-or-no question that does not return before it is answered: a
// system-modal Motif question dialog with its own event loop.
#ifndef WEXDLGQUERY_H
#define WEXDLGQUERY_H

#include "WexObject.h"

#include <X11/Intrinsic.h>

class WexDlgQuery : public WexObject
{
public:
  WEX_TYPE_NAMES(WexDlgQuery, WexObject)
  WexDlgQuery() = default;
  // The dialog goes with the question: each question makes its own.
  ~WexDlgQuery() override;
  WexDlgQuery(const WexDlgQuery&) = delete;
  WexDlgQuery& operator=(const WexDlgQuery&) = delete;

  // True for OK. Closing the dialog through the window manager counts as
  // Cancel; each question shows its own text.
  bool Ask(Widget aParent, const char* aQuestion);

private:
  static void AnswerCB(Widget aWidget, XtPointer aClient, XtPointer aCall);

  Widget TheDialog = nullptr;
};

WEX_DECLARE_HANDLE(WexDlgQuery, WexHandle);

#endif
