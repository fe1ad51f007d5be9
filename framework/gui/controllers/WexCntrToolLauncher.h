// Opens a named tool on a new wrapper of a named class
// ("WexOpenToolOnWrp", arguments: wrapper class, tool), and the logger tool
// ("WexOpenLoggerTool").
#ifndef WEXCNTRTOOLLAUNCHER_H
#define WEXCNTRTOOLLAUNCHER_H

#include "WexCntr.h"

class WexCntrToolLauncher : public WexCntr
{
public:
  WexCntrToolLauncher();
  WEX_TYPE_NAMES(WexCntrToolLauncher, WexCntr)
  void OpenToolOnWrp(WexCBArgs& aArgs);
  void OpenLoggerTool(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(WexCntrToolLauncher, WexCntrWexHandle);

#endif
