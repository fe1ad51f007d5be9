#include "OrkHugePageAllocator.h"
#include "OrkHugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// An area is cut out of a larger mapping: it must start on a huge page's
// boundary, come zeroed and be whole to its last byte.
TEST(OrkHugePagesTest, AnAreaIsAlignedZeroedAndWhole)
{
  for (size_t bytes : {size_t{1}, OrkHugePages::PageSize, OrkHugePages::PageSize + 1}) {
    for (bool populate : {false, true}) {
      auto* area = static_cast<unsigned char*>(OrkHugePages::Map(bytes, populate));
      ASSERT_NE(area, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(area) % OrkHugePages::PageSize, 0u);
      std::vector<unsigned char> zeros(bytes, 0);
      EXPECT_EQ(memcmp(area, zeros.data(), bytes), 0) << bytes;
      area[bytes - 1] = 1;
      OrkHugePages::Unmap(area, bytes);
    }
  }
}

// A table grows from the heap onto huge pages and on to larger ones: each
// move keeps what it holds.
TEST(OrkHugePagesTest, ATableKeepsItsEntriesAsItGrowsOntoHugePages)
{
  std::vector<int64_t, OrkHugePageAllocator<int64_t>> table;
  const size_t entries = 3 * OrkHugePages::PageSize / sizeof(int64_t);
  for (size_t i = 0; i < entries; i++)
    table.push_back(static_cast<int64_t>(i * 7));
  for (size_t i = 0; i < entries; i += 4099)
    ASSERT_EQ(table[i], static_cast<int64_t>(i * 7));
  EXPECT_EQ(table.back(), static_cast<int64_t>((entries - 1) * 7));
}
