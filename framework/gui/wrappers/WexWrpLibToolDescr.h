// The development tool that lists the stored tool descriptions.
#ifndef WEXWRPLIBTOOLDESCR_H
#define WEXWRPLIBTOOLDESCR_H

#include "WexWrp.h"

class WexWrpLibToolDescr : public WexWrp
{
public:
  WexWrpLibToolDescr() { RegisterLibCallbacks(); }
  WEX_TYPE_NAMES(WexWrpLibToolDescr, WexWrp)

  // Binds the tool library of the setup database.
  void AttachOwnModel() override;
};

WEX_DECLARE_HANDLE(WexWrpLibToolDescr, WexWrpWexHandle);

#endif
