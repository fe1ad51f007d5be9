/*
 * Shifts block numbers up by one into nonzero keys: the largest, 2^32 - 3, becomes 2^32 - 2.
 */
#include "OrkBlockSet.h"

#include "OrkAssert.h"

uint32_t OrkBlockSet::Key(size_t aBlock)
{
  OrkAssertMsg(aBlock < UINT32_MAX - 1, "Block number out of range");
  return static_cast<uint32_t>(aBlock + 1);
}
