#include "OrkBlockSet.h"

#include "OrkAssert.h"
#include "OrkUtil.h"

#include <algorithm>

namespace {
const size_t TheFirstSize = 64;
}

OrkBlockSet::OrkBlockSet() : TheSlots(TheFirstSize, 0), TheCount(0) {}

size_t OrkBlockSet::Slot(size_t aBlock) const
{
  size_t mask = TheSlots.size() - 1;
  auto stored = static_cast<uint32_t>(aBlock + 1);
  size_t slot = OrkSpreadAddress(static_cast<long>(stored), mask);
  while (TheSlots[slot] != 0 && TheSlots[slot] != stored)
    slot = (slot + 1) & mask;
  return slot;
}

void OrkBlockSet::Insert(size_t aBlock)
{
  OrkAssertMsg(aBlock < UINT32_MAX - 1, "Block number out of range");
  size_t slot = Slot(aBlock);
  if (TheSlots[slot] != 0)
    return;
  TheSlots[slot] = static_cast<uint32_t>(aBlock + 1);
  if (2 * ++TheCount > TheSlots.size())
    Grow();
}

void OrkBlockSet::Clear()
{
  if (TheCount == 0)
    return;
  std::fill(TheSlots.begin(), TheSlots.end(), 0);
  TheCount = 0;
}

void OrkBlockSet::Grow()
{
  std::vector<uint32_t> old(TheSlots.size() * 2, 0);
  old.swap(TheSlots);
  for (uint32_t stored : old) {
    if (stored != 0)
      TheSlots[Slot(stored - 1)] = stored;
  }
}
