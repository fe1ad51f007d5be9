#include "TykCntrChangeUserPasswd.h"

#include "TykIdPersonTools.h"
#include "TykToolUtil.h"
#include "TykWrpPerson.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexStatus.h"
#include "WexWidXmText.h"

#include <functional>

WEX_PROVIDER(TykCntrChangeUserPasswd)

TykCntrChangeUserPasswd::TykCntrChangeUserPasswd()
{
  WEX_CALLBACKS(TykCntrChangeUserPasswd, WEX_ON("TykChangeUserPasswd", ChangeUserPasswd));
}

namespace {
// The dialog's fields in the order they stand; false when it holds none.
bool ForEachField(WexHandle& aDialog, const std::function<void(WexWidXmTextCommon&)>& aDo)
{
  WexWidCoreWexHandle dialog;
  dialog.AssignIfOfType(aDialog);
  if (dialog.IsNull())
    return false;
  WexForEachText(*dialog.operator->(), aDo);
  return true;
}

void FocusFirstField(WexHandle& aDialog)
{
  WexWidXmTextCommon* first = nullptr;
  ForEachField(aDialog, [&first](WexWidXmTextCommon& aText) { first = first ? first : &aText; });
  if (first)
    first->TakeFocus();
}
} // namespace

void TykCntrChangeUserPasswd::ChangeUserPasswd(WexCBArgs& aArgs)
{
  // A field that refused what was typed keeps the text for the person to
  // correct and says why now, when the change is asked for: nothing is
  // changed meanwhile.
  WexHandle dialog;
  bool popup = CallingPopup(aArgs, dialog);
  WexWidXmTextCommon* refused = nullptr;
  if (popup)
    ForEachField(dialog, [&refused](WexWidXmTextCommon& aText) {
      refused = refused || !aText.HoldsRefusedText() ? refused : &aText;
    });
  if (refused) {
    refused->TellRefusal();
    FocusFirstField(dialog);
    return;
  }
  // A dialog popped up from the editor has a plain wrapper of its own,
  // whose parent is the editor's.
  WexHandle at;
  GetWrapper(at);
  TykWrpPersonWexHandle person;
  while (!at.IsNull() && person.IsNull()) {
    person.AssignIfOfType(at);
    WexHandle parent;
    at->GetParent(parent);
    at = parent;
  }
  if (person.IsNull()) {
    TykSetStatus(aArgs, TykIdErrNoPersonBound, WexSeverity::Error);
    return;
  }
  person->ChangePasswd(aArgs);
  WexHandle status;
  aArgs.GetStatus(status);
  WexStatusWexHandle typed;
  typed.AssignIfOfType(status);
  if (typed.IsNull() || typed->IsOk()) {
    PopdownDialog(aArgs);
    return;
  }
  // Refused, the fields are emptied with the editor's copies of them, so
  // that the dialog shows what it holds: what is typed next is all there is,
  // and it goes into the first field.
  if (popup) {
    ForEachField(dialog, [](WexWidXmTextCommon& aText) { aText.SetString(""); });
    FocusFirstField(dialog);
  }
}
