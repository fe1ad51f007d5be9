/*
 * Binds the setup manager's tool library as the model; without a manager none is bound.
 */
#include "WexWrpLibToolDescr.h"

#include "WexProvider.h"
#include "WexSetupManager.h"

WEX_PROVIDER(WexWrpLibToolDescr)

void WexWrpLibToolDescr::AttachOwnModel()
{
  if (!WexSetupMgr)
    return;
  WexModelOrkHandle library;
  WexSetupMgr->GetToolLib(library);
  SetModel(library);
}
