// One bucket of an object cache: 15 reference slots and, once they are all
// taken, a sub-cache one level deeper. The bucket owns the references in its slots.
#ifndef ORKOBJCACHEBUCKET_H
#define ORKOBJCACHEBUCKET_H

#include <set>
#include <vector>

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
  OrkObjCacheBucket(const OrkObjCacheBucket&) = delete;
  OrkObjCacheBucket& operator=(const OrkObjCacheBucket&) = delete;
  ~OrkObjCacheBucket();

  // Puts the reference into the first free slot of the chain from this
  // top-level bucket down; returns the bucket that took it and its slot.
  OrkObjCacheBucket* Add(OrkHandleRef* aRef, int& aSlot);
  // Empties a slot that the cache's index knows.
  void RemoveAt(int aSlot);
  int Level() const { return TheLevel; }
  void Clear();
  void DropObjects();
  void DiscardObjects();

private:
  template <class Fn> void ForEachSlot(Fn aFn);
  bool HasRoom() const { return TheUsed < NumberOfSlots; }
  int PlaceHere(OrkHandleRef* aRef);
  // The bucket of the reference one level deeper, created when missing.
  OrkObjCacheBucket* Deeper(OrkHandleRef* aRef);

  OrkDatabase* TheDatabase;
  int TheLevel;
  OrkObjCache* TheSubCache;
  OrkHandleRef* TheSlots[NumberOfSlots];
  int TheUsed;
  // Every address of a top-level bucket takes the same bucket at each deeper
  // level, so the chain below it is one line of buckets. The root keeps that
  // line by level and the levels that have a free slot, so that placing a
  // reference never walks the full buckets above the first free slot.
  OrkObjCacheBucket* TheRoot;
  std::vector<OrkObjCacheBucket*> TheChain;
  std::set<int> TheLevelsWithRoom;
};

#endif
