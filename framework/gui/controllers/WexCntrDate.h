// Answers the current date ("WexCurrentDate", argument 0: the format,
// "${year}${month}${date}" without it) in value string 0.
#ifndef WEXCNTRDATE_H
#define WEXCNTRDATE_H

#include "WexCntr.h"

class WexCntrDate : public WexCntr
{
public:
  WexCntrDate();
  WEX_TYPE_NAMES(WexCntrDate, WexCntr)
  void CurrentDate(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(WexCntrDate, WexCntrWexHandle);

#endif
