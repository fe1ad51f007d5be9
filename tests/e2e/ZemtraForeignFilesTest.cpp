// What a run may touch: only the data directory's own regular files. Links
// and FIFOs in the place of a database's files are refused with a word and
// never hang the program; a run of another user leaves nothing behind that
// locks the owner out; a reader that goes away fails the command only.
#include "ZemtraRun.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>
#include <set>
#include <vector>

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

namespace {
// A run that would hang is ended: its status then shows it (124).
ZemtraResult RunAs(const ZemtraDataDir& aDir, const std::string& aUser, const std::string& aInput)
{
  std::ofstream(aDir.File(".stdin")) << aInput;
  std::string command = "cd '" + aDir.Path() + "' && TYKDIR='" + aDir.Path() + "' timeout -s KILL 120 " + aUser + " '" +
                        ZEMTRA_BINARY "' -cmd < .stdin > .stdout 2> .stderr";
  int status = system(command.c_str());
  ZemtraResult result;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = aDir.Read(".stdout");
  result.err = aDir.Read(".stderr");
  return result;
}

std::string AsUser(uid_t aUser)
{
  return "setpriv --reuid " + std::to_string(aUser) + " --regid " + std::to_string(aUser) + " --clear-groups";
}

struct stat StatOf(const std::string& aPath)
{
  struct stat info = {};
  EXPECT_EQ(0, lstat(aPath.c_str(), &info)) << aPath;
  return info;
}

// The data directory made over to aOwner, reachable by every user.
void GiveTo(const ZemtraDataDir& aDir, uid_t aOwner)
{
  chmod(aDir.Path().c_str(), 0755);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(aDir.Path()))
    EXPECT_EQ(0, lchown(entry.path().c_str(), aOwner, aOwner));
  EXPECT_EQ(0, chown(aDir.Path().c_str(), aOwner, aOwner));
}

// Files of another user need root; the owner is an account of every
// Debian system, with a login a person can be made of.
uid_t OwnerAccount()
{
  struct passwd* daemon = getpwnam("daemon");
  return daemon ? daemon->pw_uid : 0;
}

const uid_t TheStranger = 65534;
} // namespace

// Each case puts something that is not the directory's own regular file in
// the place of one of the database's files: the run says so, ends, and the
// thing (and whatever a link leads to) is as it was.
TEST(ZemtraForeignFiles, LinksAndFifosAreRefusedAndLeftAsTheyAre)
{
  if (geteuid() != 0)
    GTEST_SKIP() << "a device node needs root";
  struct Case {
    const char* name;
    const char* file;
    // Makes the thing in the place of the file, with what it leads to in aOutside.
    std::function<void(const std::string& aPlace, const std::string& aOutside)> make;
    const char* message;
  };
  auto link = [](const char* aTarget, std::function<void(const std::string&)> aMake) {
    return [=](const std::string& aPlace, const std::string& aOutside) {
      std::string target = aOutside + "/" + aTarget;
      aMake(target);
      ASSERT_EQ(0, symlink(target.c_str(), aPlace.c_str()));
    };
  };
  auto node = [](const std::string& aPath) { ASSERT_EQ(0, mknod(aPath.c_str(), S_IFCHR | 0666, makedev(1, 3))); };
  auto fifo = [](const std::string& aPath) { ASSERT_EQ(0, mkfifo(aPath.c_str(), 0600)); };
  auto empty = [](const std::string& aPath) { std::ofstream{aPath}; };
  auto none = [](const std::string&) {};
  auto inPlace = [](std::function<void(const std::string&)> aMake) {
    return [=](const std::string& aPlace, const std::string&) { aMake(aPlace); };
  };
  const Case cases[] = {
    {"link to a device", "tramvok.db", link("node", node), "a device, not a regular file"},
    {"link to a FIFO", "tramvok.db", link("fifo", fifo), "a FIFO, not a regular file"},
    {"link to an empty file", "tramvok.db", link("empty", empty), "is left as it is"},
    {"dangling link", "tramvok.db", link("none", none), "symbolic link to no file"},
    {"FIFO data file", "tramvok.db", inPlace(fifo), "a FIFO, not a regular file"},
    {"FIFO lock file", "tramvok.lock", inPlace(fifo), "a FIFO, not a regular file"},
    {"FIFO log", "tramvok.bim", inPlace(fifo), "a FIFO, not a regular file"},
    {"link of the log to a FIFO", "tramvok.bim", link("fifo", fifo), "a symbolic link, not a regular file"},
    {"link of the lock file to a device", "tramvok.lock", link("node", node), "a symbolic link, not a regular file"},
    {"FIFO setup database", "zemtra_setup.db", inPlace(fifo), "a FIFO, not a regular file"},
  };
  ZemtraDataDir prepared;
  prepared.PrepareSetup();
  for (const Case& c : cases) {
    ZemtraDataDir dir;
    ZemtraTempDir outside;
    std::filesystem::copy_file(prepared.File("zemtra_setup.db"), dir.File("zemtra_setup.db"));
    std::string place = dir.File(c.file);
    std::filesystem::remove(place);
    c.make(place, outside.Path());
    struct stat before = StatOf(place);
    std::vector<std::pair<std::string, struct stat>> targets;
    for (const auto& entry : std::filesystem::directory_iterator(outside.Path()))
      targets.emplace_back(entry.path().string(), StatOf(entry.path().string()));
    ZemtraResult result = RunAs(dir, "", "y\nrp P1 first\nrt 261214 P1 7.5 n\nlp\n");
    EXPECT_NE(124, result.exitStatus) << c.name << ": never hangs";
    EXPECT_NE(-1, result.exitStatus) << c.name;
    EXPECT_THAT(result.out + result.err, HasSubstr(c.message)) << c.name;
    struct stat after = StatOf(place);
    EXPECT_EQ(before.st_ino, after.st_ino) << c.name << ": the thing in the place stays";
    EXPECT_EQ(before.st_mode, after.st_mode) << c.name;
    for (const auto& [path, was] : targets) {
      struct stat now = StatOf(path);
      EXPECT_EQ(was.st_ino, now.st_ino) << c.name << ": " << path << " is not touched";
      EXPECT_EQ(was.st_size, now.st_size) << c.name << ": " << path;
      EXPECT_EQ(was.st_mtime, now.st_mtime) << c.name << ": " << path;
    }
  }
}

// A hard link of the log or of the lock file to a file of another place is
// never written through: the other name keeps its contents.
TEST(ZemtraForeignFiles, HardLinkedLogAndLockAreNotWrittenThrough)
{
  for (const char* file : {"tramvok.bim", "tramvok.lock"}) {
    ZemtraDataDir dir;
    dir.PrepareAll();
    ASSERT_EQ(0, dir.Run("-cmd", "rp P1 first\nrt 261214 P1 7.5 n\n").exitStatus);
    ZemtraTempDir outside;
    std::string other = outside.File("other");
    std::ofstream(other) << "keep";
    std::filesystem::remove(dir.File(file));
    ASSERT_EQ(0, link(other.c_str(), dir.File(file).c_str()));
    ZemtraResult result = dir.Run("-cmd", "rt 261215 P1 2 n\nlpt P1\n");
    EXPECT_EQ("keep", ZemtraReadFile(other)) << file;
    if (std::string(file) == "tramvok.bim") {
      EXPECT_THAT(result.out + result.err, HasSubstr("has 2 names (hard links): not used"));
    } else {
      // The lock file's name is the directory's: a second name of it locks nothing.
      EXPECT_THAT(result.out, HasSubstr("Total time used:  9.5")) << result.out << result.err;
    }
  }
}

// A stranger (a user who is not the data file's owner) may look but makes
// nothing in the directory, even where it may write there; root's look in
// another user's directory leaves nothing of its own; a lock file that
// root left there from a run that died is no lock. The owner writes after
// each.
TEST(ZemtraForeignFiles, OtherUsersLeaveNothingThatLocksTheOwnerOut)
{
  uid_t owner = OwnerAccount();
  if (geteuid() != 0 || owner == 0)
    GTEST_SKIP() << "other users need root and the daemon account";
  ZemtraDataDir dir;
  dir.PrepareAll();
  GiveTo(dir, owner);
  // The owner books on the project it makes, as its resource.
  ASSERT_THAT(RunAs(dir, AsUser(owner), "rp P1 first\n").out, Not(HasSubstr("Command failed")));
  chmod(dir.File("zemtra_setup.db").c_str(), 0644);
  chmod(dir.File("tramvok.db").c_str(), 0644);
  auto names = [&dir]() {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (entry.path().filename().string()[0] != '.')
        found.insert(entry.path().filename().string());
    return found;
  };
  std::set<std::string> before = names();
  int hours = 0;
  auto ownerWrites = [&](const char* aAfter) {
    hours++;
    ZemtraResult result = RunAs(dir, AsUser(owner), "rt 2612" + std::to_string(10 + hours) + " P1 1 n\nlpt P1\n");
    EXPECT_THAT(result.out, Not(HasSubstr("read"))) << aAfter;
    EXPECT_THAT(result.out, HasSubstr("Total time used:  " + std::to_string(hours) + ".0")) << aAfter << result.out
                                                                                            << result.err;
    for (const std::string& name : names())
      EXPECT_EQ(owner, StatOf(dir.File(name)).st_uid) << aAfter << ": " << name;
  };
  // The directory open to all: still the stranger makes nothing.
  chmod(dir.Path().c_str(), 0777);
  ZemtraResult stranger = RunAs(dir, AsUser(TheStranger), "lp\nrt 261201 P1 1 n\n");
  EXPECT_THAT(stranger.out + stranger.err, HasSubstr("belongs to another user: this run makes no files beside it"));
  EXPECT_EQ(before, names()) << "the stranger made nothing";
  chmod(dir.Path().c_str(), 0755);
  ownerWrites("a stranger's run");

  ZemtraResult root = RunAs(dir, "", "lp\n");
  EXPECT_EQ(0, root.exitStatus) << root.out << root.err;
  EXPECT_THAT(root.out, HasSubstr("P1\t- first"));
  ownerWrites("root's run");

  // A lock file of root's, private, as a run that died leaves it.
  std::ofstream(dir.File("tramvok.lock")) << "";
  chmod(dir.File("tramvok.lock").c_str(), 0600);
  ownerWrites("root's lock file of a dead run");
}

// root prepares the setup database and creates the time database in a
// directory another login owns: what it makes there is the owner's, who
// then writes.
TEST(ZemtraForeignFiles, RootMakesTheDatabasesForTheDirectorysOwner)
{
  uid_t owner = OwnerAccount();
  if (geteuid() != 0 || owner == 0)
    GTEST_SKIP() << "other users need root and the daemon account";
  ZemtraDataDir dir;
  GiveTo(dir, owner);
  dir.PrepareSetup();
  ZemtraResult created = RunAs(dir, "", "y\n");
  ASSERT_EQ(0, created.exitStatus) << created.out << created.err;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.path().filename().string()[0] == '.')
      continue;
    EXPECT_EQ(owner, StatOf(entry.path().string()).st_uid) << entry.path();
  }
  ZemtraResult result = RunAs(dir, AsUser(owner), "rp P1 first\nrt 261214 P1 2 n\nlpt P1\n");
  EXPECT_EQ(0, result.exitStatus);
  EXPECT_THAT(result.out + result.err, Not(HasSubstr("Permission denied")));
  EXPECT_THAT(result.out, HasSubstr("Total time used:  2.0")) << result.out << result.err;
}

// A directory its owner may not write to says why no lock file is made.
TEST(ZemtraForeignFiles, ReadOnlyDirectorySaysWhyThereIsNoLockFile)
{
  uid_t owner = OwnerAccount();
  if (geteuid() != 0 || owner == 0)
    GTEST_SKIP() << "a run of the owner needs root and the daemon account";
  ZemtraDataDir dir;
  dir.PrepareAll();
  GiveTo(dir, owner);
  chmod(dir.Path().c_str(), 0555);
  ZemtraResult result = RunAs(dir, AsUser(owner), "lp\n");
  chmod(dir.Path().c_str(), 0755);
  EXPECT_THAT(result.out + result.err,
              HasSubstr("Cannot create lockfile " + dir.File("tramvok.lock") + ": Permission denied."));
  EXPECT_THAT(result.out + result.err, Not(HasSubstr("No such file")));
}

// A data file its owner may not read is reported as that, not as a lock file.
TEST(ZemtraForeignFiles, UnreadableDataFileSaysWhy)
{
  uid_t owner = OwnerAccount();
  if (geteuid() != 0 || owner == 0)
    GTEST_SKIP() << "a run of the owner needs root and the daemon account";
  ZemtraDataDir dir;
  dir.PrepareAll();
  GiveTo(dir, owner);
  chmod(dir.File("tramvok.db").c_str(), 0);
  ZemtraResult result = RunAs(dir, AsUser(owner), "lp\n");
  EXPECT_THAT(result.out + result.err, HasSubstr("Cannot open database: " + dir.File("tramvok.db") +
                                                 ": Permission denied"));
  EXPECT_THAT(result.out + result.err, Not(HasSubstr("lockfile")));
  EXPECT_FALSE(dir.Exists("tramvok.lock"));
}

// The reader of a dump goes away before it is written: the dump fails with
// the system's reason and the next command runs.
TEST(ZemtraForeignFiles, DumpIntoAClosedPipeFailsTheCommandOnly)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, dir.Run("-cmd", "rp P1 first\n").exitStatus);
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  close(ends[0]);
  std::ofstream(dir.File(".stdin")) << "dump /dev/fd/9\nlp\n";
  pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], 9);
    std::string command = "cd '" + dir.Path() + "' && TYKDIR='" + dir.Path() + "' '" ZEMTRA_BINARY
                          "' -cmd < .stdin > .stdout 2> .stderr";
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(0, WEXITSTATUS(status));
  std::string out = dir.Read(".stdout");
  EXPECT_THAT(ZemtraReasonOfFailure(out), EndsWith("Cannot write output file /dev/fd/9: Broken pipe.")) << out;
  EXPECT_THAT(out, HasSubstr("P1\t- first")) << "the next command ran";
}

// A preparation that was cut off left its work directory: the next one
// removes it, while it keeps the setup database that is there.
TEST(ZemtraForeignFiles, PreparationRemovesTheWorkOfACutOffRun)
{
  ZemtraDataDir dir;
  dir.PrepareSetup();
  std::filesystem::create_directory(dir.File(".setup.cutoff"));
  std::ofstream(dir.File(".setup.cutoff/zemtra_setup.db")) << "half";
  dir.PrepareSetup();
  EXPECT_FALSE(dir.Exists(".setup.cutoff"));
  EXPECT_TRUE(dir.Exists("zemtra_setup.db"));
}
