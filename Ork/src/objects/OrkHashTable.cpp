/*
 * Sends each name to the entry in the slot it hashes to, making that entry for its first name and
 * deleting it with its last. TheNumberOfItems includes names in overflow tables: 13 names added to
 * one slot count as 13 here and as 1 in the overflow table.
 */
#include "OrkHashTable.h"

#include "OrkHashEntry.h"
#include "OrkMonitor.h"
#include "OrkPersProvider.h"
#include "OrkUtil.h"

ORK_STORED_CLASS(OrkHashTable, OrkStorable);

OrkHashTable::OrkHashTable() : TheArray(NumberOfSlots), TheLevel(0), TheNumberOfItems(0) {}

int OrkHashTable::Slot(const char* aName) const
{
  return OrkHashString(aName, NumberOfSlots, TheLevel);
}

bool OrkHashTable::Add(const char* aName, OrkHandle& aObject)
{
  OrkHandle& slot = TheArray[Slot(aName)];
  if (slot.IsNull()) {
    slot.NewObject("OrkHashEntry", *Database());
    if (slot.IsNull())
      return false;
    Update();
  }
  OrkHashEntryOrkHandle entry(slot);
  if (!entry->Add(aName, aObject, TheLevel)) {
    OrkError("Cannot name object '%s'\n", aName);
    return false;
  }
  TheNumberOfItems++;
  Update();
  return true;
}

bool OrkHashTable::Lookup(const char* aName, OrkHandle& aOut)
{
  OrkHashEntryOrkHandle entry(TheArray[Slot(aName)]);
  return !entry.IsNull() && entry->Lookup(aName, aOut);
}

bool OrkHashTable::Remove(const char* aName, OrkHandle& aObject)
{
  OrkHandle& slot = TheArray[Slot(aName)];
  OrkHashEntryOrkHandle entry(slot);
  // Also taken when the name exists but belongs to another object: the entry refuses, and the
  // count stays as it was.
  if (entry.IsNull() || !entry->Remove(aName, aObject)) {
    OrkError("Cannot unname %s, not found...\n", aName);
    return false;
  }
  TheNumberOfItems--;
  if (entry->IsEmpty()) {
    entry.DeleteObject();
    slot.Release();
  }
  Update();
  return true;
}

int OrkHashTable::ForgetScope(OrkHandle& aScope)
{
  int count = 0;
  for (int i = 0; i < TheArray.Size(); i++) {
    OrkHashEntryOrkHandle entry(TheArray[i]);
    if (!entry.IsNull())
      count += entry->ForgetScope(aScope);
  }
  Update();
  return count;
}

// Meant for a table without names: Slot hashes with the level, so names added earlier might no
// longer be found where they were stored.
void OrkHashTable::SetLevel(int aLevel)
{
  Update();
  TheLevel = static_cast<short>(aLevel);
}

void OrkHashTable::Destruct()
{
  // The entries belong to the table, and each one's Destruct deletes its own overflow table, so
  // the whole tree goes.
  for (int i = 0; i < TheArray.Size(); i++) {
    if (!TheArray[i].IsNull())
      TheArray[i].DeleteObject();
  }
  OrkStorable::Destruct();
}

void OrkHashTable::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkHashTable");
  OrkStorable::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheArray", TheArray);
  aDevice.Attribute("TheLevel", TheLevel);
  aDevice.Attribute("TheNumberOfItems", TheNumberOfItems);
  aDevice.EndClass();
}
