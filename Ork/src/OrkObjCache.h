// The cache of a database: finds the shared reference of a record address.
// References sit in 20 hashed buckets of 15 slots; a full bucket passes the
// rest to a sub-cache one level deeper. That layout fixes the order in which
// the commit writes objects back. Since all addresses of a bucket land in the
// same bucket of every deeper level, the chain grows with the database; the
// top cache therefore also keeps an index by address, so that finding and
// removing a reference never walks the chain.
#ifndef ORKOBJCACHE_H
#define ORKOBJCACHE_H

#include <unordered_map>

class OrkDatabase;
class OrkHandle;
class OrkHandleRef;
class OrkObjCacheBucket;

class OrkObjCache
{
public:
  enum { NumberOfBuckets = 20 };

  OrkObjCache(OrkDatabase* aDatabase, int aLevel = 0);
  ~OrkObjCache();

  void Add(OrkHandleRef* aRef);
  bool Remove(OrkHandleRef* aRef);
  // Attaches the handle to the reference of the address.
  bool Find(OrkHandle& aHandle, long aAddress);
  // The reference of the address, or null; attaches nothing.
  OrkHandleRef* FindRef(long aAddress) const;
  void SaveAll();
  void Clear();
  void DropObjects();
  void DiscardObjects();
  void PurgeDeleted();
  void Clear(OrkHandleRef* aRef);
  void SetLevel(int aLevel) { TheLevel = aLevel; }
  int Level() const { return TheLevel; }
  // Where a reference of the address goes at this level.
  int BucketIndex(long aAddress) const;
  // The bucket of the address at this level, created when missing; aRoot is
  // the top-level bucket whose chain it extends.
  OrkObjCacheBucket* BucketFor(long aAddress, OrkObjCacheBucket* aRoot = nullptr);

private:
  OrkObjCacheBucket* TheBuckets[NumberOfBuckets];
  int TheLevel;
  OrkDatabase* TheDatabase;
  struct Entry
  {
    OrkHandleRef* TheRef;
    OrkObjCacheBucket* TheBucket;
  };
  template <class Fn> void ForEachBucket(Fn aFn);

  // Top cache only: each address's reference and the bucket holding it.
  std::unordered_map<long, Entry> TheIndex;
};

#endif
