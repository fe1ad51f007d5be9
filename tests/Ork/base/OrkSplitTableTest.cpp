#include "OrkSplitTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {
struct __attribute__((packed)) Entry
{
  uint32_t TheKey;
  uint16_t TheValue;
};
} // namespace

// Keys in steps like block addresses and scattered ones, through many
// growths of the parts filled up to seven eighths: every entry keeps the
// value its places gave it, a new one starts at zero, and a key never
// placed is not found.
TEST(OrkSplitTableTest, PlacedEntriesKeepTheirValuesThroughGrowths)
{
  OrkSplitTable<Entry, 6, 7> table(4);
  std::map<uint32_t, uint16_t> placed;
  for (uint32_t i = 1; i <= 60000; i++) {
    uint32_t key = i % 3 == 0 ? i * 7 : i * 2654435761u;
    if (key == 0)
      continue;
    Entry& entry = table.Place(key);
    EXPECT_EQ(entry.TheValue, placed[key]) << key;
    entry.TheValue = static_cast<uint16_t>(entry.TheValue + i % 5 + 1);
    placed[key] = entry.TheValue;
    if (i % 7 == 0) {
      table.Place(key).TheValue |= 0x8000;
      placed[key] |= 0x8000;
    }
  }
  for (const auto& [key, value] : placed) {
    const Entry* entry = table.Find(key);
    ASSERT_NE(entry, nullptr) << key;
    ASSERT_EQ(entry->TheValue, value) << key;
  }
  for (uint32_t key = 1; key < 400000; key += 2) {
    if (placed.count(key) == 0) {
      ASSERT_EQ(table.Find(key), nullptr) << key;
    }
  }
}

// Add keeps the first entry of a key, as a flat table's does.
TEST(OrkSplitTableTest, TheFirstEntryAddedStays)
{
  OrkFlatTable<Entry, 7> table(2);
  for (uint16_t value : {5, 9})
    for (uint32_t key = 1; key <= 100; key++)
      table.Add(Entry{key, value});
  for (uint32_t key = 1; key <= 100; key++)
    ASSERT_EQ(table.Find(key)->TheValue, 5) << key;
  EXPECT_EQ(table.Find(101), nullptr);
}
