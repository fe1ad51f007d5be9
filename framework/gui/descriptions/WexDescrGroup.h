// A user group: a named list of login names with a comment, consulted by
// group access control.
#ifndef WEXDESCRGROUP_H
#define WEXDESCRGROUP_H

#include "WexDescr.h"

class WexDescrGroup : public WexDescr
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  // "UserId" and "Comment" keys.
  bool ReadSource(QamLexStream& aStream) override;

  int FindUser(const OrkDString& aLogin) const;
  bool HasUser(const OrkDString& aLogin) const override { return FindUser(aLogin) >= 0; }
  void GetComment(OrkDString& aOut) const { aOut = TheComment; }
  void GetUsers(OrkDStringOrkTmpArray& aOut) const override;
  // Each change is stored and notified to the group's windows; adding a
  // member or removing a stranger changes nothing.
  void AddUser(const OrkDString& aLogin);
  void RemoveUser(const OrkDString& aLogin);
  void SetComment(const OrkDString& aComment);

  // The group of that name in the group library, inside a transaction on the
  // setup database.
  static bool Find(const OrkDString& aName, OrkHandle& aOut);
  // WexSetupManager::HasRealUser, when there is a setup manager.
  static bool HasRealUser(const OrkDString& aName);

private:
  OrkDStringOrkPersArray TheUsers;
  OrkDString TheComment;
};

ORK_DECLARE_HANDLE(WexDescrGroup, WexDescrOrkHandle);

#endif
