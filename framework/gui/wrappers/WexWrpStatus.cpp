/*
 * Keeps one status handle, set through a callback or directly, and answers message requests with
 * its text, leaving the argument block untouched while there is none.
 */
#include "WexWrpStatus.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(WexWrpStatus)

WexWrpStatus::WexWrpStatus()
{
  WEX_CALLBACKS(WexWrpStatus, WEX_ON("WexSetStatus", SetStatusCB), WEX_ON("WexMessage", GetMessageText));
}

void WexWrpStatus::SetStatusCB(WexCBArgs& aArgs)
{
  WexHandle status;
  aArgs.GetValue(status);
  TheStatus.AssignIfOfType(status);
}

void WexWrpStatus::GetMessageText(WexCBArgs& aArgs)
{
  if (TheStatus.IsNull())
    return;
  OrkDString text;
  TheStatus->GetText(text);
  aArgs.SetValue(text);
}
