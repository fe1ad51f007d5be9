// What a short command costs the real executable besides its own work: the
// files its run looks at, counted from a trace of its system calls.
#include "ZemtraRun.h"

namespace {
// The command mode run on aInput under strace with aTrace's options: the
// trace goes to ".trace", the output to ".stdout". The leak checker of a
// sanitizer build cannot run under a tracer and is left out.
int Traced(const ZemtraDataDir& aDir, const std::string& aInput, const std::string& aTrace)
{
  std::ofstream(aDir.File(".stdin")) << aInput;
  const std::string command = "cd '" + aDir.Path() + "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}" +
                              "detect_leaks=0\" TYKDIR='" + aDir.Path() + "' strace -f -qq -o '" +
                              aDir.File(".trace") + "' " + aTrace + " '" ZEMTRA_BINARY "' -cmd < '" +
                              aDir.File(".stdin") + "' > '" + aDir.File(".stdout") + "'";
  return system(command.c_str());
}

// The lines of a trace of `lwt` run in a UTF-8 locale, one system call each.
std::string TraceOfWeekReport(const ZemtraDataDir& aDir, const std::string& aInput)
{
  EXPECT_EQ(0, Traced(aDir, aInput, "-E LC_ALL=C.UTF-8 -e trace=%file"));
  EXPECT_THAT(aDir.Read(".stdout"), testing::HasSubstr("TIME REPORT week 51, 26"));
  return aDir.Read(".trace");
}
} // namespace

// A report of ASCII text to a UTF-8 terminal neither loads the locale's
// tables nor looks for the missing "organisation" file once for each of the
// data directory's own files; a line beyond ASCII still asks the locale.
TEST(ZemtraFixedCost, AnAsciiReportLoadsNoLocaleAndLooksForAMissingFileOnce)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, dir.Run("-cmd", "rp P1 first\nrt 261214 P1 7.5 n\n").exitStatus);
  const struct {
    const char* input;
    size_t localeFiles;
  } cases[] = {{"lwt 26-51\n", 0}, {"lwt 26-51\nrp \xc3\xa9t\xc3\xa9 summer\n", 1}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.input);
    const std::string trace = TraceOfWeekReport(dir, each.input);
    EXPECT_EQ(each.localeFiles, std::min<size_t>(1, ZemtraCount(trace, "/locale")));
    EXPECT_EQ(1u, ZemtraCount(trace, "/organisation\""));
  }
}

// The setup database's libraries are looked up when a command first needs
// one: a session of the command mode that needs none reads the setup
// database's header at its open and nothing more.
TEST(ZemtraFixedCost, ASessionThatNeedsNoSetupLibraryReadsOnlyTheSetupHeader)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, Traced(dir, "", "-y -e trace=pread64"));
  EXPECT_THAT(dir.Read(".stdout"), testing::HasSubstr("Bye..."));
  EXPECT_EQ(1u, ZemtraCount(dir.Read(".trace"), "/zemtra_setup.db>"));
}
