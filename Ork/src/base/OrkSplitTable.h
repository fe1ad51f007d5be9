// Entries keyed by a 32-bit number (see OrkFlatTable) in Parts flat tables,
// each taking the keys of one range of the top bits of their spread. A
// flat table that grows holds its old and its new slots together for a
// moment: split so, only one part's are held twice, and a large table's
// peak stays near the size it ends at.
#ifndef ORKSPLITTABLE_H
#define ORKSPLITTABLE_H

#include "OrkFlatTable.h"
#include "OrkUtil.h"

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Entry, int PartBits, int FullEighths = 4>
class OrkSplitTable
{
  // A part's slots are chosen by the spread's bits from the 32nd up: the
  // top ones stay apart from them up to parts of 2^(32 - PartBits) slots.
  static_assert(PartBits >= 1 && PartBits <= 8, "a few top bits choose the part");

public:
  // aFirstSize slots in each part.
  explicit OrkSplitTable(size_t aFirstSize) : TheParts(size_t{1} << PartBits, Table(aFirstSize)) {}

  // The entry of the key, null when there is none.
  const Entry* Find(uint32_t aKey) const { return TheParts[Part(aKey)].Find(aKey); }
  // The entry of the key to change, a new one (all zero but its key) when
  // there was none; it stays valid until the next Place.
  Entry& Place(uint32_t aKey) { return TheParts[Part(aKey)].Place(aKey); }
  // Calls aVisit(entry) for each entry, in no order.
  template <class Visit>
  void ForEach(const Visit& aVisit) const
  {
    for (const Table& part : TheParts)
      part.ForEach(aVisit);
  }

private:
  using Table = OrkFlatTable<Entry, FullEighths>;

  static size_t Part(uint32_t aKey) { return static_cast<size_t>(OrkSpread(aKey) >> (64 - PartBits)); }

  std::vector<Table> TheParts;
};

#endif
