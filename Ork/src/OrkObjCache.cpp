/*
 * Keeps the references of a database's records findable by address. Add puts a reference into a
 * chain of buckets and notes its bucket and slot in TheIndex, so that Remove and Find reach it by
 * one lookup. NoteChanged and NoteDeleted only queue work, which SaveAll and PurgeDeleted carry
 * out later. An entry's TheChanged flag is set exactly while its address is in TheChanges, so code
 * that alters one must alter the other.
 */
#include "OrkObjCache.h"

#include "OrkAssert.h"
#include "OrkHandleRef.h"
#include "OrkMonitor.h"
#include "OrkObjCacheBucket.h"
#include "OrkStorable.h"
#include "OrkUtil.h"

long OrkObjCache::TheVisits = 0;

OrkObjCache::OrkObjCache(OrkDatabase* aDatabase, int aLevel)
    : TheBuckets(), TheLevel(aLevel), TheDatabase(aDatabase)
{
  OrkAssertExp(aDatabase != nullptr);
}

OrkObjCache::~OrkObjCache()
{
  for (OrkObjCacheBucket*& bucket : TheBuckets) {
    delete bucket;
    bucket = nullptr;
  }
}

int OrkObjCache::BucketIndex(long aAddress) const
{
  return OrkHashNumber(static_cast<int>(aAddress), NumberOfBuckets, TheLevel);
}

OrkObjCacheBucket* OrkObjCache::BucketFor(long aAddress, OrkObjCacheBucket* aRoot)
{
  OrkObjCacheBucket*& bucket = TheBuckets[BucketIndex(aAddress)];
  if (bucket == nullptr)
    bucket = new OrkObjCacheBucket(TheDatabase, TheLevel, aRoot);
  return bucket;
}

void OrkObjCache::Add(OrkHandleRef* aRef)
{
  OrkAssertExp(aRef->Address() > 0);
  if (TheIndex.count(aRef->Address()) != 0) {
    OrkError("OrkObjCacheBucket::Add existing HandleRef...\n");
    return;
  }
  int slot = 0;
  // The bucket returned may lie deeper than the top-level one asked, so the index must keep this
  // one for RemoveAt.
  OrkObjCacheBucket* bucket = BucketFor(aRef->Address())->Add(aRef, slot);
  TheIndex[aRef->Address()] = Entry{aRef, bucket, slot, false};
  OrkStorable* object = aRef->Object();
  // NoteChanged ignores addresses without an index entry, so an object changed before it was
  // cached is queued here, after the entry exists.
  if (object != nullptr && object->IsUpdated())
    NoteChanged(aRef->Address());
}

bool OrkObjCache::Remove(OrkHandleRef* aRef)
{
  auto at = TheIndex.find(aRef->Address());
  // A different reference with the same address, such as one Add refused, must not evict the
  // indexed one.
  if (at == TheIndex.end() || at->second.TheRef != aRef)
    return false;
  if (at->second.TheChanged)
    TheChanges.erase(aRef->Address());
  at->second.TheBucket->RemoveAt(at->second.TheSlot);
  TheIndex.erase(at);
  return true;
}

void OrkObjCache::NoteChanged(long aAddress)
{
  auto at = TheIndex.find(aAddress);
  if (at == TheIndex.end() || at->second.TheChanged)
    return;
  at->second.TheChanged = true;
  TheChanges[aAddress] = at->second.TheRef;
}

void OrkObjCache::NoteDeleted(long aAddress)
{
  TheDeleted.push_back(aAddress);
}

OrkHandleRef* OrkObjCache::FindRef(long aAddress) const
{
  auto at = TheIndex.find(aAddress);
  return at == TheIndex.end() ? nullptr : at->second.TheRef;
}

bool OrkObjCache::Find(OrkHandle& aHandle, long aAddress)
{
  OrkHandleRef* ref = FindRef(aAddress);
  if (ref == nullptr)
    return false;
  ref->Attach(aHandle);
  return true;
}

template <class Fn> void OrkObjCache::ForEachBucket(Fn aFn)
{
  for (OrkObjCacheBucket* bucket : TheBuckets) {
    if (bucket != nullptr)
      aFn(bucket);
  }
}

// Writing one object may mark others changed: those after it in the order
// are written in this walk, those before it wait for the next commit.
void OrkObjCache::SaveAll()
{
  long next = 0;
  // Flush may alter the map, so each round searches again from the next address instead of keeping
  // an iterator. With 10 and 40 queued, if writing 10 marks 5 and 25, the walk goes on to 25 and
  // 40 and leaves 5 queued.
  for (auto at = TheChanges.begin(); at != TheChanges.end(); at = TheChanges.lower_bound(next)) {
    next = at->first + 1;
    OrkHandleRef* ref = at->second;
    // Unqueued before the write, so that a change marked during Flush is queued anew rather than
    // lost.
    TheChanges.erase(at);
    TheIndex[ref->Address()].TheChanged = false;
    TheVisits++;
    if (!ref->IsDeleted())
      ref->Flush();
  }
}

void OrkObjCache::ForgetChanges()
{
  for (auto at = TheChanges.begin(); at != TheChanges.end();) {
    OrkStorable* object = at->second->Object();
    // An object still loaded and updated keeps its place in the queue.
    if (object != nullptr && object->IsUpdated()) {
      ++at;
      continue;
    }
    TheIndex[at->second->Address()].TheChanged = false;
    at = TheChanges.erase(at);
  }
}

void OrkObjCache::Clear()
{
  ForEachBucket([](OrkObjCacheBucket* bucket) { bucket->Clear(); });
  ForgetChanges();
}

void OrkObjCache::DropObjects()
{
  ForEachBucket([](OrkObjCacheBucket* bucket) { bucket->DropObjects(); });
  ForgetChanges();
}

void OrkObjCache::DiscardObjects()
{
  ForEachBucket([](OrkObjCacheBucket* bucket) { bucket->DiscardObjects(); });
  ForgetChanges();
}

void OrkObjCache::PurgeDeleted()
{
  std::vector<long> deleted;
  // Addresses noted while references are being deleted go to the emptied list and wait for the
  // next purge.
  deleted.swap(TheDeleted);
  for (long address : deleted) {
    OrkHandleRef* ref = FindRef(address);
    TheVisits++;
    // The destructor takes the reference out of the cache.
    if (ref != nullptr && ref->IsDeleted())
      delete ref;
  }
}

void OrkObjCache::Clear(OrkHandleRef*)
{
  OrkAssertText(false, "OrkObjCache::Clear( OrkHandleRef *) not in use");
}
