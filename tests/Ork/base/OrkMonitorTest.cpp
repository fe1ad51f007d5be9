// Assertions, the monitor's report lines and fatal stops, and trace output.
#include "OrkAssert.h"
#include "OrkIof.h"
#include "OrkMonitor.h"
#include "OrkStopTest.h"
#include "OrkTestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// What a report writes to standard output and to standard error.
struct Output
{
  std::string Out;
  std::string Err;
};

// Googletest allows one capture per stream at a time, so calls of this helper cannot be nested,
// and both captures are ended here before the next one starts.
template <class F>
Output Capture(F report)
{
  CaptureStdout();
  CaptureStderr();
  report();
  Output output;
  output.Err = GetCapturedStderr();
  output.Out = GetCapturedStdout();
  return output;
}

// Every test starts and ends interactive, at trace level 0, tracing to the
// diagnostic stream.
class OrkMonitor : public testing::Test
{
protected:
  void SetUp() override { Restore(); }
  void TearDown() override { Restore(); }
  // Mode, trace file, level and indent are shared by the whole process. The result of closing is
  // ignored because a test need not have a trace file open.
  static void Restore()
  {
    OrkIofSetInteractive();
    OrkCloseTraceFile();
    OrkSetTraceLevel(0);
    OrkSetTraceIndent(0);
  }
};

void ReportToCallbackOnStderr(const char* message, const char* file, int line, const char* function)
{
  // Standard error is the stream EXPECT_DEATH matches against. A null function is replaced because
  // printing null with %s is undefined.
  fprintf(stderr, "callback: %s|%s|%d|%s\n", message, file, line, function ? function : "none");
}

} // namespace

TEST_F(OrkMonitor, AssertionTexts)
{
  // Each statement dies in a child process, and the pattern is matched against the child's
  // standard error. With ^ and $ the first two patterns pin the whole report, so the null function
  // must drop the "Function:" line entirely.
  EXPECT_DEATH(OrkAssert_ExpFailed("a > b", "f.cpp", 12, "void F()"),
               "^Assert exp failed: a > b\nFile f.cpp in line 12\\.\nFunction: void F\\(\\)\n"
               "Aborting program\\.\\.\\.\n$");
  EXPECT_DEATH(OrkAssert_ExpFailed("a > b", "f.cpp", 12, nullptr),
               "^Assert exp failed: a > b\nFile f.cpp in line 12\\.\nAborting program\\.\\.\\.\n$");
  EXPECT_DEATH(OrkAssert_Failed("\"Object version not compatible\"", "g.cpp", 3, "G"),
               "^Assert failed: \"Object version not compatible\"\nFile g.cpp in line 3\\.\n");
}

TEST_F(OrkMonitor, AssertionMacrosNameTheSite)
{
  // The macro reports the expression as it is written in the source. The folder and the line
  // number are left open in the pattern, so moving this test does not break it.
  EXPECT_DEATH(OrkAssertExp(1 + 1 == 3),
               "Assert exp failed: 1 \\+ 1 == 3\nFile .*OrkMonitorTest.cpp in line [0-9]+\\.\n"
               "Function: virtual void OrkMonitor_AssertionMacrosNameTheSite_Test::TestBody\\(\\)");
  EXPECT_DEATH(OrkAssertText(false, "TheObject"), "Assert exp failed: TheObject\n");
  EXPECT_DEATH(OrkAssertMsg(false, "\"Broken\""), "Assert failed: \"Broken\"\n");
  // A condition that holds must return: this one runs in the test's own process, which an abort
  // would end.
  OrkAssertExp(true);
}

TEST_F(OrkMonitor, AssertionCallbackRunsBeforeTheAbort)
{
  // The callback is set inside the statement, so it exists only in the child and no later test
  // inherits it. The pattern also fixes the order: the callback's line comes after "Aborting
  // program...".
  EXPECT_DEATH(
    {
      OrkAssert_SetCallback(ReportToCallbackOnStderr);
      OrkAssert_ExpFailed("x", "h.cpp", 9, nullptr);
    },
    "Aborting program\\.\\.\\.\ncallback: x\\|h.cpp\\|9\\|none\n$");
}

TEST_F(OrkMonitor, FatalStopsAreQuietUntilPanicIsEnabled)
{
  // Each stop runs in a fresh copy of the program: an earlier test in this
  // process may have enabled the panic line for good.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // This style starts the program anew for each stop instead of only forking it, so flags set in
  // this process are not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case { void (*stop)(); const char* firstLine; bool panics; };
  const Case cases[] = {
    {[] { OrkRequireFailed("x > 0", "f.cpp", 7); }, "Unexpected error, program requires: \\(x > 0\\)", true},
    {[] { OrkFatal("disk gone", "f.cpp", 7); }, "Unexpected error: disk gone", true},
    {[] { OrkBugCheckFailed("p != q", "f.cpp", 7); }, "Internal bug check: \\(p != q\\)", false},
  };
  for (const Case& c : cases) {
    std::string report = std::string("^\\*\\*\\*ERROR: ") + c.firstLine +
                         "\n\\*\\*\\*ERROR: File f.cpp in line 7 \\.\\.\\. program stopped\n";
    std::string panic = c.panics ? "\\*\\*\\*ERROR: Panic \\.\\.\\. abnormal termination\n" : "";
    // The $ directly after the report proves that no panic line follows by default. Once the
    // message is enabled, OrkBugCheckFailed must still stop without it, which is why its panic
    // text is empty.
    EXPECT_STOP(c.stop(), report + "$");
    EXPECT_STOP(
      {
        OrkEnablePanicMessage();
        c.stop();
      },
      report + panic + "$");
  }
  GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(OrkMonitor, RequireMacroStopsOnlyOnFalse)
{
  // OrkRequire reports the text it is handed, so 1 > 2 is shown as "Size >= 0" below, whereas
  // OrkBugCheck shows its own expression.
  OrkRequire(2 > 1, "2 > 1");
  OrkBugCheck(2 > 1);
  EXPECT_STOP(OrkRequire(1 > 2, "Size >= 0"), "program requires: \\(Size >= 0\\)\n");
  EXPECT_STOP(OrkBugCheck(1 > 2), "Internal bug check: \\(1 > 2\\)\n");
}

TEST_F(OrkMonitor, ReportsGoToStdoutOrInBatchModeToStderr)
{
  struct Case { void (*report)(); const char* text; };
  const Case cases[] = {
    {[] { OrkError("%s %d\n", "lost", 3); }, "***ERROR: lost 3\n"},
    {[] { OrkWarning("%s\n", "careful"); }, "***WARNING: careful\n"},
    {[] { OrkTrace(0, "step %d\n", 1); }, "TRACE0: step 1\n"},
    {[] {
       // Set right before the call, since the report takes its reason from errno and the capturing
       // done earlier could change it.
       errno = ENOENT;
       OrkOsError("open");
     },
     "***OSERROR: open:No such file or directory\n"},
  };
  for (const Case& c : cases) {
    Output interactive = Capture(c.report);
    EXPECT_EQ(c.text, interactive.Out);
    EXPECT_EQ("", interactive.Err);
    OrkIofSetBatch();
    Output batch = Capture(c.report);
    // Without this the next case would run its interactive half in batch mode and find standard
    // output empty.
    OrkIofSetInteractive();
    EXPECT_EQ("", batch.Out) << "standard output belongs to the web page";
    EXPECT_EQ(c.text, batch.Err);
  }
}

TEST_F(OrkMonitor, MessageTextIsNotAFormat)
{
  // The message holds format signs of its own. Formatting it a second time would look for
  // arguments that were never passed.
  EXPECT_EQ("***ERROR: 100%s %d\n", Capture([] { OrkError("%s\n", "100%s %d"); }).Out);
}

TEST_F(OrkMonitor, TraceLevelAndIndent)
{
  // Level 0 is in force here, so calls at level 1 print nothing. In the case {1, 3} the silent
  // call still uses up the indent: the "b" after it comes out without the three spaces.
  struct Case { int level; int indent; const char* text; };
  const Case cases[] = {
    {0, 0, "TRACE0: a\n"},
    {1, 0, ""},
    {0, 3, "TRACE0:    a\n"},
    {1, 3, ""},
  };
  for (const Case& c : cases) {
    std::string out = Capture([&] {
      OrkSetTraceIndent(c.indent);
      OrkTrace(c.level, "a\n");
      OrkTrace(0, "b");
    }).Out;
    EXPECT_EQ(std::string(c.text) + "TRACE0: b", out) << "the indent is used up by the first call";
  }
  // A call prints when its level is not above the one set: with 3 in force, 3 is shown and 4 is
  // not.
  OrkSetTraceLevel(3);
  EXPECT_EQ(3, OrkTraceLevel());
  EXPECT_EQ("TRACE3: x", Capture([] { OrkTrace(3, "x"); }).Out);
  EXPECT_EQ("", Capture([] { OrkTrace(4, "x"); }).Out);
}

TEST_F(OrkMonitor, OddTraceLevelsWarnButAreSet)
{
  // The warning does not correct anything: 9 and -1 are both stored and returned as given. 5 is
  // the highest level set here without a warning.
  struct Case { int level; const char* warning; };
  const Case cases[] = {
    {9, "***WARNING: Trace level > 5...\n"},
    {-1, "***WARNING: Trace level negative...\n"},
    {5, ""},
    {0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.warning, Capture([&] { OrkSetTraceLevel(c.level); }).Out);
    EXPECT_EQ(c.level, OrkTraceLevel());
  }
}

TEST_F(OrkMonitor, TraceFile)
{
  OrkTestTmpDir dir;
  std::string path = dir.File("trace.txt");
  OrkTestWriteFile(path, "old\n");
  // Traces and warnings follow the trace file, errors do not. After the close, traces go to
  // standard output again, so "after" is missing from the file.
  Output output = Capture([&] {
    EXPECT_TRUE(OrkSetTraceFile(path.c_str()));
    OrkTrace(0, "t\n");
    OrkWarning("w\n");
    OrkError("e\n");
    EXPECT_TRUE(OrkCloseTraceFile());
    OrkTrace(0, "after\n");
  });
  EXPECT_EQ("old\nTRACE0: t\n***WARNING: w\n", OrkTestReadFile(path)) << "appended; errors stay on the console";
  EXPECT_EQ("***ERROR: e\nTRACE0: after\n", output.Out);
}

TEST_F(OrkMonitor, UnopenableTraceFileFallsBackToStdout)
{
  OrkTestTmpDir dir;
  std::string path = dir.File("missing/trace.txt");
  std::string out = Capture([&] {
    // The folder does not exist, so the file cannot be opened, yet the call returns true. The
    // failure shows only as an error line, and tracing carries on to standard output.
    EXPECT_TRUE(OrkSetTraceFile(path.c_str()));
    OrkTrace(0, "t\n");
  }).Out;
  EXPECT_EQ("***ERROR: Cannot open trace file " + path + ": No such file or directory\nTRACE0: t\n", out);
}
