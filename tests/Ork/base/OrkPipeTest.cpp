#include "OrkPipe.h"

#include "OrkDString.h"
#include "OrkTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {
std::string CatInto(const std::string& path)
{
  return "cat > '" + path + "'";
}

// A text far larger than a pipe's buffer, so that writing it needs a reader.
std::string LargeText()
{
  std::string text;
  for (int i = 0; text.size() < 1 << 20; i++)
    text += "line " + std::to_string(i) + "\n";
  return text;
}
} // namespace

TEST(OrkPipe, FeedsACommandThatWritesAFile)
{
  OrkTestTmpDir dir;
  std::string path = dir.File("out.ps");
  OrkPipe pipe;
  EXPECT_FALSE(pipe.IsOpen());
  ASSERT_TRUE(pipe.Open(CatInto(path).c_str()));
  EXPECT_TRUE(pipe.IsOpen());
  EXPECT_TRUE(pipe.Write("%!PS-Adobe-3.0\n"));
  EXPECT_TRUE(pipe.Printf("%d %s %%\n", 42, "showpage"));
  std::string large = LargeText();
  EXPECT_TRUE(pipe.Write(large.c_str()));
  std::string longLine(5000, 'x');
  EXPECT_TRUE(pipe.Printf("%s\n", longLine.c_str())) << "formatting has no fixed limit";
  EXPECT_TRUE(pipe.CloseAndWait());
  EXPECT_FALSE(pipe.IsOpen());
  EXPECT_EQ("%!PS-Adobe-3.0\n42 showpage %\n" + large + longLine + "\n", OrkTestReadFile(path));
}

TEST(OrkPipe, WritingAfterCloseFails)
{
  OrkPipe pipe;
  EXPECT_FALSE(pipe.Write("x")) << "never opened";
  EXPECT_FALSE(pipe.Printf("%s", "x"));
  ASSERT_TRUE(pipe.Open("cat > /dev/null"));
  pipe.Close();
  EXPECT_FALSE(pipe.IsOpen());
  EXPECT_FALSE(pipe.Write("x"));
  EXPECT_FALSE(pipe.Printf("%s", "x"));
  EXPECT_FALSE(pipe.CloseAndWait());
  pipe.Close();
}

// A command that ends without reading: the writes fail instead of the
// program being killed by SIGPIPE, whatever the signal's disposition.
TEST(OrkPipe, ADeadCommandMakesWritesFail)
{
  std::string large = LargeText();
  for (auto disposition : {SIG_DFL, SIG_IGN}) {
    auto old = signal(SIGPIPE, disposition);
    OrkPipe pipe;
    ASSERT_TRUE(pipe.Open("exit 3"));
    EXPECT_FALSE(pipe.Write(large.c_str()));
    EXPECT_FALSE(pipe.Printf("%s", large.c_str()));
    EXPECT_FALSE(pipe.CloseAndWait()) << "exit status 3";
    signal(SIGPIPE, old);
  }
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(0, sigismember(&pending, SIGPIPE)) << "no SIGPIPE is left pending";
}

// The pipe holds a page: two pages cannot vanish unread into its buffer
// when the command ends at once.
TEST(OrkPipe, TwoPagesNeedAReader)
{
  std::string twoPages(8193, 'x');
  for (const char* command : {"true", "exit 0"}) {
    OrkPipe pipe;
    ASSERT_TRUE(pipe.Open(command));
    EXPECT_FALSE(pipe.Write(twoPages.c_str())) << command;
  }
}

TEST(OrkPipe, ExitStatusOfTheCommand)
{
  struct Case { const char* command; bool success; };
  const Case cases[] = {
    {"cat > /dev/null", true},
    {"cat > /dev/null; exit 1", false},
    {"no-such-command-zemtra 2>/dev/null", false},
    {"kill -9 $$", false},
  };
  for (const Case& c : cases) {
    OrkPipe pipe;
    ASSERT_TRUE(pipe.Open(c.command)) << c.command;
    EXPECT_EQ(c.success, pipe.CloseAndWait()) << c.command;
  }
}

TEST(OrkPipe, ReopeningClosesTheFirstCommand)
{
  OrkTestTmpDir dir;
  OrkPipe pipe;
  ASSERT_TRUE(pipe.Open(CatInto(dir.File("first")).c_str()));
  EXPECT_TRUE(pipe.Write("one"));
  ASSERT_TRUE(pipe.Open(CatInto(dir.File("second")).c_str()));
  EXPECT_TRUE(pipe.Write("two"));
  EXPECT_TRUE(pipe.CloseAndWait());
  EXPECT_EQ("two", OrkTestReadFile(dir.File("second")));
  // The first command runs on after the reopen: its file is waited for, so
  // that it is not made while the directory is removed.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (OrkTestReadFile(dir.File("first")) != "one" && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ("one", OrkTestReadFile(dir.File("first")));
}

TEST(OrkPipe, CommandOutputIsTheProgramsOutput)
{
  testing::internal::CaptureStdout();
  {
    OrkPipe pipe;
    ASSERT_TRUE(pipe.Open("tr a-z A-Z"));
    EXPECT_TRUE(pipe.Write("shout\n"));
    EXPECT_TRUE(pipe.CloseAndWait());
  }
  EXPECT_EQ("SHOUT\n", testing::internal::GetCapturedStdout());
}
