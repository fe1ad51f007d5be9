/*
 * Checks OrkDynBuffer, a growing byte buffer that holds records. Put and Append add at the end,
 * while Get reads at a separate cursor and moves it on, so values come back in the order they were
 * put, without a rewind in between. The tests fix the exact bytes of each kind of value and the
 * growth of the buffer. They also cover damaged records, which stop the program, and records whose
 * source fails, which read as zeros.
 */
#include "OrkDString.h"
#include "OrkDynBuffer.h"
#include "OrkStopTest.h"

#include <string>
#include <vector>

namespace {
// The size is passed along because the bytes may contain zeros, which would end a plain C string
// early.
std::string Bytes(const OrkDynBuffer& aBuffer)
{
  return std::string(reinterpret_cast<const char*>(aBuffer.Data()), aBuffer.Size());
}
} // namespace

TEST(OrkDynBuffer, CapacityGrowsByADoublingStep)
{
  OrkDynBuffer buffer;
  EXPECT_EQ(16, buffer.Capacity());
  std::string seen;
  int last = 0;
  for (int i = 0; i < 300; i++) {
    buffer.Put(static_cast<char>(i));
    // Starting from 0, last records the first capacity too. The growth doubles at each step, by
    // 32, 64, 128 and 256, which leads from 16 to 496.
    if (buffer.Capacity() != last)
      seen += std::to_string(last = buffer.Capacity()) + " ";
  }
  EXPECT_EQ("16 48 112 240 496 ", seen);
  buffer.Clear();
  EXPECT_EQ(496, buffer.Capacity()) << "clearing keeps the room";
}

TEST(OrkDynBuffer, ValuesAreLittleEndianOfFixedWidth)
{
  // The argument type in each function picks the Put overload. A long takes four bytes even where
  // the platform's long has eight. A plain C string is written with its end zero, while an
  // OrkDString has a two-byte length in front that counts the zero, so "xy" starts with 3. The
  // expected texts need explicit lengths because of their zero bytes.
  const struct {
    void (*put)(OrkDynBuffer&);
    std::string bytes;
  } cases[] = {
    {[](OrkDynBuffer& b) { b.Put(static_cast<short>(-2)); }, std::string("\xFE\xFF", 2)},
    {[](OrkDynBuffer& b) { b.Put(static_cast<unsigned short>(0x1234)); }, std::string("\x34\x12", 2)},
    {[](OrkDynBuffer& b) { b.Put(0x01020304); }, std::string("\x04\x03\x02\x01", 4)},
    {[](OrkDynBuffer& b) { b.Put(-1L); }, std::string("\xFF\xFF\xFF\xFF", 4)},
    {[](OrkDynBuffer& b) { b.Put(0x89ABCDEFUL); }, std::string("\xEF\xCD\xAB\x89", 4)},
    {[](OrkDynBuffer& b) { b.Put(1.0f); }, std::string("\x00\x00\x80\x3F", 4)},
    {[](OrkDynBuffer& b) { b.Put(1.0); }, std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8)},
    {[](OrkDynBuffer& b) { b.Put(true); }, std::string("\x01", 1)},
    {[](OrkDynBuffer& b) { b.Put("ab"); }, std::string("ab\0", 3)},
    {[](OrkDynBuffer& b) { b.Put(OrkDString("")); }, std::string("\x01\x00\x00", 3)},
    {[](OrkDynBuffer& b) { b.Put(OrkDString("xy")); }, std::string("\x03\x00xy\x00", 5)},
  };
  for (const auto& c : cases) {
    OrkDynBuffer buffer;
    c.put(buffer);
    EXPECT_EQ(c.bytes, Bytes(buffer));
  }
}

TEST(OrkDynBuffer, ValuesReadBack)
{
  OrkDynBuffer buffer;
  buffer.Put(static_cast<short>(-300));
  buffer.Put(-70000L);
  buffer.Put(4000000000UL);
  buffer.Put(2.5f);
  buffer.Put(-1e300);
  buffer.Put('\xF0');
  buffer.Put(OrkDString("text"));
  short s;
  long l;
  unsigned long ul;
  float f;
  double d;
  char c;
  OrkDString text;
  // The comma operator evaluates from left to right, so the reads keep the order of the puts;
  // reading in another order would cut the bytes at the wrong places.
  buffer.Get(s), buffer.Get(l), buffer.Get(ul), buffer.Get(f), buffer.Get(d), buffer.Get(c), buffer.Get(text);
  EXPECT_EQ(-300, s);
  // The four stored bytes must be widened with their sign to give a negative long.
  EXPECT_EQ(-70000, l);
  EXPECT_EQ(4000000000UL, ul);
  EXPECT_EQ(2.5f, f);
  EXPECT_EQ(-1e300, d);
  EXPECT_EQ('\xF0', c);
  EXPECT_EQ(text, "text");
  EXPECT_TRUE(buffer.AtEnd());
}

// Texts read in turn into one string, as a walk reads records into one
// copy: each read gives its own text, whatever the string held.
TEST(OrkDynBuffer, TextsReadInTurnIntoOneStringAreEachTheirOwn)
{
  // Neighbours repeat, differ in the last letter, become shorter or empty, and outgrow the
  // string's first 16 bytes.
  const std::vector<std::string> texts = {"abc", "abc", "abd", "ab", "", "", "abcdefghijklmnopqrstuvwxyz", "x"};
  OrkDynBuffer buffer;
  for (const std::string& text : texts)
    buffer.Put(OrkDString(text.c_str()));
  OrkDString read;
  for (const std::string& text : texts) {
    buffer.Get(read);
    EXPECT_EQ(text, std::string(read, read.Length()));
  }
  EXPECT_TRUE(buffer.AtEnd());
}

TEST(OrkDynBuffer, TextIsComparesTheTextWhereItLies)
{
  struct Case {
    const char* TheStored;
    const char* TheAsked;
    bool TheSame;
  };
  const Case cases[] = {
      {"OrkItem", "OrkItem", true}, {"OrkItem", "OrkIte", false}, {"OrkItem", "OrkItems", false},
      {"OrkItem", "OrkItex", false}, {"", "", true},              {"", "a", false},
  };
  for (const Case& c : cases) {
    OrkDynBuffer buffer;
    buffer.Put(c.TheStored);
    buffer.SetPos(0);
    EXPECT_EQ(c.TheSame, buffer.TextIs(c.TheAsked)) << c.TheStored << " / " << c.TheAsked;
    // The comparison leaves the cursor where it was, so the text can still be read afterwards.
    EXPECT_EQ(0, buffer.Position());
  }
  OrkDynBuffer cut;
  cut.Put(static_cast<unsigned char>('O'));
  cut.SetPos(0);
  EXPECT_FALSE(cut.TextIs("O")) << "a record that ends before the text's end";
}

TEST(OrkDynBuffer, OverlongTextIsCutNotWrittenUnreadable)
{
  OrkDString text;
  for (int i = 0; i < 40000; i++)
    text += static_cast<char>('a' + i % 26);
  OrkDynBuffer buffer;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  buffer.Put(text);
  std::string warned = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, warned.find("***WARNING: ")) << warned;
  // The length is a signed 16-bit number of at most 32767 that includes the end zero, which leaves
  // room for 32766 letters. Two length bytes, the letters and the zero make up the size.
  EXPECT_EQ(2 + 32766 + 1, buffer.Size());
  OrkDString back;
  buffer.Get(back);
  EXPECT_EQ(32766, back.Length());
  EXPECT_EQ(0, strncmp(back, text, 32766));
}

TEST(OrkDynBuffer, PutAtOverwritesAndGrows)
{
  OrkDynBuffer buffer;
  buffer.Append("abcdef", 6);
  buffer.SetPos(4);
  // Written at position 4 of six bytes, XYZ replaces e and f and adds one byte, and the cursor
  // ends behind it at 7.
  buffer.PutAt("XYZ", 3);
  EXPECT_EQ("abcdXYZ", Bytes(buffer));
  EXPECT_EQ(7, buffer.Position());
  buffer.SetPos(1);
  OrkDynBuffer rest;
  // GetRest takes the bytes from the cursor to the end and moves the cursor there, while Assign
  // below copies the whole content wherever the cursor stands.
  buffer.GetRest(rest);
  EXPECT_EQ("bcdXYZ", Bytes(rest));
  EXPECT_TRUE(buffer.AtEnd());
  rest.Assign(buffer);
  EXPECT_EQ("abcdXYZ", Bytes(rest));
  rest.Assign(rest);
  EXPECT_EQ("abcdXYZ", Bytes(rest));
  int offset = 2;
  // Three bytes are taken from index 2 of the text, "234", and the offset moves on to 5 for a
  // following call.
  rest.AppendFrom(offset, "0123456", 3);
  EXPECT_EQ("abcdXYZ234", Bytes(rest));
  EXPECT_EQ(5, offset);
}

TEST(OrkDynBuffer, ExtendHoldsRoomForTheCallerToFill)
{
  OrkDynBuffer buffer;
  buffer.Append("ab", 2);
  buffer.SetPos(1);
  // The added bytes count in the size at once, and the returned pointer is the first of them, so
  // the caller has to fill all 300.
  unsigned char* added = buffer.Extend(300);
  EXPECT_EQ(302, buffer.Size());
  EXPECT_GE(buffer.Capacity(), 302);
  EXPECT_EQ(buffer.Data() + 2, added);
  for (int i = 0; i < 300; i++)
    added[i] = 'c';
  EXPECT_EQ("ab" + std::string(300, 'c'), Bytes(buffer));
  EXPECT_EQ(1, buffer.Position()) << "the cursor stays";
  EXPECT_STOP(buffer.Extend(-1), "Assert exp failed");
}

TEST(OrkDynBuffer, ReadingADamagedRecordStops)
{
  // The record holds two bytes, but a long needs four.
  EXPECT_STOP(
    {
      OrkDynBuffer buffer;
      buffer.Put(static_cast<short>(1));
      long value;
      buffer.Get(value);
    },
    "read beyond the end");
  // Three letters without an end zero: the search for the end must stop at the end of the record,
  // not at the end of the array.
  EXPECT_STOP(
    {
      OrkDynBuffer buffer;
      buffer.Append("abc", 3);
      char text[8];
      buffer.Get(text, sizeof text);
    },
    "text without end");
  // Here the end zero is present, but the text needs nine bytes and the array has four.
  EXPECT_STOP(
    {
      OrkDynBuffer buffer;
      buffer.Append("abcdefgh", 9);
      char text[4];
      buffer.Get(text, sizeof text);
    },
    "text without end");
  // The length claims 30000 bytes while just the six of "short" follow.
  EXPECT_STOP(
    {
      OrkDynBuffer buffer;
      buffer.Put(static_cast<short>(30000));
      buffer.Put("short");
      OrkDString text;
      buffer.Get(text);
    },
    "read beyond the end");
  EXPECT_STOP(
    {
      OrkDynBuffer buffer;
      buffer.Put(static_cast<short>(-5));
      OrkDString text;
      buffer.Get(text);
    },
    "bad text length");
  EXPECT_STOP(
    {
      OrkDynBuffer buffer;
      buffer.SetPos(1);
    },
    "Assert exp failed");
}

// A record held in part whose rest cannot be read: its source makes the
// buffer run dry, and the reads past the held bytes get zeros (an empty
// text) instead of stopping the program; the reader then takes the record
// as unread.
TEST(OrkDynBuffer, ARecordWhoseRestCannotBeReadRunsDry)
{
  // The buffer asks its source for more when a read goes past the bytes it holds; this one marks
  // the buffer as dry and reports failure.
  struct Failing : OrkDynBuffer::Source {
    bool More(OrkDynBuffer& aBuffer, int) override
    {
      aBuffer.RunDry();
      return false;
    }
  } source;
  OrkDynBuffer buffer;
  buffer.Put(static_cast<short>(7));
  buffer.SetSource(&source);
  short first = 0;
  // The values start as 1 and "old", so the zero and the empty text must come from the reads.
  long second = 1;
  OrkDString text = "old";
  buffer.Get(first);
  buffer.Get(second);
  buffer.Get(text);
  EXPECT_EQ(7, first);
  EXPECT_EQ(0, second);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(buffer.IsDry());
  // Clearing also ends the dry state, so the buffer can take another record.
  buffer.Clear();
  EXPECT_FALSE(buffer.IsDry());
}
