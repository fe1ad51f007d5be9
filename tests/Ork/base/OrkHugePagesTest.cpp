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
