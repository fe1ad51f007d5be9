/*
 * Checks where trace, error, warning and message lines go: to standard output, to standard error
 * in batch mode, to a log file, or to a logger object. The destination, the logger, the trace mask
 * and the output mode are process-wide state, so TearDown puts them back after each test. Tests
 * switch a destination on, write a few lines and compare the exact text captured or read back.
 */
#include "WexTestObjects.h"
#include "WexTestToolLink.h"

#include "WexLogger.h"
#include "WexMonitor.h"

#include "OrkIof.h"
#include "ZemtraScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {
class WexMonitorTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TheScratch = std::make_unique<ZemtraScratchDir>("wexmonitor");
    TheDir = TheScratch->Path();
  }
  // Logging to the file ends before the scratch directory that holds it is removed. The -1 has
  // every bit set and so clears the whole trace mask, and interactive mode returns for the next
  // test.
  void TearDown() override
  {
    WexSetLogFile(nullptr);
    WexSetLogger(WexHandle());
    WexTraceOff(-1);
    OrkIofSetInteractive();
    WexTestFlush();
    TheScratch.reset();
  }

  std::unique_ptr<ZemtraScratchDir> TheScratch;
  std::string TheDir;
};

TEST_F(WexMonitorTest, TraceLinesFollowTheMask)
{
  testing::internal::CaptureStdout();
  WexTrace(1, "one %d", 1);
  WexTraceOn(1);
  WexTrace(1, "two %d", 2);
  WexTrace(2, "not this");
  // The result holds the bits that were really switched off: 1 the first time, 0 when the bit is
  // already clear.
  EXPECT_EQ(1, WexTraceOff(1));
  WexTrace(1, "three");
  EXPECT_EQ(0, WexTraceOff(1));
  EXPECT_EQ("Trace: two 2\n", testing::internal::GetCapturedStdout());
}

TEST_F(WexMonitorTest, TraceOffClearsOnlyBitsThatWereOn)
{
  WexTraceOn(WexTraceChangeUpdate);
  // Two bits are asked for but only one is on, so only that one is returned. Toggling the bits
  // instead of clearing them would switch the other one on.
  EXPECT_EQ(WexTraceChangeUpdate, WexTraceOff(WexTraceChangeUpdate | WexTraceGarbColl));
  EXPECT_FALSE(WexIsTraceOn(WexTraceGarbColl)) << "switching off must not switch other bits on";
  EXPECT_FALSE(WexIsTraceOn(WexTraceChangeUpdate));
  WexTraceOn(-1);
  for (int bit : {1, 2, 4, 8, 16, 0x1000000, 0x40000000})
    EXPECT_TRUE(WexIsTraceOn(bit)) << bit;
}

TEST_F(WexMonitorTest, LinesGoToStandardOutputWithTheirPrefixes)
{
  testing::internal::CaptureStdout();
  WexError("e %s", "1");
  WexWarning("w");
  // The text is passed as an argument and not as the format, so its percent sign is printed as it
  // stands.
  WexMessage("%s", "100% user text");
  WexMonitorMessage("plain %d", 2);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ("***ERROR: e 1\n***WARNING: w\n100% user text\nplain 2\n", out);
}

TEST_F(WexMonitorTest, LinesGoToStandardErrorWhileAWebPageIsAnswered)
{
  OrkIofSetBatch();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  WexError("during a request");
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ("", out) << "standard output belongs to the page";
  EXPECT_EQ("***ERROR: during a request\n", err);
}

TEST_F(WexMonitorTest, LogFileGetsAStartLineAndEveryLine)
{
  std::string path = TheDir + "/log";
  ASSERT_TRUE(WexSetLogFile(path.c_str()));
  testing::internal::CaptureStdout();
  WexError("bad %d", 3);
  WexTraceOn(WexTraceActions);
  WexTrace(WexTraceActions, "traced");
  WexMessage("plain");
  testing::internal::GetCapturedStdout();
  WexSetLogFile(nullptr);
  std::string text = WexTestReadFile(path);
  ASSERT_EQ(0u, text.find("\nStart logging: "));
  // The text opens with a newline, so the search starts at index 1 to find the end of the start
  // line; the logged lines begin right after it.
  size_t body = text.find('\n', 1) + 1;
  EXPECT_EQ("***ERROR: bad 3\nTrace: traced\nplain\n", text.substr(body));
  ASSERT_TRUE(WexSetLogFile(path.c_str()));
  WexSetLogFile(nullptr);
  std::string twice = WexTestReadFile(path);
  EXPECT_EQ(0u, twice.find(text)) << "appended, not replaced";
  EXPECT_NE(std::string::npos, twice.find("\nStart logging: ", text.size()));
}

TEST_F(WexMonitorTest, UnopenableLogFileFallsBackToStandardError)
{
  std::string path = TheDir + "/missing/log";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WexSetLogFile(path.c_str()));
  WexWarning("later");
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  // After the failed open both streams carry the same text, including the warning written later.
  std::string expected = "***ERROR: Cannot open log-file " + path + ": No such file or directory\n***WARNING: later\n";
  EXPECT_EQ(expected, out);
  EXPECT_EQ(expected, err);
  // Standard error stays the log file until a file opens.
  std::string good = TheDir + "/good";
  EXPECT_TRUE(WexSetLogFile(good.c_str()));
}

TEST_F(WexMonitorTest, LoggerReceivesTheLinesAndNotifies)
{
  WexTestToolLink link;
  // Makes opening the logger tool fail. Four lines are written below, yet "open" is expected once,
  // after the first notification.
  link.TheOpenResult = false;
  WexLoggerWexHandle logger;
  logger.Create();
  WexSetLogger(logger);
  std::string path = TheDir + "/log";
  ASSERT_TRUE(WexSetLogFile(path.c_str()));
  testing::internal::CaptureStdout();
  WexError("e%d", 1);
  WexWarning("w");
  WexTraceOn(1);
  WexTrace(1, "t");
  WexMessage("m");
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  OrkDString text;
  // The logger gets the trace line as a bare "t", while the file below gets it as "Trace: t".
  EXPECT_STREQ("***ERROR: e1\n***WARNING: w\nt\nm\n", logger->GetText(text));
  std::string file = WexTestReadFile(path);
  EXPECT_NE(std::string::npos, file.find("***ERROR: e1\n***WARNING: w\nTrace: t\nm\n"));
  EXPECT_EQ((std::vector<std::string>{"tmodel WexIdAspectLogger", "open", "tmodel WexIdAspectLogger",
                                      "tmodel WexIdAspectLogger", "tmodel WexIdAspectLogger"}),
            link.TheCalls)
    << "the logger tool is tried once, also when it does not open";
  logger->Clear();
  EXPECT_STREQ("", logger->GetText(text));
  WexHandle current;
  WexGetLogger(current);
  EXPECT_EQ(logger, current);
}
} // namespace
