// The cache of a database: finds the shared reference of a record address.
// It is one hash table by address (open addressing, no allocation per
// reference; the references themselves come from OrkObjCacheBucket), the
// changed references by address and the addresses of deleted ones, so that
// a commit or a purge costs what changed, not what is cached.
#ifndef ORKOBJCACHE_H
#define ORKOBJCACHE_H

#include <cstddef>
#include <map>
#include <vector>

class OrkHandle;
class OrkHandleRef;

class OrkObjCache
{
public:
  OrkObjCache();
  OrkObjCache(const OrkObjCache&) = delete;
  OrkObjCache& operator=(const OrkObjCache&) = delete;
  // Deletes the references it holds with their objects, writing nothing.
  ~OrkObjCache();

  void Add(OrkHandleRef* aRef);
  bool Remove(OrkHandleRef* aRef);
  // Attaches the handle to the reference of the address.
  bool Find(OrkHandle& aHandle, long aAddress);
  // The reference of the address, or null; attaches nothing.
  OrkHandleRef* FindRef(long aAddress) const;
  int Size() const { return TheCount; }
  // The object of the address was marked changed: the next SaveAll writes it.
  void NoteChanged(long aAddress);
  // The object of the address was deleted: the next PurgeDeleted removes it.
  void NoteDeleted(long aAddress);
  // Writes the changed objects in the order of their addresses: the blocks
  // that records grow by then lie in the order of the records.
  void SaveAll();
  // Writes and unloads every object; references without handles go.
  void Clear();
  void DropObjects();
  void DiscardObjects();
  // A transaction is abandoned: the objects changed in it, and those of the
  // addresses in aWritten, are unloaded without being written (their handles
  // load them anew); the references of the objects created in it (at the
  // addresses in aCreated) and of deleted ones leave the cache, and the
  // handles attached to the created ones become null. It costs what
  // changed, not what is cached.
  void Abandon(const std::vector<long>& aWritten, const std::vector<long>& aCreated);
  // Writes the changed objects (in address order, unless aReadOnly) and
  // deletes their references with the objects, except objects whose records
  // are aKeepBytes or longer; the handles become private. No pointer to an
  // object may be in use.
  void WriteAndForget(bool aReadOnly, int aKeepBytes);
  void PurgeDeleted();
  // Deletes the reference with its object unless the object was deleted or
  // has changes: its handles turn private first (used again, they load the
  // object anew). False when the reference stays. No pointer to the object
  // may be in use.
  bool Forget(OrkHandleRef* aRef);
  void Clear(OrkHandleRef* aRef);
  // References that commits and purges have looked at so far, in all caches:
  // lets a test see that their cost follows the changes, not the cache.
  static long Visits() { return TheVisits; }

private:
  // The slot that holds the address, or the empty slot where it would go.
  size_t Locate(long aAddress) const;
  void Grow();
  // The references now held, for a walk that may change the table; in the
  // order of their addresses when asked, which is mostly the order their
  // objects were loaded in, so that a walk freeing them finds their
  // neighbours' memory at hand. The vectors are kept for the next walk
  // (KeepSnapshot): freeing a large block after many small ones costs the
  // allocator a sweep over all of them.
  std::vector<OrkHandleRef*> Snapshot(bool aInAddressOrder = false);
  void KeepSnapshot(std::vector<OrkHandleRef*>& aRefs);
  // Loaded objects are gone: no reference is waiting to be written.
  void ForgetChanges();

  // The address beside the reference: a probe reads no reference it passes.
  struct Slot
  {
    long TheAddress;
    OrkHandleRef* TheRef;
  };
  // A power of two of slots, at most half of them used.
  std::vector<Slot> TheSlots;
  int TheCount;
  std::map<long, OrkHandleRef*> TheChanges;
  std::vector<long> TheDeleted;
  std::vector<OrkHandleRef*> TheSpareSnapshot;
  std::vector<Slot> TheSpareSlots;
  static long TheVisits;
};

#endif
