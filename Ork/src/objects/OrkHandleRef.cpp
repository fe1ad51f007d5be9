/*
 * Links the handles of one stored object in a doubly linked list, owns the object's memory, and
 * passes writes and deletions on to the database. Init or Create puts the reference into the
 * cache, Attach and Detach keep the list, and the destructor writes a changed object back before
 * it frees it. A handle has one pair of link fields, so it must be detached before it joins
 * another list.
 */
#include "OrkHandleRef.h"

#include "OrkDatabase.h"
#include "OrkHandle.h"
#include "OrkObjCacheBucket.h"
#include "OrkPersProvider.h"
#include "OrkStorable.h"

OrkHandleRef::OrkHandleRef()
    : TheFirst(nullptr), TheLast(nullptr), TheDatabase(nullptr), TheAddress(0), TheObject(nullptr),
      TheActive(false), TheDeleted(false), TheNotedChanged(false), TheRecordBytes(0)
{
}

OrkHandleRef::~OrkHandleRef()
{
  // Read before Flush, whose Attach sets TheActive again: a reference that Forget has cut loose
  // must not call RemoveFromCache.
  bool inCache = TheActive || TheDeleted;
  if (TheObject != nullptr && TheObject->IsUpdated() && !TheDeleted)
    Flush();
  DetachAll();
  Discard();
  if (inCache)
    TheDatabase->RemoveFromCache(this);
}

void* OrkHandleRef::operator new(size_t aSize)
{
  return OrkObjCacheBucket::Take(aSize);
}

void OrkHandleRef::operator delete(void* aPlace)
{
  OrkObjCacheBucket::Give(aPlace);
}

void OrkHandleRef::Init(long aAddress, OrkDatabase* aDatabase)
{
  SetAddress(aAddress, aDatabase);
  TheActive = true;
  TheDatabase->AddToCache(this);
}

void OrkHandleRef::SetAddress(long aAddress, OrkDatabase* aDatabase)
{
  TheAddress = aAddress;
  if (aDatabase != nullptr)
    TheDatabase = aDatabase;
}

void OrkHandleRef::Create(const char* aType, OrkHandle& aHandle, OrkDatabase* aDatabase)
{
  TheDatabase = aDatabase;
  TheObject = OrkObjProvider_New(aType);
  TheObject->SetStore(0, aDatabase);
  TheObject->Construct();
  TheObject->Update();
  TheActive = true;
  Attach(aHandle);
  // Changed, the object is written at the commit with what it got by then.
  TheAddress = TheDatabase->ReserveRecord();
  TheObject->SetStore(TheAddress, aDatabase);
  TheDatabase->AddToCache(this);
}

void OrkHandleRef::Attach(OrkHandle& aHandle)
{
  if (TheDeleted) {
    // The object is gone: the handle becomes null.
    aHandle.TheHandleRef = nullptr;
    return;
  }
  if (aHandle.TheHandleRef == this && TheActive)
    return;
  TheActive = true;
  aHandle.ThePrev = TheLast;
  aHandle.TheNext = nullptr;
  if (TheLast != nullptr)
    TheLast->TheNext = &aHandle;
  else
    TheFirst = &aHandle;
  TheLast = &aHandle;
  aHandle.TheHandleRef = this;
}

bool OrkHandleRef::Detach(OrkHandle& aHandle)
{
  if (aHandle.TheHandleRef == this) {
    if (aHandle.ThePrev != nullptr)
      aHandle.ThePrev->TheNext = aHandle.TheNext;
    else
      TheFirst = aHandle.TheNext;
    if (aHandle.TheNext != nullptr)
      aHandle.TheNext->ThePrev = aHandle.ThePrev;
    else
      TheLast = aHandle.ThePrev;
  }
  aHandle.TheHandleRef = nullptr;
  aHandle.TheNext = nullptr;
  aHandle.ThePrev = nullptr;
  return TheFirst == nullptr;
}

void OrkHandleRef::DetachAll()
{
  while (TheFirst != nullptr)
    Detach(*TheFirst);
}

// The object must be loaded. Its Destruct runs while the handles still reach it; DetachAll then
// makes them null, and the reference stays behind, marked deleted, so that a later Attach yields a
// null handle.
void OrkHandleRef::Delete()
{
  TheObject->Destruct();
  DetachAll();
  delete TheObject;
  TheObject = nullptr;
  TheDatabase->DeleteRecord(TheAddress);
  TheDatabase->SetDeleted(TheAddress);
  TheDeleted = true;
}

bool OrkHandleRef::Save(OrkHandle& aHandle)
{
  // Having nothing to write counts as success, and so does a changed object in a read-only
  // database.
  if (TheObject == nullptr || !TheObject->IsUpdated() || TheDatabase->IsReadOnly())
    return true;
  return TheDatabase->WriteObject(aHandle, TheObject);
}

bool OrkHandleRef::Flush()
{
  // WriteObject takes a handle, but the reference may have none left, so a local one joins the
  // list for the call.
  OrkHandle handle;
  Attach(handle);
  bool saved = Save(handle);
  Detach(handle);
  return saved;
}

void OrkHandleRef::Drop()
{
  if (TheObject != nullptr && TheObject->IsUpdated())
    Flush();
  Discard();
}

void OrkHandleRef::ReleaseHandles()
{
  while (TheFirst != nullptr) {
    OrkHandle& handle = *TheFirst;
    Detach(handle);
    handle.MakePrivate(TheAddress, TheDatabase);
  }
}

void OrkHandleRef::Discard()
{
  OrkStorable* object = TheObject;
  // Cleared first, so that the reference already counts as unloaded while the object's destructor
  // runs.
  TheObject = nullptr;
  delete object;
}
