#include "OrkBlockSet.h"

#include <gtest/gtest.h>

#include <set>

// Block 0 (the file's header), neighbours and numbers far apart, through
// several growths of the table and a clear that keeps its slots.
TEST(OrkBlockSetTest, HoldsWhatWasInsertedAndNothingElse)
{
  OrkBlockSet set;
  std::set<size_t> inserted;
  for (size_t i = 0; i < 5000; i++) {
    size_t block = i % 3 == 0 ? i : i * 40503 % 4000037;
    set.Insert(block);
    set.Insert(block);
    inserted.insert(block);
  }
  for (size_t block = 0; block < 4000037; block += 97)
    ASSERT_EQ(set.Contains(block), inserted.count(block) == 1) << block;
  for (size_t block : inserted)
    ASSERT_TRUE(set.Contains(block)) << block;
  EXPECT_FALSE(set.Contains(4294967293u));

  set.Clear();
  for (size_t block : inserted)
    ASSERT_FALSE(set.Contains(block)) << block;
  set.Insert(0);
  EXPECT_TRUE(set.Contains(0));
  EXPECT_FALSE(set.Contains(1));
}
