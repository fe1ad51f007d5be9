/*
 * Checks the byte format in which objects are saved, and the readers of that format. Small
 * persistent classes describe their fields in one Attributes method, and the device passed in
 * decides whether that call writes, reads or prints them. Written() turns an object into a byte
 * string, ReadInto() feeds such a string back through the same method, and ReadTableValues()
 * decodes values one by one with OrkRecordBytes. Fields carry no names in the record, so the order
 * of the Attribute calls is the format: writing and reading must make the same calls in the same
 * order.
 */
#include "OrkDString.h"
#include "OrkDynBuffer.h"
#include "OrkFileSave.h"
#include "OrkTypedText.h"
#include "OrkHandle.h"
#include "OrkPersistent.h"
#include "OrkRecordBytes.h"
#include "OrkStopTest.h"
#include "OrkStorable.h"
#include "OrkTraceDevice.h"

#include <string>

namespace {
class OrkTestInner : public OrkPersistent
{
public:
  int TheCount = 7;
  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass("OrkTestInner");
    aDevice.Attribute("TheCount", TheCount);
    aDevice.EndClass();
  }
};

// One attribute of every kind, and a nested value.
class OrkTestValues : public OrkPersistent
{
public:
  // -2 and the 0xFFFE below have the same two bytes, FE FF, so only the tags 0x01 and 0x0B tell
  // the signed field from the unsigned one.
  short TheShort = -2;
  unsigned short TheUShort = 0xFFFE;
  int TheInt = -3;
  unsigned int TheUInt = 4000000000u;
  // A long takes four bytes in the record whatever its size in memory, so the test values have to
  // fit 32 bits.
  long TheLong = -5;
  unsigned long TheULong = 6;
  float TheFloat = 1.0f;
  double TheDouble = 2.0;
  char TheChar = 'c';
  unsigned char TheUChar = 200;
  bool TheBool = true;
  void* ThePointer = nullptr;
  OrkDString TheText = "";
  OrkHandle TheHandle;
  OrkTestInner TheInner;

  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass("OrkTestValues");
    // The base call adds no bytes to the record, as only the outermost class writes its tag, but
    // it prints a line of its own in the trace.
    OrkPersistent::Attributes(aDevice);
    aDevice.Attribute("TheShort", TheShort);
    aDevice.Attribute("TheUShort", TheUShort);
    aDevice.Attribute("TheInt", TheInt);
    aDevice.Attribute("TheUInt", TheUInt);
    aDevice.Attribute("TheLong", TheLong);
    aDevice.Attribute("TheULong", TheULong);
    aDevice.Attribute("TheFloat", TheFloat);
    aDevice.Attribute("TheDouble", TheDouble);
    aDevice.Attribute("TheChar", TheChar);
    aDevice.Attribute("TheUChar", TheUChar);
    aDevice.Attribute("TheBool", TheBool);
    aDevice.Attribute("ThePointer", ThePointer);
    aDevice.Attribute("TheText", TheText);
    aDevice.Attribute("TheHandle", TheHandle);
    aDevice.Attribute("TheInner", TheInner);
    aDevice.EndClass();
  }
};

// An int written where the reader expects an unsigned int.
class OrkTestMismatch : public OrkPersistent
{
public:
  bool TheReading = false;
  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass("OrkTestMismatch");
    int written = 1;
    unsigned int read = 0;
    // The branch makes the two passes disagree: an int goes out under tag 0x0E, then the same
    // attribute name asks for an unsigned int, tag 0x0F.
    if (TheReading)
      aDevice.Attribute("TheCount", read);
    else
      aDevice.Attribute("TheCount", written);
    aDevice.EndClass();
  }
};

// Runs Attributes on a saving device and copies out the buffer while the device still exists. The
// explicit length is needed because records contain zero bytes. googletest allows one capture per
// stream at a time, so callers must not be capturing stdout or stderr themselves.
std::string Written(OrkPersistent& aObject)
{
  OrkFileSave device;
  device.SetSave();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  aObject.Attributes(device);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return std::string(reinterpret_cast<const char*>(device.Buffer()->Data()), device.BufferSize());
}

// Puts the record into the buffer of a restoring device and lets Attributes pull the values out in
// order. AtEnd() catches a record longer than what the object asked for.
void ReadInto(OrkPersistent& aObject, const std::string& aRecord)
{
  OrkFileSave device;
  device.SetRestore();
  device.Buffer()->Append(aRecord.data(), static_cast<int>(aRecord.size()));
  aObject.Attributes(device);
  EXPECT_TRUE(device.Buffer()->AtEnd());
}
// The values the kept bytes of association tables are made of.
class OrkTestTableValues : public OrkPersistent
{
public:
  short TheShort = -2;
  long TheLong = 70000;
  OrkDString TheText = "ObjTestParent";
  OrkHandle TheHandle;

  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass("OrkTestTableValues");
    aDevice.Attribute("TheShort", TheShort);
    aDevice.Attribute("TheLong", TheLong);
    aDevice.Attribute("TheText", TheText);
    aDevice.Attribute("TheHandle", TheHandle);
    aDevice.EndClass();
  }
};

// The values of a record written by the device, after its class tag.
std::string TableValues()
{
  OrkTestTableValues values;
  std::string record = Written(values);
  // The first zero byte ends the class name, so what follows is the bare list of tagged values.
  return record.substr(record.find('\0') + 1);
}

// Must ask for the values in the order OrkTestTableValues writes them, as the bytes are read front
// to back. The final position check shows that nothing is left over.
void ReadTableValues(const std::string& aBytes)
{
  OrkRecordBytes bytes(reinterpret_cast<const unsigned char*>(aBytes.data()), static_cast<int>(aBytes.size()));
  EXPECT_EQ(-2, bytes.Short());
  EXPECT_EQ(70000, bytes.Long());
  EXPECT_EQ("ObjTestParent", bytes.String());
  EXPECT_EQ(0, bytes.Handle());
  EXPECT_EQ(static_cast<int>(aBytes.size()), bytes.Position());
}
} // namespace

TEST(OrkFileSave, StorableRecordOf26Bytes)
{
  OrkStorable object;
  // Tag 0x08, eleven letters and their zero make 13 bytes; a short takes 3 and two handles 5 each,
  // 26 in all. The length is passed because the literal holds zero bytes.
  std::string expected("\x08OrkStorable\0\x01\x00\x00\x07\0\0\0\0\x07\0\0\0\0", 26);
  EXPECT_EQ(expected, Written(object));
}

TEST(OrkFileSave, EveryTypeHasItsTagAndWidth)
{
  OrkTestValues values;
  std::string record = Written(values);
  std::string expected("\x08OrkTestValues\0", 15);
  expected += std::string("\x01\xFE\xFF", 3) + std::string("\x0B\xFE\xFF", 3);
  expected += std::string("\x0E\xFD\xFF\xFF\xFF", 5) + std::string("\x0F\x00\x28\x6B\xEE", 5);
  expected += std::string("\x02\xFB\xFF\xFF\xFF", 5) + std::string("\x0C\x06\x00\x00\x00", 5);
  expected += std::string("\x03\x00\x00\x80\x3F", 5) + std::string("\x04\0\0\0\0\0\0\x00\x40", 9);
  // The first literal is split because the c would otherwise be read as one more digit of the hex
  // escape before it.
  expected += std::string("\x05" "c", 2) + std::string("\x0D\xC8", 2) + std::string("\x0A\x01", 2);
  expected += std::string("\x06\x01\x00\x00", 4) + std::string("\x07\0\0\0\0", 5);
  expected += std::string("\x0E\x07\0\0\0", 5);
  EXPECT_EQ(expected, record) << "one class tag, no pointer, the nested value inline";
}

TEST(OrkFileSave, ValuesReadBackByTheSameAttributes)
{
  OrkTestValues written;
  written.TheShort = 12345;
  written.TheUShort = 65000;
  written.TheText = "some text";
  written.TheInner.TheCount = -9;
  written.TheDouble = 0.1;
  OrkTestValues read;
  read.TheShort = 0;
  read.TheUShort = 0;
  read.TheInner.TheCount = 0;
  read.TheDouble = 0;
  // Written() captures the output itself, so it has to finish before the capture below begins.
  std::string record = Written(written);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ReadInto(read, record);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(12345, read.TheShort);
  EXPECT_EQ(65000, read.TheUShort);
  EXPECT_EQ(read.TheText, "some text");
  EXPECT_EQ(-9, read.TheInner.TheCount);
  // The comparison can be exact: all eight bytes of the double are stored, so 0.1 returns bit for
  // bit.
  EXPECT_EQ(0.1, read.TheDouble);
  EXPECT_TRUE(read.TheHandle.IsNull());
}

TEST(OrkFileSave, WrongTypeStopsWithBothNames)
{
  OrkTestMismatch writer;
  std::string record = Written(writer);
  EXPECT_STOP(
    {
      OrkTestMismatch reader;
      reader.TheReading = true;
      ReadInto(reader, record);
    },
    "Type 'unsigned int' expexted but type 'int' found \\(14\\)\\.\\.\\.\n.*Attribute name: TheCount");
}

TEST(OrkFileSave, PointerIsNotStoredButWarned)
{
  OrkFileSave device;
  device.SetSave();
  void* pointer = &device;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  device.Attribute("TheWidget", pointer);
  std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(0, device.BufferSize());
  EXPECT_NE(std::string::npos, output.find("Pointer to transient data not saved: void* TheWidget 0x")) << output;
}

TEST(OrkFileSave, TypeNamesByTag)
{
  // The index is the tag byte, so the order must match the tags in the records, such as 0x0B at
  // index 11 for unsigned short. Indexes 0, 9 and 16 name no type.
  const char* expected[] = {"unknown", "short int",      "long int",      "float",         "double", "char",
                            "OrkDString", "OrkHandle",   "class",         "unknown",       "bool",   "unsigned short",
                            "unsigned long", "unsigned char", "int", "unsigned int", "unknown"};
  for (int tag = 0; tag <= 16; tag++)
    EXPECT_STREQ(expected[tag], OrkFileSave::TypeName(tag)) << tag;
  EXPECT_STREQ("unknown", OrkFileSave::TypeName(-1));
}

TEST(OrkTraceDevice, PrintsOneIndentedLinePerAttribute)
{
  OrkTestValues values;
  values.TheText = "hi";
  values.TheChar = 1;
  OrkIofSetInteractive();
  OrkTraceDevice device;
  testing::internal::CaptureStdout();
  values.Attributes(device);
  std::string output = testing::internal::GetCapturedStdout();
  std::string expected = "OrkTestValues \n"
                         "   OrkPersistent \n"
                         "   int16 TheShort = -2\n"
                         "   uint16 TheUShort = 65534\n"
                         "   int32 TheInt = -3\n"
                         "   uint32 TheUInt = -294967296\n"
                         "   int32 TheLong = -5\n"
                         "   uint32 TheULong = 6\n"
                         "   float32 TheFloat = 1.000000\n"
                         "   float64 TheDouble = 2.000000\n"
                         "   int8 TheChar =   (0x01)\n"
                         // Shown in the terminal's charset.
                         "   uint8 TheUChar = " +
                         std::string(OrkLatin1ToTerminal("\xC8")) +
                         " (0xc8)\n"
                         "   bool TheBool = 1\n";
  // The comparison ends before the pointer line, because the text after 0x can differ between
  // platforms; the rest is searched piece by piece.
  ASSERT_EQ(expected, output.substr(0, expected.size()));
  std::string rest = output.substr(expected.size());
  EXPECT_EQ(0u, rest.find("   void* ThePointer = 0x"));
  EXPECT_NE(std::string::npos, rest.find("\n   OrkDString TheText = \"hi\"\n   OrkHandle TheHandle = \"0\"\n"
                                         "   OrkTestInner TheInner\n      int32 TheCount = 7\n"));
  // A tracing device neither saves nor restores and has no buffer, which it reports as size -1 and
  // a null pointer.
  EXPECT_FALSE(device.IsSave() || device.IsRestore());
  EXPECT_EQ(-1, device.BufferSize());
  EXPECT_EQ(nullptr, device.Buffer());
}

TEST(OrkRecordBytes, ReadsTheValuesTheDeviceWrote)
{
  ReadTableValues(TableValues());
}

TEST(OrkRecordBytes, CutOrMistypedBytesStop)
{
  std::string whole = TableValues();
  // The cuts fall before the first tag, inside the short, inside the long, right after the text's
  // tag (3 + 5 + 1 = 9) and twice inside the closing handle.
  for (size_t length : {size_t(0), size_t(2), size_t(4), size_t(9), whole.size() - 2, whole.size() - 1})
    EXPECT_STOP(ReadTableValues(whole.substr(0, length)), "read beyond the end of the record");
  std::string mistyped = whole;
  mistyped[0] = OrkTag_Long;
  EXPECT_STOP(ReadTableValues(mistyped), "Type 'short int' expexted but type 'long int' found");
  std::string unended = whole;
  // "Parent" has six letters, so this offset is the text's closing zero; overwriting it leaves the
  // length as it was but the end unmarked.
  unended[unended.find("Parent") + 6] = 'x';
  EXPECT_STOP(ReadTableValues(unended), "text without end");
}
