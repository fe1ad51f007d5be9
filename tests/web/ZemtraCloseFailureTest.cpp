// A write that fails as the program closes its time database (the last
// header of the log, the commit's blocks put into the data file) is said
// before the program's last words. It loses nothing: the change was on the
// disk before, and the run's exit status says it is stored.
#include "ZemtraWeb.h"

#include <filesystem>
#include <sstream>

using ::testing::EndsWith;

namespace {
// The run of the command file with the aCall-th write of the time
// database's files failing (none for 0): its exit status.
int RunFailing(const ZemtraDataDir& aDir, long aCall)
{
  std::string command = "cd '" + aDir.Path() + "' && TYKDIR='" + aDir.Path() + "' LD_PRELOAD=" ZEMTRA_FAILING_IO
                        " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_FAIL_BASE=tramvok ZEMTRA_FAIL_KIND=write"
                        " ZEMTRA_FAIL_COUNT=count.txt ZEMTRA_FAIL_CALL=" +
                        std::to_string(aCall) + " '" ZEMTRA_BINARY "' -exec change.cmd < /dev/null > out.txt 2>&1";
  int status = system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(ZemtraCloseFailure, IsSaidBeforeByeAndLosesNothing)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("change.cmd")) << "rp P1 first\n";
  for (const char* suffix : {".db", ".bim"})
    std::filesystem::copy_file(dir.File(std::string("tramvok") + suffix), dir.File(std::string("kept") + suffix));
  ASSERT_EQ(0, RunFailing(dir, 0)) << dir.Read("out.txt");
  long writes = 0;
  std::istringstream(dir.Read("count.txt")) >> writes;
  ASSERT_GT(writes, 0);
  for (const char* suffix : {".db", ".bim"}) {
    std::string file = dir.File(std::string("tramvok") + suffix);
    std::filesystem::remove(file);
    std::filesystem::copy_file(dir.File(std::string("kept") + suffix), file);
  }
  // The last writes are the close's: the commit's blocks go into the data
  // file, then the log is cut back and its header written.
  EXPECT_EQ(0, RunFailing(dir, writes - 1));
  std::string out = dir.Read("out.txt");
  EXPECT_THAT(out, EndsWith("Bye...\n"));
  EXPECT_NE(std::string::npos, out.find("failed")) << out;
  EXPECT_NE(std::string::npos, dir.Run("-cmd", "lp\n").out.find("P1\t- first")) << "the change is lost";
}
