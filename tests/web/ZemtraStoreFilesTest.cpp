// The files of the databases, end to end: an output file aimed at one of
// them, a creation or a setup compile that fails or dies at any write or
// sync of its files (a preloaded library fails or kills at the n-th), and
// a time database reached through a link. Each run is judged by its exit
// status, what it says, and what the next run finds.
#include "ZemtraSweep.h"
#include "ZemtraWeb.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
const char* const TheSetupSources = " '" ZEMTRA_SOURCE_DIR "'/setup/*.msg";

// The variables that make the n-th write or sync of the files of the
// database aBase fail (none for 0), or kill the process before it; the
// count of those calls goes to aDir's count.txt.
std::string Failing(const ZemtraDataDir& aDir, const char* aBase, long aCall, bool aKill = false)
{
  return std::string("LD_PRELOAD=" ZEMTRA_FAILING_IO " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_FAIL_BASE=") +
         aBase + " ZEMTRA_FAIL_CALL=" + std::to_string(aCall) + (aKill ? " ZEMTRA_FAIL_KILL=1" : "") +
         " ZEMTRA_FAIL_COUNT=" + ZemtraQuote(aDir.File("count.txt"));
}

long Counted(const ZemtraDataDir& aDir)
{
  std::istringstream in(aDir.Read("count.txt"));
  long counted = 0;
  in >> counted;
  return counted;
}

ino_t Inode(const std::string& aPath)
{
  struct stat info;
  return stat(aPath.c_str(), &info) == 0 ? info.st_ino : 0;
}

void Remove(const ZemtraDataDir& aDir, const char* aBase)
{
  for (const char* suffix : {".db", ".bim", ".lock", ".db.new"})
    std::filesystem::remove(aDir.File(std::string(aBase) + suffix));
}

std::string ShellRun(const std::string& aCommand)
{
  std::string command = aCommand + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t got; pipe && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, got);
  int status = pipe ? pclose(pipe) : -1;
  return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n" + out;
}

// An output file is never written over a file of an open database,
// whatever the path leads there: the command says why and fails, the
// database keeps its file and takes the next command, as a directory where
// the dump goes elsewhere does.
TEST(ZemtraStoreFilesTest, ADumpAimedAtADatabaseFileIsRefused)
{
  ZemtraWebDir dir;
  dir.PrepareFixture();
  ZemtraWebDir control;
  for (const char* file : {"tramvok.db", "tramvok.bim", "zemtra_setup.db", "zemtra_setup.bim"}) {
    if (dir.Exists(file))
      std::filesystem::copy_file(dir.File(file), control.File(file));
  }
  std::filesystem::create_directory(dir.File("sub"));
  ASSERT_EQ(0, symlink("tramvok.db", dir.File("alias.dmp").c_str()));
  ASSERT_EQ(0, symlink("zemtra_setup.db", dir.File("setup.dmp").c_str()));
  const char* targets[] = {"tramvok.db", "./tramvok.bim", "tramvok.lock", "sub/../tramvok.db", "alias.dmp",
                           "zemtra_setup.db", "zemtra_setup.bim", "zemtra_setup.lock", "setup.dmp"};
  int day = 1;
  for (const char* target : targets) {
    ino_t data = Inode(dir.File("tramvok.db"));
    ino_t setup = Inode(dir.File("zemtra_setup.db"));
    std::string date = "2612" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    ZemtraResult run = dir.Run("-cmd", "rp P9 Nine\ndump " + std::string(target) + "\nrt " + date + " P1 7 n\n");
    EXPECT_EQ(0, run.exitStatus) << target;
    EXPECT_THAT(run.out, HasSubstr("Cannot write " + std::string(target) + ": it is a file of the open database "))
      << target;
    EXPECT_THAT(run.out, HasSubstr(".\nCommand failed...")) << target << run.out;
    EXPECT_EQ(data, Inode(dir.File("tramvok.db"))) << target;
    EXPECT_EQ(setup, Inode(dir.File("zemtra_setup.db"))) << target;
    control.Run("-cmd", "rp P9 Nine\ndump elsewhere.dmp\nrt " + date + " P1 7 n\n");
    std::string after = dir.Dump();
    EXPECT_THAT(after, HasSubstr("TheDate = \"" + date + "\"")) << target << " lost the next command";
    EXPECT_EQ(ZemtraWithoutCreationDates(control.Dump()), ZemtraWithoutCreationDates(after)) << target;
    day++;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("alias.dmp")));
}

// A creation of the time database that fails or dies at any write or sync
// of its files leaves a directory where the next start creates it (asked
// again) or finds it complete: never one refused for good, never a data
// file under its own name without a header.
TEST(ZemtraStoreFilesTest, ACreationThatFailsIsMadeAgainAtTheNextStart)
{
  ZemtraWebDir dir;
  dir.PrepareSetup();
  ASSERT_EQ(0, dir.Run("-cmd", "y\n", Failing(dir, "tramvok", 0)).exitStatus);
  long calls = Counted(dir);
  ASSERT_LT(3, calls);
  for (bool kill : {false, true}) {
    for (long call = 1; call <= calls; call++) {
      Remove(dir, "tramvok");
      ZemtraResult failed = dir.Run("-cmd", "y\n", Failing(dir, "tramvok", call, kill));
      bool created = dir.Exists("tramvok.db");
      if (!kill && !created) {
        EXPECT_EQ(1, failed.exitStatus) << call;
        EXPECT_THAT(failed.out, HasSubstr("Cannot create")) << call << failed.out;
      }
      ZemtraResult next = dir.Run("-cmd", "y\nrp P1 First\nlp\n");
      EXPECT_EQ(0, next.exitStatus) << call << kill << next.out;
      EXPECT_THAT(next.out, Not(HasSubstr("Wrong file type"))) << call << kill;
      EXPECT_THAT(next.out, HasSubstr("P1\t- First\n")) << call << kill << next.out;
      EXPECT_FALSE(dir.Exists("tramvok.db.new")) << call << kill;
    }
  }
}

// What an earlier creation left before its header was written (nothing, a
// part of the header, a header of zeros) is created again; any other file
// that is not a database's stays refused, and is kept.
TEST(ZemtraStoreFilesTest, ALeftoverWithoutAHeaderIsCreatedAgain)
{
  ZemtraWebDir dir;
  dir.PrepareSetup();
  ZemtraWebDir made;
  made.PrepareAll();
  std::string header = made.Read("tramvok.db").substr(0, 112);
  for (const std::string& leftover : {std::string(), header.substr(0, 2), header.substr(0, 111),
                                      std::string(112, '\0'), std::string(342, '\0')}) {
    Remove(dir, "tramvok");
    std::ofstream(dir.File("tramvok.db")) << leftover;
    ZemtraResult run = dir.Run("-cmd", "y\nrp P1 First\nlp\n");
    EXPECT_EQ(0, run.exitStatus) << leftover.size() << run.out;
    EXPECT_THAT(run.out + run.err, HasSubstr("was never completed")) << leftover.size();
    EXPECT_THAT(run.out, HasSubstr("P1\t- First\n")) << leftover.size() << run.out;
  }
  for (const std::string& damaged : {std::string(50, 'x'), std::string(400, 'x')}) {
    Remove(dir, "tramvok");
    std::ofstream(dir.File("tramvok.db")) << damaged;
    ZemtraResult refused = dir.Run("-cmd", "y\nlp\n");
    EXPECT_EQ(1, refused.exitStatus) << damaged.size();
    EXPECT_THAT(refused.out, HasSubstr("Wrong file type")) << damaged.size();
    EXPECT_EQ(damaged, dir.Read("tramvok.db")) << damaged.size();
  }
}

// A compile whose changes cannot be stored ends with status 1 and says so;
// the setup database keeps what it held before, or all of the compile.
TEST(ZemtraStoreFilesTest, ACompileThatCannotBeStoredFails)
{
  ZemtraWebDir dir;
  ASSERT_EQ(0, dir.Run("-createsdb -strip").exitStatus);
  for (const char* suffix : {".db", ".bim"})
    std::filesystem::copy_file(dir.File(std::string("zemtra_setup") + suffix), dir.File(std::string("empty") + suffix));
  auto restore = [&] {
    for (const char* suffix : {".db", ".bim"}) {
      std::filesystem::remove(dir.File(std::string("zemtra_setup") + suffix));
      std::filesystem::copy_file(dir.File(std::string("empty") + suffix), dir.File(std::string("zemtra_setup") + suffix));
    }
  };
  ZemtraResult whole = dir.Run(std::string("-compile") + TheSetupSources, "", Failing(dir, "zemtra_setup", 0));
  ASSERT_EQ(0, whole.exitStatus) << whole.out;
  long calls = Counted(dir);
  ASSERT_LT(3, calls);
  int failures = 0;
  int stored = 0;
  for (long call : ZemtraSweepPoints(calls, 12, 30)) {
    restore();
    ZemtraResult run = dir.Run(std::string("-compile") + TheSetupSources, "", Failing(dir, "zemtra_setup", call));
    // The question asked for a missing time database is a compiled message.
    ZemtraResult asked = dir.Run("-cmd", "n\n");
    bool compiled = asked.out.find("Message text not found") == std::string::npos;
    if (run.exitStatus == 0) {
      EXPECT_TRUE(compiled) << "a compile reported done is lost, failure at " << call;
    } else {
      failures++;
      EXPECT_EQ(1, run.exitStatus) << call;
      EXPECT_THAT(run.out, HasSubstr("takes no more changes")) << call << run.out;
      stored += run.out.find("Cannot store the compiled sources in the setup database.\n") != std::string::npos;
    }
  }
  EXPECT_LT(0, failures);
  EXPECT_LT(0, stored) << "no failure came in the compile itself";
}

// prepare-data keeps no setup database of a compile that failed or was
// killed, and builds it whole at its next run.
TEST(ZemtraStoreFilesTest, PrepareDataKeepsNoSetupOfAFailedCompile)
{
  ZemtraWebDir dir;
  std::string prepare = "TYKDIR=" + ZemtraQuote(dir.Path()) + " '" ZEMTRA_SOURCE_DIR "/scripts/prepare-data.sh' '" ZEMTRA_BINARY "'";
  for (bool kill : {false, true}) {
    for (long call : {1L, 5L, 40L, 200L}) {
      std::string out = ShellRun("env " + Failing(dir, "zemtra_setup", call, kill) + " " + prepare);
      EXPECT_EQ("1\n", out.substr(0, 2)) << call << kill << out;
      EXPECT_THAT(out, HasSubstr("Cannot prepare the setup database in ")) << call << kill;
      EXPECT_FALSE(dir.Exists("zemtra_setup.db")) << call << kill;
    }
  }
  EXPECT_EQ("0\n", ShellRun(prepare));
  ZemtraResult asked = dir.Run("-cmd", "n\n");
  EXPECT_THAT(asked.out, Not(HasSubstr("Message text not found")));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".setup.")) << entry.path();
}

// Each sync and each write of prepare-data's compile fails in turn (a
// stride of the writes): the script fails and keeps no setup database, or
// the setup database it keeps works on its own, without the log it leaves
// behind; never a setup database whose commit lives only in that log.
TEST(ZemtraStoreFilesTest, PrepareDataKeepsNoSetupWhoseCommitIsInItsLogAlone)
{
  ZemtraWebDir dir;
  ZemtraTempDir aside;
  // The program, with the failing library for its compile alone.
  std::string wrapper = aside.File("zemtra");
  std::ofstream(wrapper) << "#!/bin/sh\nif [ \"$1\" = -compile ]; then export $FAILING; fi\nexec '" ZEMTRA_BINARY
                            "' \"$@\"\n";
  std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
  std::string prepare = "TYKDIR=" + ZemtraQuote(dir.Path()) + " '" ZEMTRA_SOURCE_DIR "/scripts/prepare-data.sh' " +
                        ZemtraQuote(wrapper);
  auto run = [&](const char* aKind, long aCall) {
    std::filesystem::remove(dir.File("zemtra_setup.db"));
    // Split into words by the wrapper's shell: the test's paths hold no blanks.
    std::string failing = "LD_PRELOAD=" ZEMTRA_FAILING_IO " ASAN_OPTIONS=verify_asan_link_order=0 "
                          "ZEMTRA_FAIL_BASE=zemtra_setup ZEMTRA_FAIL_CALL=" +
                          std::to_string(aCall) + " ZEMTRA_FAIL_KIND=" + aKind +
                          " ZEMTRA_FAIL_COUNT=" + dir.File("count.txt");
    return ShellRun("FAILING=" + ZemtraQuote(failing) + " " + prepare);
  };
  for (const char* kind : {"sync", "write"}) {
    ASSERT_EQ("0\n", run(kind, 0).substr(0, 2));
    long calls = Counted(dir);
    ASSERT_LT(2, calls);
    bool syncs = std::string(kind) == "sync";
    for (long call : syncs ? ZemtraSweepPoints(calls, calls, 1) : ZemtraSweepPoints(calls, 8, 25)) {
      std::string at = std::string(" at ") + kind + " " + std::to_string(call) + " of " + std::to_string(calls);
      std::string out = run(kind, call);
      if (out.substr(0, 2) != "0\n") {
        EXPECT_THAT(out, HasSubstr("Cannot prepare the setup database in ")) << out << at;
        EXPECT_FALSE(dir.Exists("zemtra_setup.db")) << at;
        continue;
      }
      ZemtraResult asked = dir.Run("-cmd", "n\n");
      std::string text = asked.out + asked.err;
      EXPECT_THAT(text, HasSubstr("does not exist. Create it?")) << text << at;
      EXPECT_THAT(text, Not(HasSubstr("Message text not found"))) << at;
      EXPECT_THAT(text, Not(HasSubstr("Damaged record"))) << at;
      EXPECT_THAT(text, Not(HasSubstr("Assert"))) << at;
    }
  }
}

// A small filesystem of its own (a tmpfs, where the test may mount one):
// the setup compile does not fit, and prepare-data says so and keeps
// nothing; a time database created on the full disk is refused, and made
// once there is room.
TEST(ZemtraStoreFilesTest, ASmallDiskRefusesTheCompileAndTheCreation)
{
  ZemtraWebDir setup;
  setup.PrepareSetup();
  ZemtraWebDir dir;
  if (system(("mount -t tmpfs -o size=600k tmpfs " + ZemtraQuote(dir.Path()) + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (mount needs root)";
  // Unmounted however the test ends, before the directory is removed.
  struct Mount {
    std::string path;
    ~Mount() { EXPECT_EQ(0, system(("umount " + ZemtraQuote(path)).c_str())); }
  } mount{dir.Path()};
  std::string prepare = "TYKDIR=" + ZemtraQuote(dir.Path()) + " '" ZEMTRA_SOURCE_DIR "/scripts/prepare-data.sh' '" ZEMTRA_BINARY "'";
  std::string out = ShellRun(prepare);
  EXPECT_EQ("1\n", out.substr(0, 2)) << out;
  EXPECT_THAT(out, HasSubstr("No space left on device"));
  EXPECT_THAT(out, HasSubstr("Cannot store the compiled sources in the setup database.\n"));
  EXPECT_THAT(out, HasSubstr("Cannot prepare the setup database in "));
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "nothing is kept of a compile that failed";

  std::filesystem::copy_file(setup.File("zemtra_setup.db"), dir.File("zemtra_setup.db"));
  // The run's own files lie on another disk.
  auto run = [&](const std::string& aInput, std::string& aOut) {
    std::ofstream(setup.File("small.in")) << aInput;
    int status = ZemtraRunCommand(setup.Path(), dir.Path(), "-cmd", setup.File("small.in"), setup.File("small.out"),
                                  setup.File("small.err"));
    aOut = setup.Read("small.out");
    return status;
  };
  ShellRun("dd if=/dev/zero of=" + ZemtraQuote(dir.File("filler")) + " bs=1k");
  std::string full;
  EXPECT_EQ(1, run("y\n", full)) << full;
  EXPECT_THAT(full, HasSubstr("No space left on device"));
  EXPECT_THAT(full, HasSubstr("Cannot create")) << full;
  EXPECT_FALSE(dir.Exists("tramvok.db"));
  EXPECT_FALSE(dir.Exists("tramvok.db.new"));
  std::filesystem::remove(dir.File("filler"));
  std::string room;
  EXPECT_EQ(0, run("y\nrp P1 First\nlp\n", room)) << room;
  EXPECT_THAT(room, HasSubstr("P1\t- First\n"));
}

// A lock file whose record the disk took only in part: the run is refused
// with the disk's reason, never with "Success", and the next run opens.
TEST(ZemtraStoreFilesTest, AShortWriteOfTheLockFileGivesTheDisksReason)
{
  ZemtraWebDir dir;
  dir.PrepareAll();
  std::string out = ShellRun("cd " + ZemtraQuote(dir.Path()) + " && echo lp | " + Failing(dir, "tramvok", 1) +
                             " ZEMTRA_FAIL_LOCK=1 ZEMTRA_FAIL_SHORT=10 ZEMTRA_FAIL_ERRNO=ENOSPC TYKDIR=" +
                             ZemtraQuote(dir.Path()) + " '" ZEMTRA_BINARY "' -cmd");
  EXPECT_THAT(out, HasSubstr("Write lockfile:No space left on device")) << out;
  EXPECT_THAT(out, Not(HasSubstr("Success"))) << out;
  ZemtraResult after = dir.Run("-cmd", "lp\n");
  EXPECT_EQ(0, after.exitStatus) << after.out;
}

// The time database of one directory is a symbolic link to the data file
// of another. A run killed at any write or sync of its files leaves the log
// beside the real data file, so that an open through either path finds
// the same state: that before or after a command.
TEST(ZemtraStoreFilesTest, TheLogFollowsALinkedDataFile)
{
  ZemtraWebDir real;
  real.PrepareFixture();
  ZemtraWebDir linked;
  for (const char* file : {"zemtra_setup.db", "tramvok.db"})
    ASSERT_EQ(0, symlink(real.File(file).c_str(), linked.File(file).c_str()));
  for (const char* suffix : {".db", ".bim"})
    std::filesystem::copy_file(real.File(std::string("tramvok") + suffix), real.File(std::string("kept") + suffix));
  auto restore = [&](const char* aFrom) {
    for (const char* suffix : {".db", ".bim"}) {
      std::filesystem::remove(real.File(std::string("tramvok") + suffix));
      if (real.Exists(std::string(aFrom) + suffix))
        std::filesystem::copy_file(real.File(std::string(aFrom) + suffix), real.File(std::string("tramvok") + suffix));
    }
  };
  // Two commands: the data file takes the first commit when the second
  // starts, after it was answered.
  const std::string first = "rt 261214 P1 7 n\n";
  const std::string change = first + "rt 261215 P1 3 o\n";
  std::string old = real.Dump();
  ASSERT_EQ(0, linked.Run("-cmd", first).exitStatus);
  std::string half = real.Dump();
  restore("kept");
  ASSERT_EQ(0, linked.Run("-cmd", change, Failing(linked, "tramvok", 0)).exitStatus);
  std::string changed = real.Dump();
  ASSERT_NE(old, half);
  ASSERT_NE(half, changed);
  long calls = Counted(linked);
  for (long call = 1; call <= calls; call++) {
    restore("kept");
    linked.Run("-cmd", change, Failing(linked, "tramvok", call, true));
    EXPECT_FALSE(linked.Exists("tramvok.bim")) << "a log beside the link, kill at " << call;
    for (const char* suffix : {".db", ".bim"}) {
      std::filesystem::remove(real.File(std::string("crashed") + suffix));
      if (real.Exists(std::string("tramvok") + suffix))
        std::filesystem::copy_file(real.File(std::string("tramvok") + suffix), real.File(std::string("crashed") + suffix));
    }
    std::string throughReal = real.Dump();
    restore("crashed");
    std::string throughLink = linked.Dump();
    EXPECT_TRUE(throughReal == old || throughReal == half || throughReal == changed) << "a mixed state, kill at " << call;
    EXPECT_EQ(throughReal, throughLink) << "the two paths disagree, kill at " << call;
  }
}

// A data file with a second name (a hard link) is refused through either
// name, with the reason, and nothing is written; with one name again it
// opens as before.
TEST(ZemtraStoreFilesTest, AHardLinkedDataFileIsRefused)
{
  ZemtraWebDir real;
  real.PrepareFixture();
  std::string old = real.Dump();
  std::string data = ZemtraReadFile(real.File("tramvok.db"));
  ZemtraWebDir linked;
  ASSERT_EQ(0, symlink(real.File("zemtra_setup.db").c_str(), linked.File("zemtra_setup.db").c_str()));
  ASSERT_EQ(0, link(real.File("tramvok.db").c_str(), linked.File("tramvok.db").c_str()));
  for (const ZemtraWebDir* dir : {&real, &linked}) {
    ZemtraResult run = dir->Run("-cmd", "rt 261214 P1 7 n\n");
    EXPECT_EQ(1, run.exitStatus) << run.out;
    EXPECT_THAT(run.out, HasSubstr("has 2 names (hard links)"));
    EXPECT_THAT(run.out, HasSubstr("Data file has more than one name (hard link)"));
  }
  EXPECT_EQ(data, ZemtraReadFile(real.File("tramvok.db")));
  std::filesystem::remove(linked.File("tramvok.db"));
  EXPECT_EQ(old, real.Dump());
}
} // namespace
