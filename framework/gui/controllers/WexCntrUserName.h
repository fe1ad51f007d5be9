// Answers the user's login ("WexUserName") and full name
// ("WexUserFullName") in value string 0.
#ifndef WEXCNTRUSERNAME_H
#define WEXCNTRUSERNAME_H

#include "WexCntr.h"

class WexCntrUserName : public WexCntr
{
public:
  WexCntrUserName();
  WEX_TYPE_NAMES(WexCntrUserName, WexCntr)
  void UserName(WexCBArgs& aArgs);
  void UserFullName(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(WexCntrUserName, WexCntrWexHandle);

#endif
