// The stored form of a date: its exact record bytes and the way back.
#include "OrkDate.h"
#include "OrkObjRecordTest.h"

#include <gtest/gtest.h>

#include <string>

TEST(OrkDateAttributesTest, RecordHoldsVersionAndTimeAsLongs)
{
  // The time is stored in four bytes, lowest first, so 0x01020304 becomes 04 03 02 01. The time -1
  // belongs to an unset date.
  struct Case
  {
    long time;
    const char* value;
  } cases[] = {
    {0x01020304L, "\x04\x03\x02\x01"},
    {-1L, "\xFF\xFF\xFF\xFF"},
    {0xF0000000L, "\x00\x00\x00\xF0"},
  };
  for (const Case& c : cases) {
    OrkDate date, back;
    date.SetTime(c.time);
    std::string bytes = OrkTestRoundTrip(date, back);
    // The length 13 is given because the literal contains zero bytes: one leading byte, eight for
    // the name with its zero, and four more.
    std::string expected = std::string("\x08OrkDate\0\x01\x00\x00\x02", 13) + std::string(c.value, 4);
    EXPECT_EQ(expected, bytes) << c.time;
    EXPECT_EQ(date.GetTime(), back.GetTime()) << c.time;
    EXPECT_EQ(date.IsSet(), back.IsSet());
  }
}

TEST(OrkDateAttributesTest, DateIsAPersistentValue)
{
  OrkDate date;
  EXPECT_TRUE(date.IsOfType("OrkDate"));
  EXPECT_TRUE(date.IsOfType("OrkPersistent"));
  EXPECT_FALSE(date.IsOfType("OrkStorable"));
}
