#include "OrkObjCacheBucket.h"

#include "OrkAssert.h"
#include "OrkHandleRef.h"
#include "OrkObjCache.h"

OrkObjCacheBucket::OrkObjCacheBucket(OrkDatabase* aDatabase, int aLevel, OrkObjCacheBucket* aRoot)
    : TheDatabase(aDatabase), TheLevel(aLevel), TheSubCache(nullptr), TheSlots(), TheUsed(0),
      TheRoot(aRoot != nullptr ? aRoot : this), TheOpen(nullptr)
{
  OrkAssertExp(aDatabase != nullptr);
}

OrkObjCacheBucket::~OrkObjCacheBucket()
{
  // The cache is going away: its references must not try to leave it.
  for (OrkHandleRef*& ref : TheSlots) {
    if (ref == nullptr)
      continue;
    OrkHandleRef* doomed = ref;
    ref = nullptr;
    doomed->Forget();
    delete doomed;
  }
  delete TheSubCache;
}

OrkObjCacheBucket* OrkObjCacheBucket::Add(OrkHandleRef* aRef)
{
  OrkAssertExp(aRef->Address() > 0);
  OrkObjCacheBucket* bucket = TheRoot == this && TheOpen != nullptr ? TheOpen : this;
  while (!bucket->HasRoom())
    bucket = bucket->Deeper(aRef);
  bucket->PlaceHere(aRef);
  if (TheRoot == this)
    TheOpen = bucket;
  return bucket;
}

void OrkObjCacheBucket::PlaceHere(OrkHandleRef* aRef)
{
  for (OrkHandleRef*& slot : TheSlots) {
    if (slot == nullptr) {
      slot = aRef;
      TheUsed++;
      return;
    }
  }
}

OrkObjCacheBucket* OrkObjCacheBucket::Deeper(OrkHandleRef* aRef)
{
  if (TheSubCache == nullptr)
    TheSubCache = new OrkObjCache(TheDatabase, TheLevel + 1);
  return TheSubCache->BucketFor(aRef->Address(), TheRoot);
}

bool OrkObjCacheBucket::RemoveHere(OrkHandleRef* aRef)
{
  for (OrkHandleRef*& slot : TheSlots) {
    if (slot == aRef) {
      slot = nullptr;
      TheUsed--;
      // A freed slot above the root's open bucket is the first free one now.
      OrkObjCacheBucket* open = TheRoot->TheOpen;
      if (open == nullptr || open->TheLevel > TheLevel)
        TheRoot->TheOpen = this;
      return true;
    }
  }
  return false;
}

// Visits the slots in order, then the sub-cache. The function may delete the
// reference of the slot (its destructor empties the slot through the cache).
template <class Fn> void OrkObjCacheBucket::ForEachSlot(Fn aFn)
{
  for (OrkHandleRef* ref : TheSlots) {
    if (ref != nullptr)
      aFn(ref);
  }
}

void OrkObjCacheBucket::SaveAll()
{
  ForEachSlot([](OrkHandleRef* ref) {
    if (!ref->IsDeleted())
      ref->Flush();
  });
  if (TheSubCache != nullptr)
    TheSubCache->SaveAll();
}

void OrkObjCacheBucket::Clear()
{
  ForEachSlot([](OrkHandleRef* ref) {
    ref->Drop();
    if (!ref->HasHandles())
      delete ref;
  });
  if (TheSubCache != nullptr)
    TheSubCache->Clear();
}

void OrkObjCacheBucket::DropObjects()
{
  ForEachSlot([](OrkHandleRef* ref) { ref->Drop(); });
  if (TheSubCache != nullptr)
    TheSubCache->DropObjects();
}

void OrkObjCacheBucket::DiscardObjects()
{
  ForEachSlot([](OrkHandleRef* ref) { ref->Discard(); });
  if (TheSubCache != nullptr)
    TheSubCache->DiscardObjects();
}

void OrkObjCacheBucket::PurgeDeleted()
{
  ForEachSlot([](OrkHandleRef* ref) {
    if (ref->IsDeleted())
      delete ref;
  });
  if (TheSubCache != nullptr)
    TheSubCache->PurgeDeleted();
}
