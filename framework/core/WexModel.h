// The base of every stored model: a library of named items, attributes by
// name, and change notification by aspect.
#ifndef WEXMODEL_H
#define WEXMODEL_H

#include "WexId.h"
#include "WexStatus.h"

#include "OrkAssociable.h"

class OrkAction;
class WexCBArgs;

class WexModel : public OrkAssociable
{
  ORK_PERSISTENT_DECLARE;

public:
  WexModel();
  void Construct() override;
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;
  // The stored fields, as OrkStorable::Fields.
  template <class Device>
  void Fields(Device& aDevice);

  // Queues the change with the tool manager; nothing without a display.
  virtual void NotifyChanged(const WexId& aAspect);
  virtual bool AddLibItem(const OrkDString& aName, OrkHandle& aItem, WexStatusWexHandle& aStatus);
  virtual bool AddLibItemQuiet(const OrkDString& aName, OrkHandle& aItem);
  // Deletes the item from the database.
  virtual bool DeleteLibItem(const OrkDString& aName, WexStatusWexHandle& aStatus);
  virtual bool DeleteLibItemQuiet(const OrkDString& aName);
  // Takes the item out of the library; it stays in the database.
  virtual bool RemoveLibItem(const OrkDString& aName, WexStatusWexHandle& aStatus);
  virtual bool RemoveLibItemQuiet(const OrkDString& aName);
  virtual bool RenameLibItem(const OrkDString& aOldName, const OrkDString& aNewName, WexStatusWexHandle& aStatus);
  virtual bool GetLibItem(const OrkDString& aName, OrkHandle& aOut, WexStatusWexHandle& aStatus);
  virtual bool GetLibItemQuiet(const OrkDString& aName, OrkHandle& aOut);
  virtual bool HasLibItem(const OrkDString& aName);
  virtual bool SetNotifyId(const WexId& aId);
  virtual WexId GetNotifyId();
  virtual bool ForEachLibItem(OrkAction& aAction);
  virtual bool ForEachParent(OrkAction& aAction);
  // Appends the item names in the order the items were added.
  virtual bool GetLibItemNames(OrkDStringOrkTmpArray& aNames);
  // Whether the model lists the login as a member: only a user group does.
  virtual bool HasUser(const OrkDString& aLogin) const;
  // The logins the model lists as members: only a user group lists any.
  virtual void GetUsers(OrkDStringOrkTmpArray& aOut) const;

  void SetAttribute(const OrkDString& aName, WexCBArgs& aArgs);
  void GetAttribute(const OrkDString& aName, WexCBArgs& aArgs);
  void AddAttribute(const OrkDString& aName, OrkHandle& aAttribute);
  void CreateStatus(const WexId& aId, WexStatusWexHandle& aStatus);
  void NotifyLibChanged();

private:
  // A library error of severity 3, with the item name when one is given.
  void LibError(const WexId& aId, WexStatusWexHandle& aStatus, const OrkDString* aItemName = nullptr);
  // The attribute of that name in this model's scope; false when none.
  bool FindAttribute(const OrkDString& aName, OrkHandle& aOut);
  void ResolveNotifyId();

  OrkDString TheNotifyIdName;
  WexId TheNotifyId;
  // Set while Destruct runs, so that libraries that hold themselves, directly
  // or through others, are not deleted a second time from inside.
  bool TheDestructing;
};

ORK_DECLARE_HANDLE(WexModel, OrkAssociableOrkHandle);

#endif
