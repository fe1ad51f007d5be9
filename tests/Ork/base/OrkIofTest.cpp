// Console helpers on a standard input fed from a file.
#include "OrkDString.h"
#include "OrkIof.h"
#include "OrkTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// The mode and the end-of-input mark belong to the process, not to the fixture, so they are reset
// on both sides of a test to keep one test from changing the next.
class OrkIof : public testing::Test
{
protected:
  void SetUp() override
  {
    OrkIofSetInteractive();
    OrkIofResetEndOfInput();
  }
  void TearDown() override
  {
    OrkIofSetInteractive();
    OrkIofResetEndOfInput();
    // Standard input must let go of the file in TheDir before that member is destroyed, which
    // happens after TearDown.
    ASSERT_NE(nullptr, freopen("/dev/null", "r", stdin));
  }

  // Standard input reads text from now on.
  void Feed(const std::string& text)
  {
    std::string path = TheDir.File("stdin.txt");
    OrkTestWriteFile(path, text);
    ASSERT_NE(nullptr, freopen(path.c_str(), "r", stdin));
    // A new input must not start with the end reached in the one before; ReadInt feeds ten inputs
    // in a single test.
    OrkIofResetEndOfInput();
  }

  OrkTestTmpDir TheDir;
};

} // namespace

TEST_F(OrkIof, ReadLinePromptsAndStripsTheLineEnd)
{
  Feed("first\nsecond\r\n\nlast");
  // A false result has two causes, told apart by ended: an empty line leaves the input open, the
  // real end does not. "last" has no newline, so it is returned as a line and marks the end in the
  // same call. In both false cases the line is emptied.
  struct Step { bool read; const char* line; bool ended; };
  const Step steps[] = {
    {true, "first", false},
    {true, "second", false},
    {false, "", false},
    {true, "last", true},
    {false, "", true},
    {false, "", true},
  };
  for (const Step& s : steps) {
    OrkDString line("unchanged?");
    CaptureStdout();
    EXPECT_EQ(s.read, OrkIofReadLine("cmd> ", line)) << s.line;
    EXPECT_EQ("cmd> ", GetCapturedStdout());
    EXPECT_EQ(line, s.line);
    EXPECT_EQ(s.ended, OrkIofEndOfInput()) << s.line;
  }
}

TEST_F(OrkIof, LongLineIsReadWhole)
{
  // 1000 letters and "end" make 1003 characters. The tail shows that the end of the line is not
  // lost, and "next" that nothing of it is left over for the following read.
  std::string longLine(1000, 'x');
  longLine += "end";
  Feed(longLine + "\nnext\n");
  OrkDString line;
  CaptureStdout();
  EXPECT_TRUE(OrkIofReadLine("", line));
  EXPECT_EQ(1003, line.Length());
  EXPECT_EQ(line, longLine.c_str());
  EXPECT_TRUE(OrkIofReadLine("", line));
  EXPECT_EQ(line, "next");
  GetCapturedStdout();
}

TEST_F(OrkIof, ReadInt)
{
  // A line that does not begin with a number is asked for again, so "x\ny\n3\n" prompts three
  // times, while text after a number is ignored. An empty line or the end of input gives up:
  // "\n5\n" never gets to the 5, and "x" without a newline prompts just once.
  struct Case { const char* input; bool read; int value; int prompts; };
  const Case cases[] = {
    {"12\n", true, 12, 1},
    {" 12\n", true, 12, 1},
    {"12abc\n", true, 12, 1},
    {"-7\n", true, -7, 1},
    {"x\n12\n", true, 12, 2},
    {"x\ny\n3\n", true, 3, 3},
    {"\n5\n", false, 0, 1},
    {"x\n\n", false, 0, 2},
    {"x", false, 0, 1},
    {"", false, 0, 1},
  };
  for (const Case& c : cases) {
    Feed(c.input);
    // Starting from 99 shows that giving up sets the value to 0 rather than leaving it alone.
    int value = 99;
    CaptureStdout();
    EXPECT_EQ(c.read, OrkIofReadInt("n? ", value)) << c.input;
    std::string prompts = GetCapturedStdout();
    EXPECT_EQ(c.value, value) << c.input;
    std::string expected;
    for (int i = 0; i < c.prompts; ++i)
      expected += "n? ";
    EXPECT_EQ(expected, prompts) << c.input;
  }
}

TEST_F(OrkIof, BatchModeIsSilentAndReadsNothing)
{
  // The number comes first, so the read after the switch back gets 7 only if neither batch call
  // took a line.
  Feed("7\nline\n");
  OrkIofSetBatch();
  EXPECT_FALSE(OrkIofIsInteractive());
  OrkDString line("kept");
  int value = 99;
  CaptureStdout();
  OrkIofPrintf("hidden %d\n", 1);
  EXPECT_FALSE(OrkIofReadLine("prompt> ", line));
  EXPECT_FALSE(OrkIofReadInt("n? ", value));
  EXPECT_EQ("", GetCapturedStdout());
  EXPECT_EQ(line, "kept");
  EXPECT_EQ(99, value);

  OrkIofSetInteractive();
  EXPECT_TRUE(OrkIofIsInteractive());
  CaptureStdout();
  EXPECT_TRUE(OrkIofReadInt("", value)) << "batch mode consumed no input";
  EXPECT_EQ(7, value);
  OrkIofPrintf("shown %s\n", "1");
  EXPECT_EQ("shown 1\n", GetCapturedStdout());
}

// Lines printed at once come out as each printed by itself would.
TEST_F(OrkIof, LinesPrintedAtOnceAreEachPrintedByItself)
{
  // Escape and delete come out as 0x and two hex digits, while a tab passes unchanged. The literal
  // is split after \x1b because a "b" directly behind it would be read as one more hex digit.
  struct Case {
    std::vector<const char*> lines;
    const char* shown;
  } cases[] = {
    {{}, ""},
    {{""}, "\n"},
    {{"P1\t- First", "P2\t- "}, "P1\t- First\nP2\t- \n"},
    {{"a\x1b" "b", "\x7f"}, "a0x1bb\n0x7f\n"},
  };
  for (const Case& c : cases) {
    OrkDStringOrkTmpArray lines;
    for (const char* line : c.lines)
      lines.Append(line);
    CaptureStdout();
    OrkIofPrintLines(lines);
    EXPECT_EQ(c.shown, GetCapturedStdout());
  }
}
