// The wrapper of the status dialogs: it holds the status shown and gives
// the dialog its message text.
#ifndef WEXWRPSTATUS_H
#define WEXWRPSTATUS_H

#include "WexStatus.h"
#include "WexWrp.h"

class WexWrpStatus : public WexWrp
{
public:
  WexWrpStatus();
  WEX_TYPE_NAMES(WexWrpStatus, WexWrp)

  void SetStatus(const WexHandle& aStatus) { TheStatus = aStatus; }
  // "WexSetStatus": the status from value handle 0, as the tool manager
  // hands it over before the dialog opens.
  void TakeStatus(WexCBArgs& aArgs);
  void GetMessageText(WexCBArgs& aArgs);

private:
  WexStatusWexHandle TheStatus;
};

WEX_DECLARE_HANDLE(WexWrpStatus, WexWrpWexHandle);

#endif
