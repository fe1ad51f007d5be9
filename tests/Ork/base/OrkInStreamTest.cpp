/*
 * Checks how a stream cuts a file into lines and what it answers while closed, at its end and
 * after a rewind. ReadAll drains a stream through ReadLine and GetLine, so whole lists of lines
 * can be compared. The input file has to be written and opened first, and a drained stream gives
 * lines again only after Rewind or a new Open.
 */
#include "OrkInStream.h"
#include "OrkTextFileTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadAll(OrkInStream& aIn)
{
  std::vector<std::string> lines;
  OrkDString line;
  while (aIn.ReadLine()) {
    aIn.GetLine(line);
    lines.push_back(std::string(line));
  }
  return lines;
}

} // namespace

TEST(OrkInStream, SplitsLines)
{
  struct Case { std::string content; char lineEnd; std::vector<std::string> lines; };
  const std::string longLine(120000, 'y');
  // The line end closes a line rather than parting two: "a;b;" gives two lines, "\n\n" two empty
  // ones and an empty file none. Only the one set character is cut off, so a carriage return stays
  // in the text.
  const Case cases[] = {
    {"one\ntwo\nthree", '\n', {"one", "two", "three"}},
    {"one\ntwo\nthree\n", '\n', {"one", "two", "three"}},
    {"", '\n', {}},
    {"\n\n", '\n', {"", ""}},
    {"crlf\r\nnext", '\n', {"crlf\r", "next"}},
    {"a;b;", ';', {"a", "b"}},
    {"x\n" + longLine + "\nz", '\n', {"x", longLine, "z"}},
  };
  std::string dir = OrkTextFileTest::TempDir();
  for (const Case& c : cases) {
    OrkTextFileTest::WriteFile(dir + "/in.txt", c.content);
    OrkInStream in;
    in.SetLineEnd(c.lineEnd);
    ASSERT_TRUE(in.Open((dir + "/in.txt").c_str()));
    EXPECT_EQ(c.lines, ReadAll(in)) << c.content.substr(0, 20);
    EXPECT_TRUE(in.Eof());
    EXPECT_FALSE(in.ReadLine());
  }
}

TEST(OrkInStream, RewindAndClose)
{
  std::string dir = OrkTextFileTest::TempDir();
  std::string path = dir + "/in.txt";
  OrkTextFileTest::WriteFile(path, "a\nb\n");
  OrkInStream in;
  EXPECT_TRUE(in.Eof()) << "a closed stream is at its end";
  EXPECT_FALSE(in.ReadLine());
  EXPECT_FALSE(in.Rewind());
  EXPECT_FALSE(in.Close());
  EXPECT_FALSE(in.Open((dir + "/missing").c_str()));
  ASSERT_TRUE(in.Open(path.c_str()));
  OrkDString name;
  in.GetFileName(name);
  EXPECT_EQ(name, path.c_str());
  EXPECT_EQ(2u, ReadAll(in).size());
  EXPECT_TRUE(in.Rewind());
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), ReadAll(in));
  EXPECT_TRUE(in.Close());
  in.GetFileName(name);
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_FALSE(in.IsOpen());
}
