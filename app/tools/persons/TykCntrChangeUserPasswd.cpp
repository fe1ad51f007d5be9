#include "TykCntrChangeUserPasswd.h"

#include "TykIdPersonTools.h"
#include "TykToolUtil.h"
#include "TykWrpPerson.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexStatus.h"
#include "WexWidXmText.h"

WEX_PROVIDER(TykCntrChangeUserPasswd)

TykCntrChangeUserPasswd::TykCntrChangeUserPasswd()
{
  WEX_CALLBACKS(TykCntrChangeUserPasswd, WEX_ON("TykChangeUserPasswd", ChangeUserPasswd));
}

void TykCntrChangeUserPasswd::ChangeUserPasswd(WexCBArgs& aArgs)
{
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
  WexHandle dialog;
  if (typed.IsNull() || typed->IsOk())
    PopdownDialog(aArgs);
  // Refused, the fields are emptied with the editor's copies of them, so
  // that the dialog shows what it holds: what is typed next is all there is,
  // and it goes into the first field.
  else if (CallingPopup(aArgs, dialog)) {
    WexWidXmTextCommon* first = nullptr;
    WexForEachText(*WexWidCoreWexHandle(dialog).operator->(), [&first](WexWidXmTextCommon& aText) {
      aText.SetString("");
      first = first ? first : &aText;
    });
    if (first)
      first->TakeFocus();
  }
}
