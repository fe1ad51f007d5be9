// A set of block numbers (each below 2^32 - 2) in one flat table: open addressing,
// a power of two of slots, at most half of them used, each slot the number
// plus one (0 is empty). What it costs follows the numbers it holds, not how
// large they are: a commit that logs three blocks of a gigabyte file clears
// and fills a few slots, where a flag per block of the file took a memset
// of the whole range.
#ifndef ORKBLOCKSET_H
#define ORKBLOCKSET_H

#include <cstddef>
#include <cstdint>
#include <vector>

class OrkBlockSet
{
public:
  OrkBlockSet();

  bool Contains(size_t aBlock) const { return TheSlots[Slot(aBlock)] != 0; }
  void Insert(size_t aBlock);
  // Empties the set; its slots stay for the next fill.
  void Clear();

private:
  size_t Slot(size_t aBlock) const;
  void Grow();

  std::vector<uint32_t> TheSlots;
  size_t TheCount;
};

#endif
