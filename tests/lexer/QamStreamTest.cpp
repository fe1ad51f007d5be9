/*
 * Checks reading a file byte by byte, moving the position, and finding lines by position or
 * number. Each test writes a small temporary file whose offsets can be counted by hand, and the
 * misuse cases expect the process to die.
 */
#include "QamStream.h"
#include "QamTestSupport.h"

#include <gtest/gtest.h>

TEST(QamStream, BytesAndPositions)
{
  QamStream stream;
  EXPECT_FALSE(stream.Close()) << "nothing open";
  EXPECT_FALSE(stream.Open("/no/such/file"));
  std::string path = QamTest::WriteTemp("a\xe9\n");
  ASSERT_TRUE(stream.Open(path.c_str()));
  OrkDString name;
  stream.GetFileName(name);
  EXPECT_EQ(name, path.c_str());
  EXPECT_EQ(3, stream.Size());
  int byte = 0;
  EXPECT_TRUE(stream.GetByte(byte));
  EXPECT_EQ('a', byte);
  EXPECT_TRUE(stream.GetByte(byte));
  // The byte is read as a signed char: 0xe9 is 233, and 233 - 256 = -23.
  EXPECT_EQ(-23, byte) << "bytes above 127 come out negative";
  EXPECT_EQ(2, stream.GetPosition());
  EXPECT_TRUE(stream.GetByte(byte));
  // The end is reported as soon as the last byte is read, before any read fails.
  EXPECT_TRUE(stream.Eof());
  EXPECT_FALSE(stream.GetByte(byte));
  EXPECT_TRUE(stream.SetPosition(1));
  EXPECT_FALSE(stream.Eof());
  EXPECT_TRUE(stream.Close());
  stream.GetFileName(name);
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(0, stream.Size());
}

TEST(QamStream, LineLookups)
{
  QamStream stream;
  ASSERT_TRUE(stream.Open(QamTest::WriteTemp("first\nsecond\n").c_str()));
  const int lineAt[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3};
  for (int position = 0; position <= 13; position++)
    EXPECT_EQ(lineAt[position], stream.LineNumber(position)) << position;
  stream.SetPosition(7);
  // A position of -1 stands for the current one, here 7.
  EXPECT_EQ(2, stream.LineNumber(-1));
  struct Case { int line; bool found; const char* text; };
  const Case cases[] = {{0, false, ""}, {1, true, "first"}, {2, true, "second"}, {3, true, ""}, {4, false, ""}};
  for (const Case& c : cases) {
    OrkDString text("stale");
    EXPECT_EQ(c.found, stream.GetLineText(c.line, text)) << c.line;
    EXPECT_EQ(text, c.text) << c.line;
  }
}

TEST(QamStream, MisuseStops)
{
  QamStream stream;
  int byte;
  EXPECT_DEATH(stream.GetByte(byte), "TheBuffer");
  ASSERT_TRUE(stream.Open(QamTest::WriteTemp("ab").c_str()));
  // The size itself, 2, is still a valid position; one past it stops the program.
  EXPECT_DEATH(stream.SetPosition(3), "TheCurrentPos >= 0 && TheCurrentPos <= TheSize");
}
