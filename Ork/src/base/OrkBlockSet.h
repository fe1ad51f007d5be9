// A set of block numbers (each below 2^32 - 2) in a flat table. What it
// costs follows the numbers it holds, not how large they are: a commit that
// logs three blocks of a gigabyte file clears and fills a few slots, where a
// flag per block of the file took a memset of the whole range.
#ifndef ORKBLOCKSET_H
#define ORKBLOCKSET_H

#include "OrkFlatTable.h"

#include <cstddef>
#include <cstdint>

class OrkBlockSet
{
public:
  OrkBlockSet() : TheBlocks(64) {}

  bool Contains(size_t aBlock) const { return TheBlocks.Find(Key(aBlock)) != nullptr; }
  void Insert(size_t aBlock) { TheBlocks.Add(Block{Key(aBlock)}); }
  // Empties the set; its slots stay for the next fill.
  void Clear() { TheBlocks.Clear(); }

private:
  struct Block
  {
    uint32_t TheKey;
  };
  // Block 0 (the file's header) is kept as 1: key 0 is an empty slot.
  static uint32_t Key(size_t aBlock);

  OrkFlatTable<Block> TheBlocks;
};

#endif
