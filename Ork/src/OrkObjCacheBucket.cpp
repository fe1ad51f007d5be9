#include "OrkObjCacheBucket.h"

#include "OrkAssert.h"
#include "OrkHandleRef.h"
#include "OrkObjCache.h"

OrkObjCacheBucket::OrkObjCacheBucket(OrkDatabase* aDatabase, int aLevel, OrkObjCacheBucket* aRoot)
    : TheDatabase(aDatabase), TheLevel(aLevel), TheSubCache(nullptr), TheSlots(), TheUsed(0),
      TheRoot(aRoot != nullptr ? aRoot : this)
{
  OrkAssertExp(aDatabase != nullptr);
  if (TheRoot == this) {
    TheChain.push_back(this);
    TheLevelsWithRoom.insert(aLevel);
  }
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

OrkObjCacheBucket* OrkObjCacheBucket::Add(OrkHandleRef* aRef, int& aSlot)
{
  OrkAssertExp(aRef->Address() > 0);
  OrkAssertExp(TheRoot == this);
  if (TheLevelsWithRoom.empty()) {
    TheChain.push_back(TheChain.back()->Deeper(aRef));
    TheLevelsWithRoom.insert(TheChain.back()->TheLevel);
  }
  auto first = TheLevelsWithRoom.begin();
  OrkObjCacheBucket* bucket = TheChain[*first - TheLevel];
  aSlot = bucket->PlaceHere(aRef);
  if (!bucket->HasRoom())
    TheLevelsWithRoom.erase(first);
  return bucket;
}

int OrkObjCacheBucket::PlaceHere(OrkHandleRef* aRef)
{
  for (int slot = 0; slot < NumberOfSlots; slot++) {
    if (TheSlots[slot] == nullptr) {
      TheSlots[slot] = aRef;
      TheUsed++;
      return slot;
    }
  }
  OrkAssertText(false, "free slot in a bucket with room");
  return -1;
}

OrkObjCacheBucket* OrkObjCacheBucket::Deeper(OrkHandleRef* aRef)
{
  if (TheSubCache == nullptr)
    TheSubCache = new OrkObjCache(TheDatabase, TheLevel + 1);
  return TheSubCache->BucketFor(aRef->Address(), TheRoot);
}

void OrkObjCacheBucket::RemoveAt(int aSlot)
{
  OrkAssertExp(TheSlots[aSlot] != nullptr);
  TheSlots[aSlot] = nullptr;
  TheUsed--;
  TheRoot->TheLevelsWithRoom.insert(TheLevel);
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
