#include "OrkObjCache.h"

#include "OrkAssert.h"
#include "OrkHandleRef.h"
#include "OrkMonitor.h"
#include "OrkObjCacheBucket.h"
#include "OrkUtil.h"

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
  OrkObjCacheBucket* bucket = BucketFor(aRef->Address())->Add(aRef);
  TheIndex[aRef->Address()] = Entry{aRef, bucket};
}

bool OrkObjCache::Remove(OrkHandleRef* aRef)
{
  auto at = TheIndex.find(aRef->Address());
  if (at == TheIndex.end() || at->second.TheRef != aRef)
    return false;
  at->second.TheBucket->RemoveHere(aRef);
  TheIndex.erase(at);
  return true;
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

void OrkObjCache::SaveAll()
{
  ForEachBucket([](OrkObjCacheBucket* bucket) { bucket->SaveAll(); });
}

void OrkObjCache::Clear()
{
  ForEachBucket([](OrkObjCacheBucket* bucket) { bucket->Clear(); });
}

void OrkObjCache::DropObjects()
{
  ForEachBucket([](OrkObjCacheBucket* bucket) { bucket->DropObjects(); });
}

void OrkObjCache::DiscardObjects()
{
  ForEachBucket([](OrkObjCacheBucket* bucket) { bucket->DiscardObjects(); });
}

void OrkObjCache::PurgeDeleted()
{
  ForEachBucket([](OrkObjCacheBucket* bucket) { bucket->PurgeDeleted(); });
}

void OrkObjCache::Clear(OrkHandleRef*)
{
  OrkAssertText(false, "OrkObjCache::Clear( OrkHandleRef *) not in use");
}
