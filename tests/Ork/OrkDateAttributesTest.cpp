// The stored form of a date: its exact record bytes and the way back.
#include "OrkDate.h"
#include "OrkDynBuffer.h"
#include "OrkFileSave.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the whole buffer from position 0, which leaves the buffer's position moved by the
// reading.
std::string Bytes(OrkDynBuffer& aBuffer)
{
  std::string bytes(aBuffer.Size(), '\0');
  aBuffer.SetPos(0);
  aBuffer.Get(static_cast<void*>(&bytes[0]), aBuffer.Size());
  return bytes;
}

// Writes the date as a record and reads it back into a new date.
std::string RoundTrip(OrkDate& aDate, OrkDate& aBack)
{
  OrkFileSave device;
  device.SetSave();
  aDate.Attributes(device);
  // The bytes are copied out before the device changes to restoring. They are then put back and
  // the position set to 0, so that the second Attributes call reads the record from its start.
  std::string bytes = Bytes(*device.Buffer());
  device.SetRestore();
  device.Buffer()->Append(bytes.data(), static_cast<int>(bytes.size()));
  device.Buffer()->SetPos(0);
  aBack.Attributes(device);
  return bytes;
}

} // namespace

TEST(OrkDateAttributesTest, RecordHoldsVersionAndTimeAsLongs)
{
  struct Case
  {
    // Each value is given with its lowest byte first: 0x01020304 is stored as 04 03 02 01.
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
    std::string bytes = RoundTrip(date, back);
    // Both lengths are explicit because the literals contain zero bytes, at which a string built
    // without a length would end. The fixed part is 13 bytes, the time 4.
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
