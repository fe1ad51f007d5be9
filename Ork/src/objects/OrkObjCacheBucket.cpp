#include "OrkObjCacheBucket.h"

#include "OrkAssert.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {
union Slot
{
  Slot* TheNext;
  alignas(std::max_align_t) unsigned char TheBytes[OrkObjCacheBucket::SlotSize];
};

thread_local Slot* TheFreeSlots = nullptr;
// The places of the newest bucket that were never handed out: they are
// handed out in order, so that a short run (a web request takes a few
// dozen) touches only the pages it uses.
thread_local Slot* TheFreshSlots = nullptr;
thread_local Slot* TheFreshEnd = nullptr;

// Every bucket stays reachable here, also when a thread that made one ends.
std::mutex TheBucketsLock;
std::vector<std::unique_ptr<Slot[]>>* TheBuckets = new std::vector<std::unique_ptr<Slot[]>>;

void MakeBucket()
{
  Slot* slots = new Slot[OrkObjCacheBucket::NumberOfSlots];
  {
    std::lock_guard<std::mutex> lock(TheBucketsLock);
    TheBuckets->emplace_back(slots);
  }
  TheFreshSlots = slots;
  TheFreshEnd = slots + OrkObjCacheBucket::NumberOfSlots;
}
} // namespace

void* OrkObjCacheBucket::Take(size_t aSize)
{
  OrkAssertExp(aSize <= SlotSize);
  if (TheFreeSlots != nullptr) {
    Slot* slot = TheFreeSlots;
    TheFreeSlots = slot->TheNext;
    return slot;
  }
  if (TheFreshSlots == TheFreshEnd)
    MakeBucket();
  return TheFreshSlots++;
}

void OrkObjCacheBucket::Give(void* aPlace)
{
  if (aPlace == nullptr)
    return;
  Slot* slot = static_cast<Slot*>(aPlace);
  slot->TheNext = TheFreeSlots;
  TheFreeSlots = slot;
}
