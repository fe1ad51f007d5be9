/*
 * Hands out memory pieces of SlotSize bytes from a free list kept per thread, so Take and Give
 * need no lock. Only MakeBucket, called when the list is empty, locks to register a new array of
 * slots.
 */
#include "OrkObjCacheBucket.h"

#include "OrkAssert.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {
// A free slot holds the list link in its own bytes; once taken, those bytes belong to the caller.
union Slot
{
  Slot* TheNext;
  alignas(std::max_align_t) unsigned char TheBytes[OrkObjCacheBucket::SlotSize];
};

thread_local Slot* TheFreeSlots = nullptr;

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
  for (int i = 0; i < OrkObjCacheBucket::NumberOfSlots; i++) {
    slots[i].TheNext = TheFreeSlots;
    TheFreeSlots = &slots[i];
  }
}
} // namespace

void* OrkObjCacheBucket::Take(size_t aSize)
{
  OrkAssertExp(aSize <= SlotSize);
  if (TheFreeSlots == nullptr)
    MakeBucket();
  Slot* slot = TheFreeSlots;
  TheFreeSlots = slot->TheNext;
  return slot;
}

void OrkObjCacheBucket::Give(void* aPlace)
{
  if (aPlace == nullptr)
    return;
  Slot* slot = static_cast<Slot*>(aPlace);
  slot->TheNext = TheFreeSlots;
  // The piece joins the calling thread's list, whichever thread took it.
  TheFreeSlots = slot;
}
