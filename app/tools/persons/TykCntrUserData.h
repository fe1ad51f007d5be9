// Answers the full name and the report directory of the current user (the
// login, or the user chosen in the week list) for any window.
#ifndef TYKCNTRUSERDATA_H
#define TYKCNTRUSERDATA_H

#include "WexCntr.h"

class TykCntrUserData : public WexCntr
{
public:
  TykCntrUserData();
  WEX_TYPE_NAMES(TykCntrUserData, WexCntr)
  void UserName(WexCBArgs& aArgs);
  // Leaves the value alone, with an error line, when the current user is
  // no person.
  void UserDirectory(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(TykCntrUserData, WexCntrWexHandle);

#endif
