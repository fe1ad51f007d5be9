/*
 * Answers who the user is by handing the matching OrkUtil function to the argument block, which
 * fills its value from it; nothing is kept here.
 */
#include "WexCntrUserName.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

#include "OrkUtil.h"

WEX_PROVIDER(WexCntrUserName)

WexCntrUserName::WexCntrUserName()
{
  WEX_CALLBACKS(WexCntrUserName, WEX_ON("WexUserName", UserName), WEX_ON("WexUserFullName", UserFullName));
}

void WexCntrUserName::UserName(WexCBArgs& aArgs)
{
  aArgs.SetValueFrom(OrkUtilUserName);
}

void WexCntrUserName::UserFullName(WexCBArgs& aArgs)
{
  aArgs.SetValueFrom(OrkUtilUserFullName);
}
