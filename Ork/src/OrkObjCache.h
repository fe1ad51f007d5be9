// The cache of a database: finds the shared reference of a record address.
// References sit in 20 hashed buckets of 15 slots; a full bucket passes the
// rest to a sub-cache one level deeper. Since all addresses of a bucket land in the
// same bucket of every deeper level, the chain grows with the database; the
// top cache therefore also keeps an index by address, so that finding and
// removing a reference never walks the chain, and the changed (by address)
// and deleted references, so that a commit or a purge costs what changed,
// not what is cached.
#ifndef ORKOBJCACHE_H
#define ORKOBJCACHE_H

#include <map>
#include <unordered_map>
#include <vector>

class OrkDatabase;
class OrkHandle;
class OrkHandleRef;
class OrkObjCacheBucket;

class OrkObjCache
{
public:
  enum { NumberOfBuckets = 20 };

  OrkObjCache(OrkDatabase* aDatabase, int aLevel = 0);
  OrkObjCache(const OrkObjCache&) = delete;
  OrkObjCache& operator=(const OrkObjCache&) = delete;
  ~OrkObjCache();

  void Add(OrkHandleRef* aRef);
  bool Remove(OrkHandleRef* aRef);
  // Attaches the handle to the reference of the address.
  bool Find(OrkHandle& aHandle, long aAddress);
  // The reference of the address, or null; attaches nothing.
  OrkHandleRef* FindRef(long aAddress) const;
  // The object of the address was marked changed: the next SaveAll writes it.
  void NoteChanged(long aAddress);
  // The object of the address was deleted: the next PurgeDeleted removes it.
  void NoteDeleted(long aAddress);
  // Writes the changed objects in the order of their addresses: the blocks
  // that records grow by then lie in the order of the records.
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
  // References that commits and purges have looked at so far, in all caches:
  // lets a test see that their cost follows the changes, not the cache.
  static long Visits() { return TheVisits; }

private:
  struct Entry
  {
    OrkHandleRef* TheRef;
    OrkObjCacheBucket* TheBucket;
    int TheSlot;
    bool TheChanged;
  };
  template <class Fn> void ForEachBucket(Fn aFn);
  // Loaded objects are gone: no reference is waiting to be written.
  void ForgetChanges();

  OrkObjCacheBucket* TheBuckets[NumberOfBuckets];
  int TheLevel;
  OrkDatabase* TheDatabase;
  // Top cache only: each address's reference and where it sits, the changed
  // references by position, and the addresses of deleted references.
  std::unordered_map<long, Entry> TheIndex;
  std::map<long, OrkHandleRef*> TheChanges;
  std::vector<long> TheDeleted;
  static long TheVisits;
};

#endif
