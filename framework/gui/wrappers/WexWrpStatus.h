// The wrapper behind the four status dialogs: it holds the status the
// tool manager shows ("WexSetStatus") and gives the dialog its text
// ("WexMessage"). Other names are looked up in the wrapper of the widget
// over which the status is shown.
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
  // Value handle 0: the status.
  void SetStatusCB(WexCBArgs& aArgs);
  // Value string 0: the status's text; nothing without a status.
  void GetMessageText(WexCBArgs& aArgs);

private:
  WexStatusWexHandle TheStatus;
};

WEX_DECLARE_HANDLE(WexWrpStatus, WexWrpWexHandle);

#endif
