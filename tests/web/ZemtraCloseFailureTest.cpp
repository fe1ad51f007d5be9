// A write that fails as the program closes its time database (the last
// header of the log, the commit's blocks put into the data file) is said
// before the program's last words. It loses nothing: the change was on the
// disk before, and the run's exit status says it is stored.
#include "ZemtraWeb.h"

#include <filesystem>
#include <sstream>

using ::testing::EndsWith;

namespace {
// The run of the command file with the aCall-th call of aKind (write,
// sync, close) on the time database's files failing (none for 0): its exit
// status.
int RunFailing(const ZemtraDataDir& aDir, long aCall, const std::string& aKind = "write")
{
  std::string command = "cd '" + aDir.Path() + "' && TYKDIR='" + aDir.Path() + "' LD_PRELOAD=" ZEMTRA_FAILING_IO
                        " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_FAIL_BASE=tramvok ZEMTRA_FAIL_KIND=" +
                        aKind + " ZEMTRA_FAIL_COUNT=count.txt ZEMTRA_FAIL_CALL=" + std::to_string(aCall) +
                        " '" ZEMTRA_BINARY "' -exec change.cmd < /dev/null > out.txt 2>&1";
  int status = system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long Counted(const ZemtraDataDir& aDir)
{
  long calls = 0;
  std::istringstream(aDir.Read("count.txt")) >> calls;
  return calls;
}

// A time database kept as it is before the command file changes it.
void PrepareChange(const ZemtraDataDir& aDir)
{
  aDir.PrepareAll();
  std::ofstream(aDir.File("change.cmd")) << "rp P1 first\n";
  for (const char* suffix : {".db", ".bim"})
    std::filesystem::copy_file(aDir.File(std::string("tramvok") + suffix), aDir.File(std::string("kept") + suffix));
}

void Restore(const ZemtraDataDir& aDir)
{
  for (const char* suffix : {".db", ".bim"}) {
    std::string file = aDir.File(std::string("tramvok") + suffix);
    std::filesystem::remove(file);
    std::filesystem::copy_file(aDir.File(std::string("kept") + suffix), file);
  }
}
} // namespace

TEST(ZemtraCloseFailure, IsSaidBeforeByeAndLosesNothing)
{
  ZemtraDataDir dir;
  PrepareChange(dir);
  ASSERT_EQ(0, RunFailing(dir, 0)) << dir.Read("out.txt");
  long writes = Counted(dir);
  ASSERT_GT(writes, 0);
  Restore(dir);
  // The last writes are the close's: the commit's blocks go into the data
  // file, then the log is cut back and its header written.
  EXPECT_EQ(0, RunFailing(dir, writes - 1));
  std::string out = dir.Read("out.txt");
  EXPECT_THAT(out, EndsWith("Bye...\n"));
  EXPECT_NE(std::string::npos, out.find("failed")) << out;
  EXPECT_NE(std::string::npos, dir.Run("-cmd", "lp\n").out.find("P1\t- first")) << "the change is lost";
}

// Each write, sync and close of the time database's files fails in turn,
// those of the close included: the failure is said before the last words,
// and the exit status is 0 only for a change that the next open finds: not
// 0 when it is lost, nor when a sync failed after its commit point (said
// in one line: it may or may not be stored). The log that cannot be closed
// at the end loses nothing, and says so.
TEST(ZemtraCloseFailure, TheStatusSaysWhetherTheChangeIsLost)
{
  ZemtraDataDir dir;
  PrepareChange(dir);
  bool logCloseFailed = false;
  for (const std::string kind : {"write", "sync", "close"}) {
    Restore(dir);
    ASSERT_EQ(0, RunFailing(dir, 0, kind)) << dir.Read("out.txt");
    long calls = Counted(dir);
    ASSERT_GT(calls, 0) << kind;
    for (long call = 1; call <= calls; call++) {
      std::string at = " at " + kind + " " + std::to_string(call) + " of " + std::to_string(calls);
      Restore(dir);
      int status = RunFailing(dir, call, kind);
      std::string out = dir.Read("out.txt");
      EXPECT_THAT(out, EndsWith("Bye...\n")) << at;
      bool kept = dir.Run("-cmd", "lp\n").out.find("P1\t- first") != std::string::npos;
      if (out.find("may or may not be stored") != std::string::npos) {
        EXPECT_NE(0, status) << out << at;
      } else {
        EXPECT_EQ(kept, status == 0) << out << at;
      }
      if (out.find("Cannot close the log") != std::string::npos) {
        logCloseFailed = true;
        EXPECT_TRUE(kept) << out << at;
        EXPECT_NE(std::string::npos, out.find("the next open finds them")) << out << at;
      }
    }
  }
  EXPECT_TRUE(logCloseFailed);
}
