// A tool on any library model: it lists, creates, renames, deletes and
// opens the library's items and adds nothing else.
#ifndef WEXWRPLIB_H
#define WEXWRPLIB_H

#include "WexWrp.h"

class WexWrpLib : public WexWrp
{
public:
  WexWrpLib() { RegisterLibCallbacks(); }
  WEX_TYPE_NAMES(WexWrpLib, WexWrp)
};

WEX_DECLARE_HANDLE(WexWrpLib, WexWrpWexHandle);

#endif
