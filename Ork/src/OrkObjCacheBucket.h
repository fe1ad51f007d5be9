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

  // aRoot: the top-level bucket whose chain this one extends (null: this is one).
  OrkObjCacheBucket(OrkDatabase* aDatabase, int aLevel, OrkObjCacheBucket* aRoot = nullptr);
  ~OrkObjCacheBucket();

  // Puts the reference into the first free slot of the chain from this
  // bucket down; returns the bucket that took it.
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
  bool HasRoom() const { return TheUsed < NumberOfSlots; }
  void PlaceHere(OrkHandleRef* aRef);
  // The bucket of the reference one level deeper, created when missing.
  OrkObjCacheBucket* Deeper(OrkHandleRef* aRef);

  OrkDatabase* TheDatabase;
  int TheLevel;
  OrkObjCache* TheSubCache;
  OrkHandleRef* TheSlots[NumberOfSlots];
  int TheUsed;
  // Every address of a top-level bucket takes the same bucket at each deeper
  // level, so the chain below it is one line of buckets. The root keeps the
  // first bucket of that line that may have room: all above it are full.
  OrkObjCacheBucket* TheRoot;
  OrkObjCacheBucket* TheOpen;
};

#endif
