// Entries keyed by a 32-bit number in one flat table: open addressing, a
// power of two of slots, so that a look-up costs one place in memory rather
// than a node of its own. An entry is a struct whose TheKey is the key; key
// 0 marks an empty slot, so a table of numbers that may be 0 keeps each one
// plus one. At most FullEighths eighths of the slots are used: half by
// default, for short probes; a table that must stay small while it holds
// many entries takes up to seven eighths, at a few more probes a look-up.
#ifndef ORKFLATTABLE_H
#define ORKFLATTABLE_H

#include "OrkUtil.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Entry, int FullEighths = 4>
class OrkFlatTable
{
  static_assert(FullEighths >= 1 && FullEighths <= 7, "an empty slot must stay to end each probe");

public:
  explicit OrkFlatTable(size_t aFirstSize) : TheSlots(aFirstSize, Entry{}), TheCount(0) {}

  // The entry of the key, null when there is none.
  const Entry* Find(uint32_t aKey) const
  {
    const Entry& entry = TheSlots[Slot(aKey)];
    return entry.TheKey != 0 ? &entry : nullptr;
  }
  // Adds the entry unless its key is there already: the first one stays.
  void Add(const Entry& aEntry)
  {
    size_t before = TheCount;
    Entry& placed = Place(aEntry.TheKey);
    if (TheCount != before)
      placed = aEntry;
  }
  // The entry of the key to change, a new one (all zero but its key) when
  // there was none. It stays valid until the next Place or Add.
  Entry& Place(uint32_t aKey)
  {
    size_t slot = Slot(aKey);
    if (TheSlots[slot].TheKey != 0)
      return TheSlots[slot];
    if (8 * (TheCount + 1) > FullEighths * TheSlots.size()) {
      Grow();
      slot = Slot(aKey);
    }
    TheSlots[slot] = Entry{};
    TheSlots[slot].TheKey = aKey;
    TheCount++;
    return TheSlots[slot];
  }
  // Calls aVisit(entry) for each entry, in no order.
  template <class Visit>
  void ForEach(const Visit& aVisit) const
  {
    for (const Entry& entry : TheSlots)
      if (entry.TheKey != 0)
        aVisit(entry);
  }
  // Empties the table; its slots stay for the next fill.
  void Clear()
  {
    if (TheCount == 0)
      return;
    std::fill(TheSlots.begin(), TheSlots.end(), Entry{});
    TheCount = 0;
  }

private:
  // The slot of the key, or the empty slot where it would go.
  size_t Slot(uint32_t aKey) const
  {
    size_t mask = TheSlots.size() - 1;
    size_t slot = OrkSpreadAddress(static_cast<long>(aKey), mask);
    while (TheSlots[slot].TheKey != 0 && TheSlots[slot].TheKey != aKey)
      slot = (slot + 1) & mask;
    return slot;
  }
  void Grow()
  {
    std::vector<Entry> old(TheSlots.size() * 2, Entry{});
    old.swap(TheSlots);
    for (const Entry& entry : old) {
      if (entry.TheKey != 0)
        TheSlots[Slot(entry.TheKey)] = entry;
    }
  }

  std::vector<Entry> TheSlots;
  size_t TheCount;
};

#endif
