/*
 * Two callbacks answer for the current user by putting a text into the callback block's value. The
 * full name comes straight from a shared helper, while the directory needs a transaction on the
 * time database and the person found under the login.
 */
#include "TykCntrUserData.h"

#include "OrkTransaction.h"
#include "TykMdlPerson.h"
#include "TykUtil.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"

WEX_PROVIDER(TykCntrUserData)

TykCntrUserData::TykCntrUserData()
{
  WEX_CALLBACKS(TykCntrUserData, WEX_ON("TykUserName", UserName), WEX_ON("TykUserDirectory", UserDirectory));
}

void TykCntrUserData::UserName(WexCBArgs& aArgs)
{
  aArgs.SetValueFrom(TykCurrentUserFullName);
}

void TykCntrUserData::UserDirectory(WexCBArgs& aArgs)
{
  OrkTransaction transaction(TykTimeDB);
  OrkDString user;
  TykCurrentUser(user);
  TykMdlPersonOrkHandle person;
  if (!TykMdlPerson::FindPerson(user, person)) {
    WexError("Trouble in TykCntrUserData::UserDirectory");
    return;
  }
  OrkDString directory;
  person->RptDirectory(directory);
  aArgs.SetValue(directory);
}
