// Persistent arrays: their record form, their way back, their class names
// and the 16-bit size limit.
#include "OrkObjRecordTest.h"
#include "OrkObjTestModel.h"
#include "OrkPersArray.h"
#include "OrkStopTest.h"

#include <string>

// Sends arrays through OrkTestRoundTrip, which returns the record's bytes and refills a second
// array from them, and compares both with the original. The remaining tests need no record: they
// check type names, the default capacity and the limits at which an array stops the program.
TEST(OrkPersArrayTest, StringArraySavesItsSizeAndElements)
{
  OrkDStringOrkPersArray strings, back;
  strings.Append("a");
  strings.Append("");
  strings.Append("ccc");
  // This element must be gone afterwards: Size() is 3, not 4, so reading back replaces the
  // content.
  back.Append("old");
  std::string bytes = OrkTestRoundTrip(strings, back);
  // Lengths are given because the bytes hold zeros, at which a plain C string would end. Each
  // element's length counts its terminating zero: 2 for "a", 1 for "", 4 for "ccc". The literals
  // are split before "a" and "ccc" because those letters are hex digits and would extend the \x00.
  std::string expected = std::string("\x08OrkDStringOrkPersArray\0", 24) + std::string("\x01\x03\x00", 3) +
                         std::string("\x06\x02\x00" "a\0", 5) + std::string("\x06\x01\x00\0", 4) +
                         std::string("\x06\x04\x00" "ccc\0", 7);
  EXPECT_EQ(expected, bytes);
  ASSERT_EQ(3, back.Size());
  EXPECT_STREQ("a", back[0]);
  EXPECT_STREQ("", back[1]);
  EXPECT_STREQ("ccc", back[2]);
}

TEST_F(OrkObjDbTest, HandleArrayKeepsAddressesAndNullHandles)
{
  Create();
  TheDb->StartTransaction();
  OrkHandleOrkPersArray handles(3), back;
  // Slot 1 stays unset, so a null handle must survive between two real ones.
  handles[0] = NewItem(1);
  handles[2] = NewItem(2);
  OrkTestRoundTrip(handles, back, TheDb.get());
  ASSERT_EQ(3, back.Size());
  EXPECT_TRUE(back[0] == handles[0]);
  EXPECT_TRUE(back[1].IsNull());
  EXPECT_EQ(handles[2].Address(), back[2].Address());
  TheDb->CommitTransaction();
}

TEST(OrkPersArrayTest, ClassNamesAreTheirOwnOnly)
{
  OrkDStringOrkPersArray strings;
  OrkHandleOrkPersArray handles;
  OrkAssocObjsOrkPersArray tables;
  EXPECT_STREQ("OrkDStringOrkPersArray", strings.ClassName());
  EXPECT_STREQ("OrkHandleOrkPersArray", handles.ClassName());
  EXPECT_STREQ("OrkAssocObjsOrkPersArray", tables.ClassName());
  EXPECT_TRUE(handles.IsOfType("OrkHandleOrkPersArray"));
  EXPECT_FALSE(handles.IsOfType("OrkPersistent"));
  EXPECT_EQ(10, strings.Capacity());
}

TEST(OrkPersArrayDeathTest, SizeBeyondSixteenBitsAndBadIndexesStop)
{
  OrkDStringOrkPersArray strings;
  // 32768 is one more than a signed 16-bit size can hold.
  EXPECT_STOP(strings.SetSize(32768), "Size <= 32767");
  // The array is empty, so even index 0 is out of range.
  EXPECT_STOP(strings[0], "Index >= 0 && Index < TheArraySize");
}
