/*
 * Keeps a list of login names with a comment, filled from source text or from a stored record, and
 * lets callers search and edit it. An edit changes the members first, then calls Update and then
 * NotifyChanged with the aspect concerned. Membership tests go through the linear search of
 * FindUser. Find takes a group from the setup manager's library and hands it out only when the
 * item has this type.
 */
#include "WexDescrGroup.h"

#include "OrkTransaction.h"
#include "WexAppManager.h"
#include "WexIdGroup.h"
#include "WexSetupManager.h"
#include "WexTokenDefs.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "OrkUtil.h"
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
  // The loop leaves the end token or the start of a nested description unread for the caller. An
  // unknown key returns at once, with the stream still on it.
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

void WexDescrGroup::GetUsers(OrkDStringOrkTmpArray& aOut) const
{
  aOut.SetSize(0);
  for (int i = 0; i < TheUsers.Size(); i++)
    aOut.Append(TheUsers[i]);
}

void WexDescrGroup::AddUser(const OrkDString& aLogin)
{
  if (HasUser(aLogin))
    return;
  TheUsers.Append(aLogin);
  // The list is already changed here, so a window that rereads it when notified finds the new
  // member.
  Update();
  NotifyChanged(WexIdAspectGroupList);
}

// The last member takes the place of the one removed.
void WexDescrGroup::RemoveUser(const OrkDString& aLogin)
{
  int found = FindUser(aLogin);
  if (found < 0)
    return;
  // Removing B from A, B, C, D gives A, D, C, so an index from FindUser does not stay valid across
  // a removal. When the last member is removed, it is copied onto itself and then cut off.
  int last = TheUsers.Size() - 1;
  TheUsers[found] = TheUsers[last];
  TheUsers.SetSize(last);
  Update();
  NotifyChanged(WexIdAspectGroupList);
}

void WexDescrGroup::SetComment(const OrkDString& aComment)
{
  TheComment = aComment;
  Update();
  NotifyChanged(WexIdAspectGroupComment);
}

bool WexDescrGroup::Find(const OrkDString& aName, OrkHandle& aOut)
{
  // Released first, so that a return of false leaves the caller with a null handle.
  aOut.Release();
  WexModelOrkHandle library;
  if (!WexSetupMgr)
    return false;
  WexSetupMgr->GetGroupLib(library);
  if (library.IsNull())
    return false;
  // Opened before the item is fetched, and alive until the function returns.
  OrkTransaction transaction(WexGetSetupDatabase());
  OrkHandle item;
  if (!library->GetLibItemQuiet(aName, item))
    return false;
  WexDescrGroupOrkHandle group;
  // An item of another type leaves the group null, which makes the result false.
  WexOrkAssignIfOfType(group, item);
  aOut = group;
  return !aOut.IsNull();
}

bool WexDescrGroup::HasRealUser(const OrkDString& aName)
{
  return WexSetupMgr != nullptr && WexSetupMgr->HasRealUser(aName);
}
