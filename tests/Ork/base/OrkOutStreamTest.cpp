/*
 * Checks a buffered output stream by what reaches the disk: line ends, formatted text, copied
 * input, reopening and failed writes. Text can wait in the buffer, so files are read back after
 * Close or a new Open, or earlier where the buffering itself is checked. Writes to /dev/full fail
 * for lack of space, which shows when a loss is reported.
 */
#include "OrkFileDescr.h"
#include "OrkInStream.h"
#include "OrkOutStream.h"
#include "OrkTextFileTest.h"

#include <gtest/gtest.h>

#include <string>

TEST(OrkOutStream, WritesLinesTextsAndFormats)
{
  std::string dir = OrkTextFileTest::TempDir();
  std::string path = dir + "/out.txt";
  OrkOutStream out;
  ASSERT_TRUE(out.Open(path.c_str()));
  EXPECT_TRUE(out.PutLine("first"));
  // A new line end holds for later lines only: "first" keeps its newline and "second" gets the
  // semicolon. Put adds no line end and takes its percent sign literally.
  out.SetLineEnd(';');
  EXPECT_TRUE(out.PutLine("second"));
  EXPECT_TRUE(out.Put("100% plain "));
  EXPECT_TRUE(out.Printf("%d-%s-%ld\n", 42, "x", 1234567890123L));
  EXPECT_EQ("", OrkTextFileTest::ReadFile(path)) << "nothing is written before the buffer is full";
  EXPECT_TRUE(out.Close());
  EXPECT_EQ("first\nsecond;100% plain 42-x-1234567890123\n", OrkTextFileTest::ReadFile(path));
  EXPECT_FALSE(out.Close());
  EXPECT_FALSE(out.Put("closed"));
  EXPECT_FALSE(out.PutLine("closed"));
  EXPECT_FALSE(out.Printf("closed"));
}

TEST(OrkOutStream, LongOutputIsKeptWhole)
{
  std::string dir = OrkTextFileTest::TempDir();
  std::string path = dir + "/out.txt";
  const std::string big(120000, 'b');
  OrkOutStream out;
  ASSERT_TRUE(out.Open(path.c_str()));
  EXPECT_TRUE(out.Put(big.c_str()));
  EXPECT_EQ(100000u, OrkTextFileTest::ReadFile(path).size()) << "two full buffers on the way";
  // Of the 120000 characters put before, 20000 are still waiting in the buffer. This call adds
  // 240001 in one go, far more than a buffer holds, and must come out behind them in order.
  EXPECT_TRUE(out.Printf("%s|%s", big.c_str(), big.c_str()));
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(big + big + "|" + big, OrkTextFileTest::ReadFile(path));
}

TEST(OrkOutStream, CopiesAnInputStream)
{
  std::string dir = OrkTextFileTest::TempDir();
  OrkTextFileTest::WriteFile(dir + "/in.txt", "a\nb");
  OrkInStream in;
  ASSERT_TRUE(in.Open((dir + "/in.txt").c_str()));
  OrkOutStream out;
  ASSERT_TRUE(out.Open((dir + "/out.txt").c_str()));
  // The input ends without a newline but the copy has one, because every line read is written with
  // a line end.
  out.PutStream(in);
  EXPECT_TRUE(out.Close());
  EXPECT_EQ("a\nb\n", OrkTextFileTest::ReadFile(dir + "/out.txt"));
}

TEST(OrkOutStream, FullDiskMarksTheStreamFailed)
{
  // /dev/full takes nothing: the loss shows in the results, not as a crash.
  OrkOutStream small;
  ASSERT_TRUE(small.Open("/dev/full"));
  // The text fits into the buffer, so Put succeeds and the failure appears only when Close writes
  // it out.
  EXPECT_TRUE(small.Put("a little"));
  EXPECT_FALSE(small.Close());

  OrkOutStream big;
  ASSERT_TRUE(big.Open("/dev/full"));
  // 60000 characters are more than one buffer, so here the write is tried, and fails, inside Put.
  // From then on the stream refuses further text, and Close reports the failure too.
  const std::string text(60000, 'x');
  EXPECT_FALSE(big.Put(text.c_str()));
  EXPECT_TRUE(big.HasFailed());
  EXPECT_FALSE(big.PutLine("more"));
  EXPECT_FALSE(big.Close());
}

TEST(OrkOutStream, ReopenReplacesTheFile)
{
  std::string dir = OrkTextFileTest::TempDir();
  std::string first = dir + "/a.txt";
  std::string second = dir + "/b.txt";
  OrkTextFileTest::WriteFile(second, "old content that is replaced");
  OrkOutStream out;
  ASSERT_TRUE(out.Open(first.c_str()));
  out.Put("A");
  ASSERT_TRUE(out.Open(second.c_str())) << "opening again writes out and closes the first file";
  out.Put("B");
  EXPECT_EQ("A", OrkTextFileTest::ReadFile(first));
  EXPECT_TRUE(out.Close());
  EXPECT_EQ("B", OrkTextFileTest::ReadFile(second));
  EXPECT_FALSE(out.Open((dir + "/no/such/dir").c_str()));
}

TEST(OrkOutStream, OpensByFileDescriptor)
{
  std::string dir = OrkTextFileTest::TempDir();
  OrkFileDescr file;
  // One description serves both directions: the output stream creates the file from it and the
  // input stream then finds the same file.
  file.SetFileName((dir + "/described.txt").c_str());
  OrkOutStream out;
  ASSERT_TRUE(out.Open(file));
  out.PutLine("through the descriptor");
  EXPECT_TRUE(out.Close());
  OrkInStream in;
  ASSERT_TRUE(in.Open(file));
  ASSERT_TRUE(in.ReadLine());
  OrkDString line;
  in.GetLine(line);
  EXPECT_EQ(line, "through the descriptor");
}

// A stream that sends its writes on to the disk as it goes still writes every
// byte once, in order, and still reports a write that failed.
TEST(OrkOutStream, WritingBehindKeepsTheTextAndTheFailures)
{
  std::string path = OrkTextFileTest::TempDir() + "/behind.txt";
  std::string expected;
  OrkOutStream out;
  ASSERT_TRUE(out.Open(path.c_str()));
  out.SetWriteBehind();
  // The running number makes a lost, doubled or swapped line visible, and lengths changing with i
  // % 97 let buffer borders fall at varying places in a line. The loop stops once 9 MiB are
  // reached.
  for (int i = 0; expected.size() < (9u << 20); i++) {
    std::string line = std::to_string(i) + std::string(i % 97, 'w') + "\n";
    EXPECT_TRUE(out.Put(line.c_str()));
    expected += line;
  }
  EXPECT_TRUE(out.Close());
  // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text.
  EXPECT_TRUE(OrkTextFileTest::ReadFile(path) == expected);
  ASSERT_TRUE(out.Open("/dev/full"));
  out.SetWriteBehind();
  // 5 MiB overflow the buffer many times, so writes are bound to happen before Close.
  const std::string big(5 << 20, 'f');
  out.Put(big.c_str());
  EXPECT_TRUE(out.HasFailed()) << "a write that failed shows before the close";
  EXPECT_FALSE(out.Put("more"));
  EXPECT_FALSE(out.Close());
}
