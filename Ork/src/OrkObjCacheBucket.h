// One bucket of an object cache: 15 reference slots and, once they are all
// taken, a sub-cache one level deeper. The bucket owns the references in its slots.
#ifndef ORKOBJCACHEBUCKET_H
#define ORKOBJCACHEBUCKET_H

class OrkDatabase;
class OrkHandle;
class OrkHandleRef;
class OrkObjCache;

class OrkObjCacheBucket
{
public:
  enum { NumberOfSlots = 15 };

  OrkObjCacheBucket(OrkDatabase* aDatabase, int aLevel);
  ~OrkObjCacheBucket();

  // Returns the bucket that took the reference (this one or a deeper one).
  OrkObjCacheBucket* Add(OrkHandleRef* aRef);
  // Empties the slot of the reference (the cache's index knows the bucket).
  bool RemoveHere(OrkHandleRef* aRef);
  void SaveAll();
  void Clear();
  void DropObjects();
  void DiscardObjects();
  void PurgeDeleted();

private:
  template <class Fn> void ForEachSlot(Fn aFn);

  OrkDatabase* TheDatabase;
  int TheLevel;
  OrkObjCache* TheSubCache;
  OrkHandleRef* TheSlots[NumberOfSlots];
  int TheUsed;
};

#endif
