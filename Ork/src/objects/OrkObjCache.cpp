#include "OrkObjCache.h"

#include "OrkAssert.h"
#include "OrkHandleRef.h"
#include "OrkHot.h"
#include "OrkMonitor.h"
#include "OrkStorable.h"
#include "OrkUtil.h"

#include <algorithm>

long OrkObjCache::TheVisits = 0;

namespace {
const size_t TheFirstSize = 64;
} // namespace

OrkObjCache::OrkObjCache() : TheSlots(TheFirstSize, Slot{0, nullptr}), TheCount(0) {}

OrkObjCache::~OrkObjCache()
{
  for (Slot& slot : TheSlots) {
    if (slot.TheRef == nullptr)
      continue;
    OrkHandleRef* doomed = slot.TheRef;
    slot.TheRef = nullptr;
    // The cache is going away: the reference must not try to leave it.
    doomed->Forget();
    delete doomed;
  }
}

size_t OrkObjCache::Locate(long aAddress) const
{
  size_t mask = TheSlots.size() - 1;
  size_t slot = OrkSpreadAddress(aAddress, mask);
  while (TheSlots[slot].TheRef != nullptr && TheSlots[slot].TheAddress != aAddress)
    slot = (slot + 1) & mask;
  return slot;
}

void OrkObjCache::Grow()
{
  std::vector<Slot> old(TheSlots.size() * 2, Slot{0, nullptr});
  old.swap(TheSlots);
  for (const Slot& slot : old) {
    if (slot.TheRef != nullptr)
      TheSlots[Locate(slot.TheAddress)] = slot;
  }
}

void OrkObjCache::Add(OrkHandleRef* aRef)
{
  OrkAssertExp(aRef->Address() > 0);
  size_t slot = Locate(aRef->Address());
  if (TheSlots[slot].TheRef != nullptr) {
    OrkError("OrkObjCacheBucket::Add existing HandleRef...\n");
    return;
  }
  TheSlots[slot] = Slot{aRef->Address(), aRef};
  TheCount++;
  if (2 * static_cast<size_t>(TheCount) > TheSlots.size())
    Grow();
  OrkStorable* object = aRef->Object();
  if (object != nullptr && object->IsUpdated())
    NoteChanged(aRef->Address());
}

// Linear probing without markers: the references after the hole that would
// not be found past it move back into it.
bool OrkObjCache::Remove(OrkHandleRef* aRef)
{
  size_t hole = Locate(aRef->Address());
  if (TheSlots[hole].TheRef != aRef)
    return false;
  if (aRef->IsNotedChanged())
    TheChanges.erase(aRef->Address());
  aRef->SetNotedChanged(false);
  TheSlots[hole].TheRef = nullptr;
  TheCount--;
  size_t mask = TheSlots.size() - 1;
  for (size_t slot = (hole + 1) & mask; TheSlots[slot].TheRef != nullptr; slot = (slot + 1) & mask) {
    size_t home = OrkSpreadAddress(TheSlots[slot].TheAddress, mask);
    // Stays when its home lies cyclically in (hole, slot].
    bool stays = hole < slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
    if (!stays) {
      TheSlots[hole] = TheSlots[slot];
      TheSlots[slot].TheRef = nullptr;
      hole = slot;
    }
  }
  return true;
}

void OrkObjCache::NoteChanged(long aAddress)
{
  // Objects are marked changed at every field they set: the flag keeps the
  // repeats out of the ordered changes.
  OrkHandleRef* ref = FindRef(aAddress);
  if (ref == nullptr || ref->IsNotedChanged())
    return;
  ref->SetNotedChanged(true);
  TheChanges.emplace(aAddress, ref);
}

void OrkObjCache::NoteDeleted(long aAddress)
{
  TheDeleted.push_back(aAddress);
}

ORK_HOT OrkHandleRef* OrkObjCache::FindRef(long aAddress) const
{
  return TheSlots[Locate(aAddress)].TheRef;
}

bool OrkObjCache::Find(OrkHandle& aHandle, long aAddress)
{
  OrkHandleRef* ref = FindRef(aAddress);
  if (ref == nullptr)
    return false;
  ref->Attach(aHandle);
  return true;
}

std::vector<OrkHandleRef*> OrkObjCache::Snapshot(bool aInAddressOrder)
{
  std::vector<Slot>& held = TheSpareSlots;
  held.clear();
  held.reserve(TheCount);
  for (const Slot& slot : TheSlots) {
    if (slot.TheRef != nullptr)
      held.push_back(slot);
  }
  if (aInAddressOrder)
    std::sort(held.begin(), held.end(),
              [](const Slot& aLeft, const Slot& aRight) { return aLeft.TheAddress < aRight.TheAddress; });
  std::vector<OrkHandleRef*> refs;
  refs.swap(TheSpareSnapshot);
  refs.clear();
  refs.reserve(held.size());
  for (const Slot& slot : held)
    refs.push_back(slot.TheRef);
  return refs;
}

void OrkObjCache::KeepSnapshot(std::vector<OrkHandleRef*>& aRefs)
{
  aRefs.swap(TheSpareSnapshot);
}

// Writing one object may mark others changed: those after it in the order
// are written in this walk, those before it wait for the next commit.
void OrkObjCache::SaveAll()
{
  long next = 0;
  for (auto at = TheChanges.begin(); at != TheChanges.end(); at = TheChanges.lower_bound(next)) {
    next = at->first + 1;
    OrkHandleRef* ref = at->second;
    TheChanges.erase(at);
    ref->SetNotedChanged(false);
    TheVisits++;
    if (!ref->IsDeleted())
      ref->Flush();
  }
}

void OrkObjCache::ForgetChanges()
{
  for (auto at = TheChanges.begin(); at != TheChanges.end();) {
    OrkStorable* object = at->second->Object();
    if (object != nullptr && object->IsUpdated()) {
      ++at;
    } else {
      at->second->SetNotedChanged(false);
      at = TheChanges.erase(at);
    }
  }
}

// All objects go first: the handles inside them are what keeps other
// references.
void OrkObjCache::Clear()
{
  std::vector<OrkHandleRef*> refs = Snapshot();
  for (OrkHandleRef* ref : refs)
    ref->Drop();
  for (OrkHandleRef* ref : refs) {
    // The destructor takes the reference out of the cache.
    if (!ref->HasHandles())
      delete ref;
  }
  KeepSnapshot(refs);
  ForgetChanges();
}

// Writing an object back runs its class's own code, which may reach other
// objects: the walk goes over the references as they were.
void OrkObjCache::DropObjects()
{
  std::vector<OrkHandleRef*> refs = Snapshot(true);
  for (OrkHandleRef* ref : refs)
    ref->Drop();
  KeepSnapshot(refs);
  ForgetChanges();
}

// Deleting an object releases the handles it holds: none of them is attached
// to a reference deleted before, since those handles became private first.
void OrkObjCache::WriteAndForget(bool aReadOnly, int aKeepBytes)
{
  std::vector<OrkHandleRef*> refs = Snapshot(true);
  for (OrkHandleRef* ref : refs) {
    if (ref->IsDeleted() || (ref->IsLoaded() && ref->RecordBytes() >= aKeepBytes))
      continue;
    if (!aReadOnly && ref->IsLoaded())
      ref->Flush();
    Forget(ref);
  }
  KeepSnapshot(refs);
}

bool OrkObjCache::Forget(OrkHandleRef* aRef)
{
  if (aRef->IsDeleted() || (aRef->IsLoaded() && aRef->Object()->IsUpdated()))
    return false;
  aRef->ReleaseHandles();
  // The destructor takes the reference out of the cache.
  delete aRef;
  return true;
}

void OrkObjCache::DiscardObjects()
{
  for (const Slot& slot : TheSlots) {
    if (slot.TheRef != nullptr)
      slot.TheRef->Discard();
  }
  ForgetChanges();
}

void OrkObjCache::Abandon(const std::vector<long>& aWritten, const std::vector<long>& aCreated)
{
  std::map<long, OrkHandleRef*> changes;
  changes.swap(TheChanges);
  for (const auto& [address, ref] : changes) {
    ref->SetNotedChanged(false);
    ref->Discard();
  }
  for (long address : aWritten) {
    OrkHandleRef* ref = FindRef(address);
    if (ref != nullptr)
      ref->Discard();
  }
  for (long address : aCreated) {
    // The destructor takes the reference out of the cache.
    delete FindRef(address);
  }
  PurgeDeleted();
}

void OrkObjCache::PurgeDeleted()
{
  std::vector<long> deleted;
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
