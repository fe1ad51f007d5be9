#include "WexWrpStatus.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(WexWrpStatus)
WEX_CALLBACK(WexWrpStatus, SetStatusCB);
WEX_CALLBACK(WexWrpStatus, GetMessageText);

WexWrpStatus::WexWrpStatus()
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexWrpStatusSetStatusCB(self, "WexSetStatus"));
  AddCallback(new CBWexWrpStatusGetMessageText(self, "WexMessage"));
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
