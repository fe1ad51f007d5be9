#include "WexDescrGroup.h"

#include "WexAppManager.h"
#include "WexSetupManager.h"
#include "WexTokenDefs.h"
#include "WexTransaction.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexDescrGroup, WexDescr);

void WexDescrGroup::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrGroup");
  WexDescr::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheUsers", TheUsers);
  aDevice.Attribute("TheComment", TheComment);
  aDevice.EndClass();
}

bool WexDescrGroup::ReadSource(QamLexStream& aStream)
{
  while (aStream.IsOk() && !WexIsTokenOf(aStream, TokEnd) && !WexIsTokenOf(aStream, TokIndWid)) {
    OrkDString text;
    if (IsKey(aStream, "UserId")) {
      ReadString(aStream, text);
      TheUsers.Append(text);
    } else if (IsKey(aStream, "Comment")) {
      ReadString(aStream, TheComment);
    } else {
      return false;
    }
    aStream.Next();
  }
  return true;
}

int WexDescrGroup::FindUser(const OrkDString& aLogin) const
{
  for (int i = 0; i < TheUsers.Size(); i++)
    if (TheUsers[i] == aLogin)
      return i;
  return -1;
}

bool WexDescrGroup::Find(const OrkDString& aName, OrkHandle& aOut)
{
  aOut.Release();
  WexModelOrkHandle library;
  if (!WexSetupMgr)
    return false;
  WexSetupMgr->GetGroupLib(library);
  if (library.IsNull())
    return false;
  WexTransaction transaction(WexGetSetupDatabase());
  OrkHandle item;
  if (!library->GetLibItemQuiet(aName, item))
    return false;
  WexDescrGroupOrkHandle group;
  WexOrkAssignIfOfType(group, item);
  aOut = group;
  return !aOut.IsNull();
}
