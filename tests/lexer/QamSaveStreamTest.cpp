/*
 * Checks the text that a save stream writes, byte by byte. Each test opens a QamSaveStream on a
 * file, writes nested blocks and entries, closes it, and then reads the file back or looks at the
 * result of Close. The header holds the current date, so the tests cut the text after the date
 * line and compare only the rest exactly. The later tests write far more than one buffer, so that
 * buffering can't change the output unnoticed, and compare AddBlock with the single calls it
 * stands for.
 */
#include "QamSaveStream.h"
#include "QamTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(QamSaveStream, WritesTheExactFormat)
{
  std::string path = QamTest::TempDir() + "/dump.txt";
  QamSaveStream save;
  ASSERT_TRUE(save.Open(path.c_str(), "Test dump"));
  EXPECT_TRUE(save.IsOpen());
  save.BeginBlock("Root");
  // A comment gets the same escapes as a text value but no quotes around it: the tab comes out as
  // a backslash and a t.
  save.AddComment("note \"quoted\"\tand 100%");
  save.Add("Flag", true);
  save.Add("Off", false);
  // The %d must come out unchanged, which shows that the value is not used as a format, and the
  // byte 0xe9 passes through without an escape.
  save.Add("Text", "back\\slash \"quote\"\ttab\nnewline %d \xe9");
  save.Add("Name", OrkDString("plain"));
  save.Add("Char", static_cast<char>(-3));
  save.Add("Short", static_cast<short>(-32768));
  save.Add("Int", -5);
  // The expected text below spells out the largest 64-bit value, so this entry needs a platform
  // where long has 64 bits.
  save.Add("Long", LONG_MAX);
  save.Add("Float", 2.5f);
  save.Add("Double", 2.0);
  save.BeginBlock("Child", "a \"text\"");
  save.Add("Depth", 2);
  save.EndBlock();
  save.EndBlock();
  EXPECT_TRUE(save.Close());
  std::string text = QamTest::ReadFile(path);
  const std::string head = "// Test dump\n// Created with: Qam version 2.04\n// Date        : ";
  // Finding the head at offset 0 means that the file starts with it; the whole text is printed if
  // it doesn't.
  ASSERT_EQ(0u, text.find(head)) << text;
  // The date as ctime writes it, such as "Mon Dec 14 17:26:51 2026".
  size_t dateEnd = text.find('\n', head.size());
  std::string date = text.substr(head.size(), dateEnd - head.size());
  ASSERT_EQ(24u, date.size()) << date;
  // Only the separators are fixed: blanks at 3, 7, 10 and 19, colons at 13 and 16. Joined in order
  // they give three blanks, two colons and a blank, whatever the date is.
  EXPECT_EQ("   :: ", date.substr(3, 1) + date.substr(7, 1) + date.substr(10, 1) + date.substr(13, 1) +
                        date.substr(16, 1) + date.substr(19, 1))
    << date;
  EXPECT_EQ("%Root\n"
            "{\n"
            "   // note \\\"quoted\\\"\\tand 100%\n"
            "   Flag = 1;\n"
            "   Off = 0;\n"
            "   Text = \"back\\\\slash \\\"quote\\\"\\ttab\\nnewline %d \xe9\";\n"
            "   Name = \"plain\";\n"
            "   Char = -3;\n"
            "   Short = -32768;\n"
            "   Int = -5;\n"
            "   Long = 9223372036854775807;\n"
            "   Float = 2.500000;\n"
            "   Double = 2.000000;\n"
            "   %Child : \"a \\\"text\\\"\"\n"
            "   {\n"
            "      Depth = 2;\n"
            "   }\n"
            "}\n",
            text.substr(dateEnd + 1));
}

TEST(QamSaveStream, WithoutTitleAndFailures)
{
  std::string dir = QamTest::TempDir();
  QamSaveStream save;
  // A failed Open leaves the stream closed but usable: the same object opens another file right
  // after.
  EXPECT_FALSE(save.Open((dir + "/no/such/dir/x").c_str(), "t"));
  EXPECT_FALSE(save.IsOpen());
  ASSERT_TRUE(save.Open((dir + "/x").c_str(), nullptr));
  EXPECT_TRUE(save.Close());
  // With a null title the title line is left out altogether, so the "Created with" line stands at
  // offset 0.
  EXPECT_EQ(0u, QamTest::ReadFile(dir + "/x").find("// Created with: Qam version 2.04\n// Date        : "));
  // The second argument is a pattern for the message on stderr, so the name of the refused
  // argument has to appear there.
  EXPECT_DEATH(save.BeginBlock(nullptr), "Name");
  EXPECT_DEATH(save.AddComment(nullptr), "Comment");
}

TEST(QamSaveStream, FullDiskIsReportedByClose)
{
  QamSaveStream save;
  // On Linux this device can be opened, but each write to it fails as if the disk were full. The
  // error therefore shows up only once buffered data is written out.
  ASSERT_TRUE(save.Open("/dev/full", "t"));
  save.BeginBlock("Root");
  // Each line has 46 bytes, so the loop produces about 230000 bytes. Add reports nothing here; the
  // failure has to be remembered until Close returns false.
  for (int i = 0; i < 5000; i++)
    save.Add("Entry", "some text that fills the buffer");
  save.EndBlock();
  EXPECT_FALSE(save.Close());
}

// Lines go into the stream's buffer whole when they fit: those that cross its
// end, one longer than the buffer and blocks nested deeper than one run of
// blanks must come out as the plain piece-by-piece writes would give them.
TEST(QamSaveStream, LinesAcrossAndBeyondTheBufferAreWhole)
{
  std::string path = QamTest::TempDir() + "/long.txt";
  QamSaveStream save;
  ASSERT_TRUE(save.Open(path.c_str(), nullptr));
  std::string expected;
  save.BeginBlock("Root", "title");
  expected += "%Root : \"title\"\n{\n";
  for (int i = 0; i < 4000; i++) {
    // The lengths run from 0 to 36 and start over, so the lines differ in length and the buffer's
    // end falls at varying places within them.
    std::string value(i % 37, 'v');
    save.Add("Entry", value.c_str());
    save.Add("Number", i);
    expected += "   Entry = \"" + value + "\";\n   Number = " + std::to_string(i) + ";\n";
  }
  std::string longValue(120000, 'x');
  save.Add("Long", longValue.c_str());
  expected += "   Long = \"" + longValue + "\";\n";
  for (int depth = 1; depth <= 25; depth++) {
    save.BeginBlock("Nested");
    expected += std::string(3 * depth, ' ') + "%Nested\n" + std::string(3 * depth, ' ') + "{\n";
  }
  // Root and 25 nested blocks are open here, so the entry is indented by 26 times 3, or 78 blanks.
  save.Add("Deep", "a\tb");
  expected += std::string(3 * 26, ' ') + "Deep = \"a\\tb\";\n";
  // Runs 26 times, once more than the nesting loop, because the last round at depth 0 closes Root.
  for (int depth = 25; depth >= 0; depth--) {
    save.EndBlock();
    expected += std::string(3 * depth, ' ') + "}\n";
  }
  EXPECT_TRUE(save.Close());
  std::string text = QamTest::ReadFile(path);
  size_t dateEnd = text.find('\n', text.find("// Date"));
  ASSERT_NE(std::string::npos, dateEnd);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both texts, which are hundreds of
  // kilobytes long.
  EXPECT_TRUE(text.substr(dateEnd + 1) == expected);
}

// A block written at once says what BeginBlock, an Add per entry and EndBlock
// say: at any depth, across the buffer's end, empty, longer than the buffer,
// and with values that need escapes.
TEST(QamSaveStream, BlockAtOnceIsTheBlockEntryByEntry)
{
  std::string dir = QamTest::TempDir();
  QamSaveStream atOnce;
  QamSaveStream byEntry;
  ASSERT_TRUE(atOnce.Open((dir + "/once.txt").c_str(), nullptr));
  ASSERT_TRUE(byEntry.Open((dir + "/entries.txt").c_str(), nullptr));
  const std::string longValue(60000, 'l');
  struct Case
  {
    std::string TheValue;
    // Tells whether the value is written in quotes. A value without them goes through std::stoi
    // and the int overload of Add below, so it must be a plain integer that prints back the same;
    // "007" would come out as 7.
    bool TheQuoted;
    int TheDepth;
  };
  const Case cases[] = {
      {"990104", true, 0},  {"15", false, 1},         {"a \"quoted\"\ttext", true, 2},
      {"back\\slash", true, 3}, {"", true, 4},           {longValue, true, 1},
      {"-42", false, 25},   {"x", true, 7},
  };
  for (int round = 0; round < 2000; round++) {
    const Case& one = cases[round % (sizeof cases / sizeof cases[0])];
    for (int depth = 0; depth < one.TheDepth; depth++) {
      atOnce.BeginBlock("Outer");
      byEntry.BeginBlock("Outer");
    }
    std::string user = "user" + std::to_string(round);
    QamEntry entries[] = {{"TheValue", one.TheValue, one.TheQuoted}, {"TheUser", user, true}};
    // Every fifth round writes an empty block. As 5 and the 8 cases share no factor, each case
    // meets both counts within 40 rounds.
    size_t count = round % 5 == 0 ? 0 : 2;
    atOnce.AddBlock("Record", entries, count);
    byEntry.BeginBlock("Record");
    if (count > 0) {
      if (one.TheQuoted)
        byEntry.Add("TheValue", one.TheValue.c_str());
      else
        byEntry.Add("TheValue", std::stoi(one.TheValue));
      byEntry.Add("TheUser", user.c_str());
    }
    byEntry.EndBlock();
    for (int depth = 0; depth < one.TheDepth; depth++) {
      atOnce.EndBlock();
      byEntry.EndBlock();
    }
  }
  EXPECT_TRUE(atOnce.Close());
  EXPECT_TRUE(byEntry.Close());
  // Drops the header up to the end of its date line, since the two files may have been opened in
  // different seconds.
  auto body = [](const std::string& aText) { return aText.substr(aText.find('\n', aText.find("// Date")) + 1); };
  std::string once = body(QamTest::ReadFile(dir + "/once.txt"));
  // Makes sure that the buffer really overflowed, so that the comparison can't pass on two short
  // or empty texts.
  EXPECT_GT(once.size(), 2u * OrkOutStream::BufferSize);
  EXPECT_TRUE(once == body(QamTest::ReadFile(dir + "/entries.txt")));
}
