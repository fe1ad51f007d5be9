/*
 * Stores names and objects in two arrays matched by index, where a null handle marks a free slot,
 * and hands what does not fit to the overflow table. A search tries the slots first and the
 * overflow table after them. Code that touches the pairs must have gone through Settle, since
 * after a read the record's content is held only as bytes.
 */
#include "OrkHashEntry.h"

#include "OrkDynBuffer.h"
#include "OrkFileSave.h"
#include "OrkMonitor.h"
#include "OrkNameable.h"
#include "OrkPersProvider.h"
#include "OrkRecordBytes.h"

ORK_STORED_CLASS(OrkHashEntry, OrkStorable);

void OrkHashEntry::Construct()
{
  OrkStorable::Construct();
  TheObjHandles.SetSize(NumberOfSlots);
  TheObjNames.SetSize(NumberOfSlots);
}

int OrkHashEntry::IndexOf(const char* aName) const
{
  Settle();
  for (int i = 0; i < TheObjNames.Size(); i++) {
    if (TheObjNames[i] == aName)
      return i;
  }
  return -1;
}

// A name freed here may still live in the overflow table: look there too,
// so that a scope never holds one name twice.
bool OrkHashEntry::IsTaken(const char* aName)
{
  if (IndexOf(aName) >= 0)
    return true;
  OrkHandle found;
  return !TheOrkHashTable.IsNull() && TheOrkHashTable->Lookup(aName, found);
}

bool OrkHashEntry::Add(const char* aName, OrkHandle& aObject, int aLevel)
{
  if (IsTaken(aName)) {
    OrkError("Cannot name object: '%s' is in use...\n", aName);
    return false;
  }
  // IsTaken has settled the pairs by now. With all 12 slots taken the 13th name overflows, but
  // once a slot is freed the next name goes there, even while the overflow table exists.
  for (int i = 0; i < TheObjHandles.Size(); i++) {
    if (TheObjHandles[i].IsNull()) {
      TheObjHandles[i] = aObject;
      TheObjNames[i] = aName;
      Update();
      return true;
    }
  }
  if (TheOrkHashTable.IsNull()) {
    TheOrkHashTable.NewObject(*Database());
    if (TheOrkHashTable.IsNull())
      return false;
    // Must precede the first Add: the level enters the hash, and a name stored under another level
    // could be looked for in the wrong slot.
    TheOrkHashTable->SetLevel(aLevel + 1);
    Update();
  }
  return TheOrkHashTable->Add(aName, aObject);
}

bool OrkHashEntry::Lookup(const char* aName, OrkHandle& aOut)
{
  int i = IndexOf(aName);
  if (i >= 0) {
    aOut = TheObjHandles[i];
    return true;
  }
  return !TheOrkHashTable.IsNull() && TheOrkHashTable->Lookup(aName, aOut);
}

bool OrkHashEntry::Remove(const char* aName, OrkHandle& aObject)
{
  int i = IndexOf(aName);
  if (i >= 0) {
    // Only the object that holds the name gives it up.
    if (!(TheObjHandles[i] == aObject))
      return false;
    TheObjHandles[i].Release();
    // IndexOf compares names without looking at the handles, so a name left here would still be
    // found.
    TheObjNames[i] = "";
    Update();
    return true;
  }
  if (TheOrkHashTable.IsNull())
    return false;
  bool removed = TheOrkHashTable->Remove(aName, aObject);
  // IsEmpty takes an existing overflow table as content, so one without names has to go, or this
  // entry would not count as empty.
  if (TheOrkHashTable->NumberOfItems() == 0) {
    TheOrkHashTable.DeleteObject();
    Update();
  }
  return removed;
}

int OrkHashEntry::ForgetScope(OrkHandle& aScope)
{
  Settle();
  int count = 0;
  for (int i = 0; i < TheObjHandles.Size(); i++) {
    if (TheObjHandles[i].IsNull())
      continue;
    OrkNameableOrkHandle object(TheObjHandles[i]);
    object->RemoveName(aScope, TheObjNames[i]);
    count++;
  }
  if (!TheOrkHashTable.IsNull())
    count += TheOrkHashTable->ForgetScope(aScope);
  Update();
  return count;
}

bool OrkHashEntry::IsEmpty() const
{
  Settle();
  if (!TheOrkHashTable.IsNull())
    return false;
  for (int i = 0; i < TheObjHandles.Size(); i++) {
    if (!TheObjHandles[i].IsNull())
      return false;
  }
  return true;
}

void OrkHashEntry::Destruct()
{
  // Without this, an entry not used since it was read would have no table handle yet, and its
  // overflow table would be left undeleted.
  Settle();
  if (!TheOrkHashTable.IsNull())
    TheOrkHashTable.DeleteObject();
  OrkStorable::Destruct();
}

void OrkHashEntry::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkHashEntry");
  OrkStorable::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  // Not null while a record is read: the remaining bytes are copied as they are and the position
  // moves to the end, as if the pairs had been read.
  OrkDynBuffer* record = OrkRecordBytes::RecordBeingRead(aDevice);
  if (record != nullptr) {
    record->HoldAll();
    TheKeptBytes.assign(record->Data() + record->Position(), record->Data() + record->Size());
    record->SetPos(record->Size());
  } else {
    Settle();
    PairAttributes(aDevice);
  }
  aDevice.EndClass();
}

// One list of fields serves both the write and the delayed read, so that their order cannot
// differ.
void OrkHashEntry::PairAttributes(OrkSaveDevice& aDevice)
{
  aDevice.Attribute("TheObjHandles", TheObjHandles);
  aDevice.Attribute("TheOrkHashTable", TheOrkHashTable);
  aDevice.Attribute("TheObjNames", TheObjNames);
}

// Reading the pairs changes no stored state: the entry stays as it was
// written, so the const methods that ask for names may do it.
void OrkHashEntry::Settle() const
{
  if (TheKeptBytes.empty())
    return;
  OrkHashEntry& self = const_cast<OrkHashEntry&>(*this);
  OrkFileSave::ReadKept(self.TheKeptBytes, Database(), [&](OrkSaveDevice& aDevice) { self.PairAttributes(aDevice); });
}
