// A question that does not return before it is answered: a system-modal
// Motif question dialog with its own event loop. It answers OK or Cancel,
// or one of three where a third button stands between them (Save, Discard,
// Cancel). The program's end (a signal) answers it as Cancel.
#ifndef WEXDLGQUERY_H
#define WEXDLGQUERY_H

#include "WexObject.h"
#include "WexToolLink.h"

#include <X11/Intrinsic.h>

enum class WexQueryAnswer { Cancel, Ok, Other };

// The labels of a question's buttons, from the left: OK, the third button
// (none when null) and Cancel, and what its OK does: the default button,
// which has the keyboard when the question opens, is OK where it keeps
// what is stored and Cancel where it deletes or discards.
struct WexQueryLabels {
  explicit WexQueryLabels(WexQueryOk aOkDoes) : okDoes(aOkDoes) {}
  const char* ok = "OK";
  const char* other = nullptr;
  const char* cancel = "Cancel";
  WexQueryOk okDoes;
};

class WexDlgQuery : public WexObject
{
public:
  WEX_TYPE_NAMES(WexDlgQuery, WexObject)
  WexDlgQuery() = default;
  // The dialog goes with the question: each question makes its own.
  ~WexDlgQuery() override;
  WexDlgQuery(const WexDlgQuery&) = delete;
  WexDlgQuery& operator=(const WexDlgQuery&) = delete;

  // The button pressed; the window manager's close is Cancel, and so is
  // an end of the program while the question waits (a signal's end, run
  // by this loop), which takes the dialog with the other windows. The
  // labels are those of the first question asked with this object.
  WexQueryAnswer Ask(Widget aParent, const char* aQuestion, const WexQueryLabels& aLabels);

private:
  static void AnswerCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  static void DestroyedCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  void Make(Widget aParent, const WexQueryLabels& aLabels);

  Widget TheDialog = nullptr;
  Widget TheDefault = nullptr;
};

WEX_DECLARE_HANDLE(WexDlgQuery, WexHandle);

#endif
