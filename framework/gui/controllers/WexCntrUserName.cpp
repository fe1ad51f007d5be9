#include "WexCntrUserName.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

#include "OrkUtil.h"

WEX_PROVIDER(WexCntrUserName)
WEX_CALLBACK(WexCntrUserName, UserName);
WEX_CALLBACK(WexCntrUserName, UserFullName);

WexCntrUserName::WexCntrUserName()
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexCntrUserNameUserName(self, "WexUserName"));
  AddCallback(new CBWexCntrUserNameUserFullName(self, "WexUserFullName"));
}

void WexCntrUserName::UserName(WexCBArgs& aArgs)
{
  OrkDString name;
  OrkUtilUserName(name);
  aArgs.SetValue(name);
}

void WexCntrUserName::UserFullName(WexCBArgs& aArgs)
{
  OrkDString name;
  OrkUtilUserFullName(name);
  aArgs.SetValue(name);
}
