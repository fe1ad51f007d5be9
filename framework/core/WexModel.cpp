/*
 * Keeps named items and attributes for a stored object and queues notifications when its set of
 * items changes. An item is held twice: by a name in the model's own scope, which lookups use, and
 * by a child association, which walks and name lists use, so adding and removing must change both.
 * Library calls that change something end in NotifyLibChanged. Failures come back as a status,
 * which the Quiet forms do not hand on.
 */
#include "WexModel.h"

#include "OrkHot.h"
#include "WexAssocDefs.h"
#include "WexAttribute.h"
#include "WexCBArgs.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexToolLink.h"

#include "OrkFileSave.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexModel, OrkAssociable);

WexModel::WexModel() : TheDestructing(false) {}

void WexModel::Construct()
{
  OrkAssociable::Construct();
  SetNotifyId(WexIdAspectLibList);
}

void WexModel::Attributes(OrkSaveDevice& aDevice)
{
  Fields(aDevice);
}

template <class Device>
ORK_HOT void WexModel::Fields(Device& aDevice)
{
  aDevice.BeginClass("WexModel");
  OrkAssociable::Fields(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  // Only the name of the notify id goes through the device; ResolveNotifyId turns it back into an
  // id on first use after a restore.
  aDevice.Attribute("TheNotifyIdName", TheNotifyIdName);
  // The id is looked up from the name read, not kept from an earlier read.
  if (aDevice.IsRestore())
    TheNotifyId = WexIdUndefined;
  aDevice.EndClass();
}

// The template body is visible in this file alone, so a device type used elsewhere needs its
// instantiation here to link.
template void WexModel::Fields(OrkSaveDevice&);
template void WexModel::Fields(OrkFileSave&);

// ---- notification ----

void WexModel::NotifyChanged(const WexId& aAspect)
{
  if (!WexIsNotificationOn())
    return;
  OrkHandle self;
  This(self);
  WexQueueModelNotification(aAspect, self);
}

bool WexModel::SetNotifyId(const WexId& aId)
{
  TheNotifyId = aId;
  TheNotifyIdName = aId.GetName();
  Update();
  return true;
}

// Keeps the id once it is found. While it stays undefined, the next call tries the name again; an
// empty name leaves nothing to look up.
void WexModel::ResolveNotifyId()
{
  if (TheNotifyId == WexIdUndefined && !TheNotifyIdName.IsEmpty())
    TheNotifyId.SetByName(TheNotifyIdName);
}

WexId WexModel::GetNotifyId()
{
  ResolveNotifyId();
  return TheNotifyId;
}

// Sends the model's own aspect if it has one, and the general list aspect in either case.
void WexModel::NotifyLibChanged()
{
  ResolveNotifyId();
  if (TheNotifyId != WexIdUndefined)
    NotifyChanged(TheNotifyId);
  NotifyChanged(WexIdAspectLibList);
}

void WexModel::CreateStatus(const WexId& aId, WexStatusWexHandle& aStatus)
{
  aStatus.Create("WexStatus");
  aStatus->SetId(aId);
}

// The item name becomes a status parameter, which a message text can show through the placeholder
// ${LibItemName}.
void WexModel::LibError(const WexId& aId, WexStatusWexHandle& aStatus, const OrkDString* aItemName)
{
  CreateStatus(aId, aStatus);
  aStatus->SetSeverity(WexSeverity::Error);
  if (aItemName)
    aStatus->AddParameter("LibItemName", *aItemName);
}

// ---- the library ----

bool WexModel::AddLibItem(const OrkDString& aName, OrkHandle& aItem, WexStatusWexHandle& aStatus)
{
  // The checks come before any change, so a refused item gets no name or link here. The duplicate
  // check looks in the scope that AddAttribute also names into, so an attribute's name counts as
  // taken.
  if (aName.IsEmpty()) {
    LibError(WexIdErrLibItemWithNoName, aStatus);
    return false;
  }
  if (aItem.IsNull()) {
    LibError(WexIdErrLibInvalidUse, aStatus);
    return false;
  }
  if (HasLibItem(aName)) {
    LibError(WexIdErrLibItemExists, aStatus, &aName);
    return false;
  }
  // Refused before the item takes its name: a full library changes nothing.
  if (!HasRoomFor(WexAssocChild)) {
    LibError(WexIdErrLibFull, aStatus, &aName);
    OrkDString count;
    count.Format("%d", MaxLinks);
    aStatus->AddParameter("LibItemCount", count);
    return false;
  }
  OrkHandle self;
  This(self);
  aItem.NameObj(self, aName);
  OrkAssociableOrkHandle item = aItem;
  AddAssoc(WexAssocChild, item);
  NotifyLibChanged();
  return true;
}

bool WexModel::HasUser(const OrkDString&) const
{
  return false;
}

void WexModel::GetUsers(OrkDStringOrkTmpArray& aOut) const
{
  aOut.SetSize(0);
}

bool WexModel::AddLibItemQuiet(const OrkDString& aName, OrkHandle& aItem)
{
  WexStatusWexHandle status;
  return AddLibItem(aName, aItem, status);
}

bool WexModel::DeleteLibItem(const OrkDString& aName, WexStatusWexHandle& aStatus)
{
  OrkHandle item;
  if (!GetLibItem(aName, item, aStatus))
    return false;
  item.DeleteObject();
  NotifyLibChanged();
  return true;
}

bool WexModel::DeleteLibItemQuiet(const OrkDString& aName)
{
  WexStatusWexHandle status;
  return DeleteLibItem(aName, status);
}

bool WexModel::RemoveLibItem(const OrkDString& aName, WexStatusWexHandle& aStatus)
{
  OrkHandle item;
  if (!GetLibItemQuiet(aName, item)) {
    LibError(WexIdErrLibItemNotFound, aStatus, &aName);
    return false;
  }
  OrkHandle self;
  This(self);
  item.UnnameObj(self, aName);
  OrkAssociableOrkHandle linked = item;
  RemoveAssoc(WexAssocChild, linked);
  NotifyLibChanged();
  return true;
}

bool WexModel::RemoveLibItemQuiet(const OrkDString& aName)
{
  WexStatusWexHandle status;
  return RemoveLibItem(aName, status);
}

// Removes the item and adds it again, so it moves to the end of the order: with a, b, c, renaming
// a to d gives b, c, d. Renaming an item to its present name is refused as not unique.
bool WexModel::RenameLibItem(const OrkDString& aOldName, const OrkDString& aNewName, WexStatusWexHandle& aStatus)
{
  if (aNewName.IsEmpty()) {
    LibError(WexIdErrLibItemWithNoName, aStatus);
    return false;
  }
  if (!HasLibItem(aOldName)) {
    LibError(WexIdErrLibItemNotFound, aStatus, &aOldName);
    return false;
  }
  if (HasLibItem(aNewName)) {
    LibError(WexIdErrLibItemNotUnique, aStatus, &aNewName);
    return false;
  }
  OrkHandle item;
  // Fetched before the removal, since the old name finds nothing afterwards.
  GetLibItemQuiet(aOldName, item);
  RemoveLibItemQuiet(aOldName);
  if (!AddLibItem(aNewName, item, aStatus)) {
    // The item must not be lost from the library: it goes back under its old name.
    AddLibItemQuiet(aOldName, item);
    return false;
  }
  NotifyLibChanged();
  return true;
}

bool WexModel::GetLibItem(const OrkDString& aName, OrkHandle& aOut, WexStatusWexHandle& aStatus)
{
  OrkHandle self;
  This(self);
  bool found = aOut.Lookup(self, aName);
  if (!found)
    LibError(WexIdErrLibItemNotFound, aStatus, &aName);
  return found;
}

// A miss is no error here, so no status is made: views look items up at
// every refresh.
bool WexModel::GetLibItemQuiet(const OrkDString& aName, OrkHandle& aOut)
{
  OrkHandle self;
  This(self);
  return aOut.Lookup(self, aName);
}

bool WexModel::HasLibItem(const OrkDString& aName)
{
  OrkHandle item;
  OrkHandle self;
  This(self);
  return item.Lookup(self, aName);
}

bool WexModel::ForEachLibItem(OrkAction& aAction)
{
  return ForEachAssoc(aAction, WexAssocChild);
}

bool WexModel::ForEachParent(OrkAction& aAction)
{
  return ForEachAssoc(aAction, WexAssocParent);
}

bool WexModel::GetLibItemNames(OrkDStringOrkTmpArray& aNames)
{
  OrkHandle self;
  This(self);
  OrkHandleOrkTmpArray items;
  GetAssocs(WexAssocChild, items);
  OrkDString name;
  // An associated item that has no name in this model's scope is passed over.
  for (int i = 0; i < items.Size(); i++)
    if (items[i].GetName(self, name))
      aNames.Append(name);
  return true;
}

// The flag is set before any item goes, because deleting an item can lead back here. If A holds B
// and B holds A, destructing A deletes B, and B's own Destruct finds A marked and skips it. Names
// are collected first and looked up one by one, since each deletion may change the library. The
// base class comes last because the lookups still need the model's names and links.
void WexModel::Destruct()
{
  TheDestructing = true;
  OrkHandle self;
  This(self);
  WexNotifyModel(WexIdAspectDestruct, self);
  WexRemoveMdlDependencies(self);
  OrkDStringOrkTmpArray names;
  GetLibItemNames(names);
  for (int i = 0; i < names.Size(); i++) {
    OrkHandle item;
    if (!GetLibItemQuiet(names[i], item))
      continue; // deleted already by an item deleted before it
    if (item->IsOfType("WexModel") && static_cast<WexModel*>(item.Object())->TheDestructing)
      continue; // a library on the way out that holds itself
    DeleteLibItemQuiet(names[i]);
  }
  OrkAssociable::Destruct();
}

// ---- attributes ----

bool WexModel::FindAttribute(const OrkDString& aName, OrkHandle& aOut)
{
  OrkHandle self;
  This(self);
  // The type is checked as well, since library items share the scope and must not be taken for
  // attributes.
  if (aOut.Lookup(self, aName) && aOut->IsOfType("WexAttribute"))
    return true;
  WexError("Attribute %s not found.", static_cast<const char*>(aName));
  return false;
}

void WexModel::SetAttribute(const OrkDString& aName, WexCBArgs& aArgs)
{
  OrkHandle found;
  if (!FindAttribute(aName, found))
    return;
  OrkHandle self;
  This(self);
  WexAttributeOrkHandle attribute = found;
  attribute->SetValue(self, aArgs);
}

// When the attribute is not found, the error is only reported and aArgs stays as it was.
void WexModel::GetAttribute(const OrkDString& aName, WexCBArgs& aArgs)
{
  OrkHandle found;
  if (!FindAttribute(aName, found))
    return;
  WexAttributeOrkHandle attribute = found;
  attribute->GetValue(aArgs);
}

void WexModel::AddAttribute(const OrkDString& aName, OrkHandle& aAttribute)
{
  // The type check comes before the deletion below, so a rejected object leaves the present holder
  // of the name in place. The handle must not be null.
  if (!aAttribute->IsOfType("WexAttribute")) {
    WexError("Cannot add %s, object must be of type WexAttribute.", aAttribute->ClassName());
    return;
  }
  OrkHandle self;
  This(self);
  OrkHandle existing;
  if (existing.Lookup(self, aName))
    existing.DeleteObject();
  aAttribute.NameObj(self, aName);
  OrkAssociableOrkHandle attribute = aAttribute;
  AddAssoc(WexAssocAttribute, attribute);
}
