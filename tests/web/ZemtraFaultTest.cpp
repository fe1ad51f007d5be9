// The program with its database files failing, end to end: a preloaded
// library fails the n-th write or sync of the data file or the log, for n
// in turn. No failure is reported as success, and the next run finds
// exactly the old state or exactly the new one (the new one whenever the
// change was reported done). That nothing is written after a failure is
// checked at the storage's own seam (OrkTransactionTest): here a read may
// still hand the system new blocks gathered before the failure, past the
// committed end, which the next open cuts off.
#include "ZemtraSweep.h"
#include "ZemtraWeb.h"

#include "OrkFileStorage.h"
#include "OrkStatus.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <set>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
// What a failure after the commit point is answered with, once: a sync that
// failed leaves the system's cache showing the change whether the disk
// holds it or not, so no read-back can tell.
const char* const TheUnknownLine = "the change may or may not be stored; the next open of database";

// The shell words that run a program on a read-only bind mount of aDir, in
// a mount namespace of its own, so that no mount is left behind.
std::string ReadOnlyMount(const std::string& aDir)
{
  return "unshare -m sh -c 'mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"' " + ZemtraQuote(aDir);
}

bool MountsAllowed()
{
  return system("unshare -m true 2>/dev/null") == 0;
}

// Whether another process holds a lock on the file at aPath: with no
// writer running, the one a reader holds for its command.
bool LockedByOther(const std::string& aPath)
{
  int fd = open(aPath.c_str(), O_RDONLY);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  bool held = fd >= 0 && fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  if (fd >= 0)
    close(fd);
  return held;
}

class ZemtraFaultTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TheDir.PrepareFixture();
    for (const char* suffix : {".db", ".bim"})
      std::filesystem::copy_file(TheDir.File(std::string("tramvok") + suffix), TheDir.File(std::string("kept") + suffix));
    TheOld = TheDir.Dump();
  }

  void Restore() const
  {
    for (const char* suffix : {".db", ".bim"}) {
      std::string file = TheDir.File(std::string("tramvok") + suffix);
      std::filesystem::remove(file);
      std::filesystem::copy_file(TheDir.File(std::string("kept") + suffix), file);
    }
  }

  // The variables that make the run's n-th file call fail (none for 0),
  // of the kind given ("write" or "sync"; any when empty), with the error
  // named, and with every call after it when aLasting.
  std::string Failing(long aCall, const std::string& aKind = "", const char* aError = "EIO",
                      bool aLasting = false) const
  {
    return "LD_PRELOAD=" ZEMTRA_FAILING_IO " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_FAIL_BASE=tramvok "
           "ZEMTRA_FAIL_CALL=" +
           std::to_string(aCall) + " ZEMTRA_FAIL_KIND=" + aKind + " ZEMTRA_FAIL_ERRNO=" + aError +
           (aLasting ? " ZEMTRA_FAIL_ON=1" : "") + " ZEMTRA_FAIL_COUNT=" + ZemtraQuote(TheDir.File("count.txt"));
  }

  long DataFileSize() const { return static_cast<long>(std::filesystem::file_size(TheDir.File("tramvok.db"))); }

  // The counted calls of the last run.
  long Counted() const
  {
    std::istringstream in(TheDir.Read("count.txt"));
    long counted = 0;
    in >> counted;
    return counted;
  }

  // Whether the database opens read-only, as a reader coming first after
  // the failure opens it (a log left behind is rolled back or forward).
  bool OpensReadOnly() const
  {
    OrkFileStorage storage;
    OrkStatus status;
    return storage.Open(TheDir.File("tramvok").c_str(), status, Ork_ReadOnly, Ork_OnDisk) && storage.Close();
  }

  // Runs the change, reported done when aDone(its output), failing at each
  // call in turn (the first ones, then at most a few dozen spread over the
  // rest); the state after it, opened read-only first and then by the
  // program, must be the old or the new one.
  template <class Run, class Done> void FailEachCall(Run aRun, Done aDone, const char* aFailure)
  {
    Restore();
    ASSERT_TRUE(aDone(aRun(Failing(0))));
    long calls = Counted();
    std::string changed = TheDir.Dump();
    ASSERT_NE(TheOld, changed);
    ASSERT_LT(2, calls);
    for (long call : ZemtraSweepPoints(calls, 12, 30)) {
      Restore();
      std::string out = aRun(Failing(call));
      bool done = aDone(out);
      if (!done) {
        EXPECT_THAT(out, HasSubstr(aFailure)) << call << TheDir.Read("trace.txt");
      }
      EXPECT_TRUE(OpensReadOnly()) << "after a failure at call " << call;
      std::string now = TheDir.Dump();
      EXPECT_TRUE(now == TheOld || now == changed) << "a mixed state after a failure at call " << call;
      if (done) {
        EXPECT_EQ(changed, now) << "a change reported done is lost after a failure at call " << call;
      }
    }
  }

  // The change and then aReads and a dump in one session, with its file
  // calls failing as aFailing says; then aReads and a dump in the next
  // session. The program never stops; the first session reads what the
  // next one does, or refuses each command after the failure with the
  // reason; each of its failed commands has a reason.
  void ExpectSessionReadsWhatTheNextOpenFinds(const std::string& aChange, const std::string& aReads,
                                              const std::string& aFailing, const std::string& aAt)
  {
    Restore();
    ZemtraResult session = TheDir.Run("-cmd", aChange + aReads + "dump session.dmp\n", aFailing);
    std::string text = session.out + session.err;
    EXPECT_EQ(0, session.exitStatus) << text << aAt;
    EXPECT_THAT(text, Not(HasSubstr("Assert"))) << aAt;
    // A failure past the commit point is answered once, as unknown.
    EXPECT_LE(Count(text, TheUnknownLine), 1) << text << aAt;
    if (text.find(TheUnknownLine) != std::string::npos) {
      EXPECT_THAT(text, Not(HasSubstr("are not on disk"))) << aAt;
      EXPECT_THAT(text, Not(HasSubstr("stored after all"))) << aAt;
    }
    std::vector<std::string> read = Answers(session.out);
    long changes = std::count(aChange.begin(), aChange.end(), '\n');
    for (long i = 1; i <= changes && i < static_cast<long>(read.size()); i++) {
      // A change that may or may not be on the disk is no stored change.
      if (read[i].find(TheUnknownLine) != std::string::npos) {
        TheUnknown++;
        EXPECT_THAT(read[i], HasSubstr("Command failed...")) << "an unknown change not reported failed" << aAt;
      } else if (read[i].find("Command failed...") != std::string::npos) {
        EXPECT_TRUE(read[i].find("takes no more changes") != std::string::npos ||
                    read[i].find("cannot be read any more") != std::string::npos)
          << "a failed change without its reason: " << read[i] << aAt;
      }
    }
    ZemtraResult next = TheDir.Run("-cmd", aReads + "dump next.dmp\n");
    ASSERT_EQ(0, next.exitStatus) << next.out << next.err << aAt;
    long refused = Count(text, "cannot be read any more");
    if (refused > 0) {
      EXPECT_LE(std::count(aReads.begin(), aReads.end(), '\n') + 1, refused) << text << aAt;
      return;
    }
    std::vector<std::string> found = Answers(next.out);
    ASSERT_LT(found.size(), read.size()) << text << aAt;
    // What follows the last prompt is said at the close, after every read.
    EXPECT_TRUE(std::equal(found.begin() + 1, found.end() - 1, read.end() - (found.size() - 1)))
      << "the session read another state than the next open" << text << next.out << aAt;
    EXPECT_EQ(WithoutDate(TheDir.Read("next.dmp")), WithoutDate(TheDir.Read("session.dmp")))
      << "the session dumped another state than the next open" << aAt;
  }

  // The answers of a session to its commands, after what it said before
  // the first prompt.
  static std::vector<std::string> Answers(const std::string& aOut)
  {
    std::vector<std::string> answers;
    size_t start = 0;
    for (size_t at = aOut.find("tyk> "); at != std::string::npos; at = aOut.find("tyk> ", start)) {
      answers.push_back(aOut.substr(start, at - start));
      start = at + 5;
    }
    answers.push_back(aOut.substr(start));
    return answers;
  }

  static long Count(const std::string& aText, const std::string& aPart)
  {
    return static_cast<long>(ZemtraCount(aText, aPart));
  }

  static std::string WithoutDate(const std::string& aDump) { return ZemtraMaskBetween(aDump, "// Date", "\n", ""); }

  // A write cut short to aBytes (the first aBytes of it reach the file),
  // then every write and sync failing as on a full disk, or the program
  // killed when aKilled.
  std::string CutShort(long aCall, const char* aBytes, bool aKilled) const
  {
    return Failing(aCall, "write", "ENOSPC") + " ZEMTRA_FAIL_SHORT=" + aBytes + (aKilled ? " ZEMTRA_FAIL_KILL=1" : "");
  }

  // The answers of a session that reads and dumps, and its dump, with the
  // date line left out; the first answer (what the open said) is left out.
  std::pair<std::vector<std::string>, std::string> ReadAndDump(const std::string& aReads, const std::string& aAt)
  {
    ZemtraResult run = TheDir.Run("-cmd", aReads + "dump next.dmp\n");
    EXPECT_EQ(0, run.exitStatus) << run.out << run.err << aAt;
    EXPECT_THAT(run.out + run.err, Not(HasSubstr("Assert"))) << aAt;
    std::vector<std::string> answers = Answers(run.out);
    answers.erase(answers.begin());
    return {answers, WithoutDate(TheDir.Read("next.dmp"))};
  }

  ZemtraWebDir TheDir;
  std::string TheOld;
  // Changes answered as unknown after a failed sync.
  long TheUnknown = 0;
};

TEST_F(ZemtraFaultTest, AWebUpdateIsDoneOrAnsweredWithStatus500)
{
  std::string body = "cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13&" + ZemtraWholeRows("p0=P1&0%3A0=7&0%3A1=3");
  FailEachCall([&](const std::string& aFailing) { ZemtraResult r = TheDir.Post(body, aFailing); return r.out + r.err; },
               [](const std::string& aOut) { return aOut.find("Week data added successfully...") != std::string::npos; },
               "Status: 500");
}

// Each sync of a web update fails in turn: one past the commit point is
// answered with 500 and a page that says the week may or may not be
// stored, as the log's one line does; never as stored.
TEST_F(ZemtraFaultTest, AWebUpdateWhoseSyncFailsPastTheCommitPointSaysSo)
{
  std::string body = "cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13&" + ZemtraWholeRows("p0=P1&0%3A0=7");
  Restore();
  TheDir.Post(body, Failing(0, "sync"));
  long syncs = Counted();
  int unknown = 0;
  for (long call = 1; call <= syncs; call++) {
    Restore();
    ZemtraResult run = TheDir.Post(body, Failing(call, "sync"));
    if (run.err.find(TheUnknownLine) == std::string::npos)
      continue;
    unknown++;
    EXPECT_EQ(0u, run.out.rfind("Status: 500 Internal Server Error\n", 0)) << run.out << " at sync " << call;
    EXPECT_THAT(run.out, HasSubstr("The week data may or may not be stored")) << " at sync " << call;
    EXPECT_THAT(run.out, Not(HasSubstr("successfully"))) << " at sync " << call;
  }
  EXPECT_LT(0, unknown) << "no sync after the commit point failed";
}

// A time record line of a dump for the login.
std::string TimeRecord(int aDay, int aTenths, const char* aType = "n")
{
  char date[16];
  snprintf(date, sizeof date, "%02d%02d%02d", aDay / 336 % 100, aDay / 28 % 12 + 1, aDay % 28 + 1);
  return std::string("%TykMdlTimeRec { TheDate = \"") + date + "\"; TheType = \"" + aType + "\"; TheHours = " +
         std::to_string(aTenths) + "; TheUser = \"" + ZemtraLogin() + "\"; }\n";
}

// New projects of a thousand time records each, ten by default: more
// objects than a load holds in memory (2,000), so that it writes them out
// while it runs.
void WriteLargeDump(const std::string& aPath, long aProjects = 10, const char* aType = "n")
{
  std::ofstream out(aPath);
  out << "%TramvokDump {\n %Projects {\n";
  for (int project = 0; project < aProjects; project++) {
    out << "  %TykMdlProject : \"L" << project << "\" {\n   %TimRecs {\n";
    for (int day = 0; day < 1000; day++)
      out << TimeRecord(day, 10 + (day + project) % 60, aType);
    out << "   }\n  }\n";
  }
  out << " }\n}\n";
}

const char* const TheLargeLoadDone = "1000 time records loaded.";
// The projects of the large loads that a test repeats, at each failure
// point or beside a reader: five under the sanitizers, whose 5,000 records
// still go out ahead of the commit twice, and include L3, which a sweep's
// reads list.
const long TheRepeatedLargeProjects = ZemtraSweepSize(10, 5);

// A large load into a database that holds data, with its n-th write or
// sync failing over the whole load: it never stops the program; it fails
// with the reason and the old state, the data file no larger than before
// once the database is opened again. A sync that fails after the commit
// point fails the load with one line that says the change may or may not be
// stored (a read-back could not tell: the system's cache shows it either
// way); the next open finds one of the two states, and a second open the same.
TEST_F(ZemtraFaultTest, ALargeLoadThatCannotWriteFailsCleanlyAndGivesItsSpaceBack)
{
  WriteLargeDump(TheDir.File("large.dmp"), TheRepeatedLargeProjects);
  long before = DataFileSize();
  auto load = [&](const std::string& aFailing) { return TheDir.Run("-cmd", "load large.dmp\n", aFailing); };
  int unsettled = 0;
  for (const std::string kind : {"write", "sync"}) {
    Restore();
    ZemtraResult done = load(Failing(0, kind));
    ASSERT_THAT(done.out, HasSubstr(TheLargeLoadDone));
    long calls = Counted();
    std::string changed = ZemtraWithoutCreationDates(TheDir.Dump());
    ASSERT_LT(3, calls);
    // Every sync, and writes spread over the whole load.
    for (long call : kind == "sync" ? ZemtraSweepPoints(calls, calls, 1) : ZemtraSweepPoints(calls, 1, 18)) {
      Restore();
      ZemtraResult run = load(Failing(call, kind));
      std::string text = run.out + run.err;
      std::string at = " after a failed " + kind + " " + std::to_string(call) + " of " + std::to_string(calls);
      EXPECT_EQ(0, run.exitStatus) << text << at;
      EXPECT_THAT(text, Not(HasSubstr("Assert"))) << at;
      bool failed = text.find("Command failed...") != std::string::npos;
      if (failed) {
        EXPECT_THAT(text, Not(HasSubstr("time records loaded"))) << "said loaded, not stored" << at;
        EXPECT_THAT(text, Not(HasSubstr("Create project"))) << "said made, not stored" << at;
      }
      EXPECT_TRUE(OpensReadOnly()) << at;
      // The dump's open is the next writable one: it must give the space back.
      std::string now = TheDir.Dump();
      EXPECT_TRUE(now == TheDir.Dump()) << "a second open changed the state" << at;
      EXPECT_THAT(text, Not(HasSubstr("stored after all"))) << at;
      if (text.find(TheUnknownLine) != std::string::npos) {
        unsettled++;
        EXPECT_EQ(1u, ZemtraCount(text, "***ERROR")) << "one verdict" << text << at;
        EXPECT_TRUE(failed) << text << at;
        EXPECT_TRUE(now == TheOld || ZemtraWithoutCreationDates(now) == changed) << "a mixed state" << at;
      } else if (failed) {
        EXPECT_THAT(text, HasSubstr("failed:Input/output error")) << "the reason" << at;
        EXPECT_THAT(text, HasSubstr("the next open returns to its last commit")) << at;
        EXPECT_TRUE(now == TheOld) << "not the old state" << at;
      } else {
        EXPECT_THAT(text, HasSubstr(TheLargeLoadDone)) << at;
        EXPECT_TRUE(ZemtraWithoutCreationDates(now) == changed) << "a load reported done is lost" << at;
      }
      if (now == TheOld) {
        EXPECT_LE(DataFileSize(), before) << "space not given back" << at;
      }
    }
  }
  EXPECT_LT(0, unsettled) << "no sync after the commit point failed";
}

// The data directory moved onto a tmpfs of its own, of a few megabytes,
// for as long as it lives; not made where the test may not mount one.
class ZemtraSmallDisk
{
public:
  ZemtraSmallDisk(const ZemtraWebDir& aDir, const ZemtraTempDir& aAside) : ThePath(aDir.Path())
  {
    std::filesystem::copy(ThePath, aAside.File("data"));
    std::string mount = "mount -t tmpfs -o size=4m tmpfs " + ZemtraQuote(ThePath) + " 2>/dev/null";
    TheMountedFlag = system(mount.c_str()) == 0;
    if (TheMountedFlag)
      std::filesystem::copy(aAside.File("data"), ThePath);
  }
  ~ZemtraSmallDisk()
  {
    if (TheMountedFlag) {
      EXPECT_EQ(0, system(("umount " + ZemtraQuote(ThePath)).c_str()));
    }
  }
  ZemtraSmallDisk(const ZemtraSmallDisk&) = delete;
  ZemtraSmallDisk& operator=(const ZemtraSmallDisk&) = delete;

  bool IsMounted() const { return TheMountedFlag; }

private:
  std::string ThePath;
  bool TheMountedFlag = false;
};

// The same on a disk that fills up: the load fails with the system's
// reason and leaves the old state, and the space it took is free again, so
// that the next change of a new run is stored.
TEST_F(ZemtraFaultTest, ALargeLoadOnAFullDiskFailsCleanlyAndTheNextChangeIsStored)
{
  ZemtraTempDir aside;
  WriteLargeDump(aside.File("large.dmp"));
  ZemtraSmallDisk disk(TheDir, aside);
  if (!disk.IsMounted())
    GTEST_SKIP() << "no tmpfs can be mounted here (it takes root): the full disk is not tried";
  long before = DataFileSize();
  // The same session goes on, and its next change is refused with the reason.
  ZemtraResult load = TheDir.Run("-cmd", "load " + ZemtraQuote(aside.File("large.dmp")) + "\nrt 261214 P1 7 n\n");
  std::string text = load.out + load.err;
  EXPECT_EQ(0, load.exitStatus) << text;
  EXPECT_THAT(text, Not(HasSubstr("Assert")));
  EXPECT_THAT(text, HasSubstr("No space left on device"));
  EXPECT_THAT(text, HasSubstr("Command failed..."));
  EXPECT_THAT(text, HasSubstr("takes no more changes since a write or sync failed: start the program again...\n"
                              "Command failed..."));
  EXPECT_LE(DataFileSize(), before);
  EXPECT_EQ(TheOld, TheDir.Dump());
  ZemtraResult next = TheDir.Run("-cmd", "rt 261214 P1 7 n\nlpt P1\n");
  EXPECT_THAT(next.out, Not(HasSubstr("Command failed"))) << next.out << next.err;
  EXPECT_THAT(next.out, HasSubstr("261214 n 7.0\n"));
  EXPECT_THAT(TheDir.Dump(), HasSubstr("TheDate = \"261214\""));
}

// A change killed part way, or one whose failure may have reached the
// disk, leaves blocks past the data file's committed end: the next writer's
// open cuts them off, a reader's leaves the file alone.
TEST_F(ZemtraFaultTest, TheNextOpenGivesBackTheSpaceOfAChangeThatNeverCommitted)
{
  long before = DataFileSize();
  std::filesystem::resize_file(TheDir.File("tramvok.db"), before + (4 << 20));
  EXPECT_TRUE(OpensReadOnly());
  EXPECT_EQ(before + (4 << 20), DataFileSize());
  ZemtraResult listed = TheDir.Run("-cmd", "lp\n");
  EXPECT_EQ(0, listed.exitStatus) << listed.out << listed.err;
  EXPECT_THAT(listed.out, HasSubstr("P4"));
  EXPECT_EQ(before, DataFileSize());
  EXPECT_EQ(TheOld, TheDir.Dump());
}

TEST_F(ZemtraFaultTest, ALoadIsDoneOrItsCommandFails)
{
  std::string records;
  for (int month = 1; month <= 6; month++) {
    for (int day = 1; day <= 28; day++) {
      char date[8];
      snprintf(date, sizeof date, "01%02d%02d", month, day);
      records += std::string("%TykMdlTimeRec { TheDate = \"") + date + "\"; TheType = \"n\"; TheHours = 75; TheUser = \"" +
                 ZemtraLogin() + "\"; }\n";
    }
  }
  std::ofstream(TheDir.File("year.dmp")) << "%TramvokDump {\n %Projects {\n  %TykMdlProject : \"P1\" {\n"
                                         << "   %TimRecs {\n" << records << "   }\n  }\n }\n}\n";
  FailEachCall([&](const std::string& aFailing) { return TheDir.Run("-cmd", "load year.dmp\n", aFailing).out; },
               [](const std::string& aOut) {
                 return aOut.find("168 time records loaded.") != std::string::npos &&
                        aOut.find("Command failed...") == std::string::npos;
               },
               "Command failed...");
}
const char* const TheRtSession = "rt 261214 P1 7.5 n\nrt 261215 P1 3 o\n";
const char* const TheRtReads = "lp\nlpt P1\nlwt 26-51\n";

// Each write and each sync of two time registrations fails in turn (with
// EIO, writes with ENOSPC as well), and from each on every write and sync
// fails with EROFS, as when the file system turns read-only: the same
// session goes on reading what the next open finds.
TEST_F(ZemtraFaultTest, AfterAFailedRegistrationTheSessionReadsWhatTheNextOpenFinds)
{
  Restore();
  ZemtraResult done = TheDir.Run("-cmd", TheRtSession, Failing(0));
  ASSERT_EQ(0, Count(done.out, "Command failed...")) << done.out << done.err;
  long calls = Counted();
  ASSERT_LT(5, calls);
  for (long call : ZemtraSweepPoints(calls, 1, calls)) {
    std::string at = " at call " + std::to_string(call) + " of " + std::to_string(calls);
    ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, Failing(call), "EIO" + at);
    ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, Failing(call, "", "EROFS", true), "EROFS" + at);
  }
  Restore();
  TheDir.Run("-cmd", TheRtSession, Failing(0, "write"));
  long writes = Counted();
  for (long call : ZemtraSweepPoints(writes, 1, writes)) {
    std::string at = " at write " + std::to_string(call) + " of " + std::to_string(writes);
    ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, Failing(call, "write", "ENOSPC"), "ENOSPC" + at);
  }
  // Every sync in every build: those after a commit point leave a change
  // that may or may not be stored.
  Restore();
  TheDir.Run("-cmd", TheRtSession, Failing(0, "sync"));
  long syncs = Counted();
  for (long call = 1; call <= syncs; call++) {
    std::string at = " at sync " + std::to_string(call) + " of " + std::to_string(syncs);
    ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, Failing(call, "sync"), "EIO" + at);
  }
  EXPECT_LT(0, TheUnknown) << "no sync after a commit point failed";
}

// Each write of two time registrations is cut short (the data file's
// header among them, its counter or its block addresses reaching the file
// without the rest), and then every write and sync fails as on a full
// disk, or the program is killed. The session goes on reading what the
// next open finds; the next open recovers in one go, never stops, and a
// second open finds the same.
TEST_F(ZemtraFaultTest, AfterAWriteCutShortTheNextOpenRecoversInOneGo)
{
  // The states a kill may leave: none, the first or both registrations.
  std::set<std::string> states;
  for (const std::string& done : {std::string(), std::string("rt 261214 P1 7.5 n\n"), std::string(TheRtSession)}) {
    Restore();
    TheDir.Run("-cmd", done);
    states.insert(ReadAndDump(TheRtReads, " " + done).second);
  }
  ASSERT_EQ(3u, states.size());
  Restore();
  TheDir.Run("-cmd", TheRtSession, Failing(0, "write"));
  long writes = Counted();
  ASSERT_LT(5, writes);
  for (long call : ZemtraSweepPoints(writes, 1, writes)) {
    for (const char* bytes : {"56", "94"}) {
      std::string at = " at write " + std::to_string(call) + " of " + std::to_string(writes) + " cut to " + bytes;
      ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, CutShort(call, bytes, false), "ENOSPC" + at);
      Restore();
      TheDir.Run("-cmd", TheRtSession, CutShort(call, bytes, true));
      auto first = ReadAndDump(TheRtReads, " killed" + at);
      auto second = ReadAndDump(TheRtReads, " killed, second open" + at);
      EXPECT_EQ(first, second) << "the second open found another state, killed" << at;
      EXPECT_EQ(1u, states.count(first.second)) << "a state no commit made, killed" << at;
    }
  }
}

// The same for a large load (TheRepeatedLargeProjects), which writes blocks ahead of
// its commit: every sync fails in turn, writes at a stride and the first
// and last few, and the file system turns read-only at a few points.
TEST_F(ZemtraFaultTest, AfterAFailedLargeLoadTheSessionReadsWhatTheNextOpenFinds)
{
  WriteLargeDump(TheDir.File("large.dmp"), TheRepeatedLargeProjects);
  const std::string load = "load large.dmp\n";
  const std::string reads = "lp\nlpt L3\nlwt 00-05\n";
  for (const std::string kind : {"sync", "write"}) {
    Restore();
    TheDir.Run("-cmd", load, Failing(0, kind));
    long calls = Counted();
    ASSERT_LT(3, calls);
    std::set<long> points;
    for (long call : ZemtraSweepPoints(calls, 1, kind == "sync" ? calls : 10))
      points.insert(call);
    for (long call : {1L, 2L, 3L, calls - 2, calls - 1, calls})
      points.insert(std::max(1L, call));
    for (long call : points) {
      std::string at = " at " + kind + " " + std::to_string(call) + " of " + std::to_string(calls);
      ExpectSessionReadsWhatTheNextOpenFinds(load, reads, Failing(call, kind), "EIO" + at);
    }
    for (long call : {1L, calls / 2, calls})
      ExpectSessionReadsWhatTheNextOpenFinds(load, reads, Failing(call, kind, "EROFS", true),
                                             "EROFS from " + kind + " " + std::to_string(call));
  }
}

// A database left by a killed writer in need of a rollback, on a
// read-only mount (in a mount namespace of the run's own, where the test
// may make one): it cannot be opened, since the rollback takes its lock,
// and the program says so in one line, with the system's reason.
TEST_F(ZemtraFaultTest, ADatabaseThatNeedsARollbackOnAReadOnlyMountIsRefusedInOneLine)
{
  if (!MountsAllowed())
    GTEST_SKIP() << "no mount namespace can be made here (it takes root): no read-only mount is tried";
  std::string readOnly = ReadOnlyMount(TheDir.Path());
  Restore();
  TheDir.Run("-cmd", TheRtSession, Failing(0));
  long calls = Counted();
  bool found = false;
  for (long call = 1; call <= calls && !found; call++) {
    Restore();
    TheDir.Run("-cmd", TheRtSession, Failing(call) + " ZEMTRA_FAIL_KILL=1");
    ZemtraResult run = TheDir.Run("-cmd", "lp\n", readOnly);
    std::string text = run.out + run.err;
    found = text.find("needs a rollback") != std::string::npos;
    if (!found)
      continue;
    EXPECT_EQ(1, Count(text, "***")) << text << " killed at call " << call;
    EXPECT_EQ(1, Count(text, "Read-only file system")) << text;
    EXPECT_NE(0, run.exitStatus);
  }
  EXPECT_TRUE(found) << "no killed run left a rollback to make";
}
} // namespace

namespace {
// The disk filled up to its last byte, but for aFree bytes: a file of its
// own takes the rest.
void FillDisk(const ZemtraWebDir& aDir, long aFree)
{
  std::string filler = aDir.File("filler");
  {
    std::ofstream out(filler, std::ios::binary);
    std::string block(4096, 'f');
    while (out.write(block.data(), block.size()))
      ;
  }
  long size = static_cast<long>(std::filesystem::file_size(filler));
  std::filesystem::resize_file(filler, std::max(0L, size - aFree));
}

// A posted form answered on the full disk, its input and output kept aside.
ZemtraResult PostAside(const ZemtraWebDir& aDir, const ZemtraTempDir& aAside, const std::string& aBody)
{
  std::ofstream(aAside.File("in")) << aBody;
  setenv("REQUEST_METHOD", "POST", 1);
  setenv("CONTENT_TYPE", "application/x-www-form-urlencoded", 1);
  setenv("CONTENT_LENGTH", std::to_string(aBody.size()).c_str(), 1);
  ZemtraResult result;
  result.exitStatus =
    ZemtraRunCommand(aAside.Path(), aDir.Path(), "", aAside.File("in"), aAside.File("out"), aAside.File("err"));
  for (const char* name : {"REQUEST_METHOD", "CONTENT_TYPE", "CONTENT_LENGTH"})
    unsetenv(name);
  result.out = aAside.Read("out");
  result.err = aAside.Read("err");
  return result;
}

// A login on a full disk fails once, with one line in the log, and does
// not wait on a lock file that cannot be made as if another request held
// it; with a page of room, the right password logs in or is refused with
// 500, never told the database is busy.
TEST_F(ZemtraFaultTest, ALoginOnAFullDiskFailsOnceAndIsNotCalledBusy)
{
  ZemtraTempDir aside;
  ZemtraSmallDisk disk(TheDir, aside);
  if (!disk.IsMounted())
    GTEST_SKIP() << "no tmpfs can be mounted here (it takes root): the full disk is not tried";
  std::string body = "cmd=MainMenu&" + ZemtraWebDir::LoginFields();
  EXPECT_THAT(TheDir.Post(body).out, HasSubstr("<TITLE>Zemtra Main Menu</TITLE>"));
  for (long free : {0L, 4096L}) {
    FillDisk(TheDir, free);
    ZemtraResult full = PostAside(TheDir, aside, body);
    std::string err = full.err;
    size_t lines = 0;
    for (size_t at = err.find("Write lockfile"); at != std::string::npos; at = err.find("Write lockfile", at + 1))
      lines++;
    EXPECT_LE(lines, 1u) << free << " bytes free: " << err;
    EXPECT_THAT(full.out, Not(HasSubstr("busy"))) << free << " bytes free: " << full.out << err;
    bool served = full.out.find("<TITLE>Zemtra Main Menu</TITLE>") != std::string::npos;
    EXPECT_TRUE(free > 0 ? served || full.out.rfind("Status: 500 Internal Server Error\n", 0) == 0
                         : full.out.rfind("Status: 500 Internal Server Error\n", 0) == 0)
      << free << " bytes free: " << full.out << err;
    std::remove(TheDir.File("filler").c_str());
  }
}
} // namespace

namespace {
// A web request on a data directory that it cannot write, through a
// read-only mount (in a mount namespace of the run's own) and as a login
// that may not write there: the login page and a login are answered at
// once (500), with the reason on the log's status line, and no lock file
// is tried again and again as if another request held it.
TEST(ZemtraReadOnlyDataDirectory, AWebRequestIsAnsweredAtOnceWithTheReason)
{
  ZemtraWebDir dir;
  dir.PrepareFixture();
  std::vector<std::pair<std::string, std::string>> launchers;
  if (MountsAllowed())
    launchers.push_back({"read-only mount", ReadOnlyMount(dir.Path())});
  else
    std::cout << "no mount namespace can be made here (it takes root): no read-only mount is tried\n";
  // Another login reads the files but may not write the directory.
  chmod(dir.Path().c_str(), 0755);
  for (const char* name : {"tramvok.db", "tramvok.bim", "zemtra_setup.db"})
    chmod(dir.File(name).c_str(), 0644);
  if (system(("setpriv --reuid 65534 --regid 65534 --clear-groups test -r " + ZemtraQuote(dir.File("tramvok.db")) +
              " 2>/dev/null").c_str()) == 0)
    launchers.push_back({"another login", "setpriv --reuid 65534 --regid 65534 --clear-groups"});
  else
    std::cout << "the data directory cannot be reached by another login here: that case is not tried\n";
  if (launchers.empty())
    GTEST_SKIP() << "neither a read-only mount nor another login can be tried here";
  for (const auto& [name, launcher] : launchers) {
    for (const std::string& body : {std::string(), "cmd=MainMenu&" + ZemtraWebDir::LoginFields()}) {
      std::string at = " on a " + name + (body.empty() ? ", the login page" : ", a login");
      // A request that took the directory for a busy one would wait and try
      // again; one answered at once makes no wait, however busy the machine.
      std::filesystem::remove(dir.File("waits.txt"));
      std::string counted = "LD_PRELOAD=" ZEMTRA_COUNT_WAITS " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_WAIT_FD=9 9>>" +
                            ZemtraQuote(dir.File("waits.txt")) + " " + launcher;
      ZemtraResult run = body.empty() ? dir.Cgi("REQUEST_METHOD=GET QUERY_STRING= " + counted)
                                      : dir.Post(body, counted);
      EXPECT_EQ(0u, dir.Read("waits.txt").size()) << "waits made: not answered at once" << at;
      EXPECT_EQ(0u, run.out.rfind("Status: 500 Internal Server Error\n", 0)) << run.out << run.err << at;
      EXPECT_THAT(run.out, Not(HasSubstr("busy"))) << at;
      EXPECT_GE(4u, ZemtraCount(run.err, "\n")) << run.err << at;
      EXPECT_THAT(run.err, HasSubstr("500 Internal Server Error: Cannot create lockfile"))
        << run.err << at;
    }
  }
}

// A data directory with the fixture and a large dump (TheRepeatedLargeProjects) to
// load, and a directory aside for a reader on a read-only mount of it.
class ZemtraReaderBesideWriter : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!MountsAllowed())
      GTEST_SKIP() << "no mount namespace can be made here (it takes root): no read-only mount is tried";
    dir.PrepareFixture();
    WriteLargeDump(dir.File("large.dmp"), TheRepeatedLargeProjects);
  }

  ZemtraWebDir dir;
  ZemtraTempDir aside;
};

// A reader on a read-only mount of the data directory, which can make no
// lock file, dumps again and again while a writer on the writable path
// loads the large dump. Each of its dumps is a state the writer
// committed, the one before the load or the one after it, or is refused
// with a line; the reader never stops.
TEST_F(ZemtraReaderBesideWriter, AReaderWithoutALockNeverReadsAHalfWrittenChange)
{
  dir.Run("-cmd", "dump " + aside.File("old.dmp") + "\n");
  // The reader dumps every tenth of a second until the load has ended (at
  // most a minute), then once more: the load must show in its dumps.
  std::string done = ZemtraQuote(aside.File("done"));
  std::string feed = "echo lp; i=0; while [ ! -e " + done + " ] && [ $i -lt 600 ]; do echo \"dump " +
                     aside.File("r") + "$i.dmp\"; i=$((i+1)); sleep 0.1; done; echo \"dump " +
                     aside.File("last.dmp") + "\"";
  std::string reader = "(" + feed + ") | (cd " + ZemtraQuote(aside.Path()) + " && TYKDIR=" + ZemtraQuote(dir.Path()) +
                       " " + ReadOnlyMount(dir.Path()) + " " ZEMTRA_BINARY " -cmd) > " +
                       ZemtraQuote(aside.File("reader.out")) + " 2>&1; echo $? > " +
                       ZemtraQuote(aside.File("reader.status"));
  std::thread readerThread([&] { EXPECT_EQ(0, system(reader.c_str())); });
  for (int tries = 0; tries < 100 && aside.Read("reader.out").find("tyk> ") == std::string::npos; tries++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ZemtraResult load = dir.Run("-cmd", "load large.dmp\n");
  std::ofstream(aside.File("done")) << "";
  readerThread.join();
  ASSERT_THAT(load.out, HasSubstr("1000 time records loaded."));
  dir.Run("-cmd", "dump " + aside.File("new.dmp") + "\n");
  std::string out = aside.Read("reader.out");
  EXPECT_THAT(out, HasSubstr("open for reading only")) << "the reader made a lock file";
  EXPECT_THAT(out, Not(HasSubstr("Assert"))) << out;
  EXPECT_THAT(out, Not(HasSubstr("Damaged record"))) << out;
  EXPECT_EQ("0\n", aside.Read("reader.status")) << out;
  auto body = [&](const std::string& aName) { return ZemtraMaskBetween(aside.Read(aName), "// Date", "\n", ""); };
  std::string before = body("old.dmp");
  std::string after = body("new.dmp");
  ASSERT_NE(before, after);
  for (int i = 0; i < 600; i++) {
    std::string name = "r" + std::to_string(i) + ".dmp";
    if (!std::filesystem::exists(aside.File(name)))
      continue;
    std::string dump = body(name);
    EXPECT_TRUE(dump == before || dump == after) << name << " holds a state the writer never committed";
  }
  // The reader that opened before the load reads what it committed.
  EXPECT_EQ(after, body("last.dmp")) << out;
}
} // namespace

namespace {
// A reader on a read-only mount dumps 10,000 time records into a pipe that
// nobody reads, and keeps its lock while its output blocks; a writer's
// registration, answered by the log, and a load behind it end within the
// bound a writer waits: the load fails in one line that names the reader,
// its command file fails, nothing it did not store is said loaded or
// updated, and the registration is found by the next open.
TEST_F(ZemtraReaderBesideWriter, AWriterBehindABlockedReaderEndsWithinTheBound)
{
  // Not repeated: the whole size in every build, so that the reader is
  // still at its dump when the writer commits.
  WriteLargeDump(dir.File("large.dmp"));
  ASSERT_THAT(dir.Run("-cmd", "load large.dmp\n").out, HasSubstr("1000 time records loaded."));
  WriteLargeDump(dir.File("more.dmp"), 10, "o");
  std::string stop = ZemtraQuote(aside.File("stop"));
  std::string wait = "while [ ! -e " + stop + " ]; do sleep 0.1; done";
  std::string reader = "(echo 'dump /dev/stdout'; " + wait + ") | (cd " + ZemtraQuote(aside.Path()) + " && TYKDIR=" +
                       ZemtraQuote(dir.Path()) + " " + ReadOnlyMount(dir.Path()) + " " ZEMTRA_BINARY " -cmd 2>/dev/null) | (" +
                       wait + ")";
  std::thread readerThread([&] { system(reader.c_str()); });
  // The writer starts once the reader holds its lock for the dump.
  for (int tries = 0; tries < 1200 && !LockedByOther(dir.File("tramvok.db")); tries++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(LockedByOther(dir.File("tramvok.db"))) << "the reader never took its lock";
  auto start = std::chrono::steady_clock::now();
  std::ofstream(dir.File("writer.cmd")) << "rp P9 \"Nine\"\nload more.dmp\n";
  ZemtraResult writer = dir.Run("-exec writer.cmd", "", "timeout -s KILL 60");
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  std::ofstream(aside.File("stop")) << "";
  readerThread.join();
  std::string text = writer.out + writer.err;
  EXPECT_GT(20, seconds) << "the writer waited for the blocked reader" << text;
  EXPECT_EQ(1u, ZemtraCount(text, "held it for more than 3 s")) << text;
  EXPECT_EQ(1u, ZemtraCount(text, "***")) << text;
  EXPECT_THAT(text, HasSubstr("Command failed...")) << text;
  EXPECT_THAT(text, HasSubstr("Line 2 of writer.cmd failed: load more.dmp")) << text;
  EXPECT_EQ(1, writer.exitStatus) << text;
  EXPECT_THAT(text, Not(HasSubstr("time records loaded"))) << text;
  EXPECT_THAT(text, Not(HasSubstr("Update project"))) << text;
  EXPECT_THAT(dir.Run("-cmd", "lp\n").out, HasSubstr("P9\t- Nine"));
}

// A reader on a read-only mount has read once when a writer is killed in
// the middle of a large load, at its first syncs in turn until one leaves
// the data file in the middle of the change: each command of
// the reader that finds the file half-written is refused in one line and
// fails; nothing stops the reader, and once a writer has opened the file
// (and rolled it back) the reader's next command reads it again.
TEST_F(ZemtraReaderBesideWriter, AReaderBesideAKilledWriterRefusesEachCommandInOneLine)
{
  const std::vector<std::string> reads = {"lp", "lpt P1", "lw", "lwt 00-05", "dump " + aside.File("r.dmp")};
  bool found = false;
  for (int sync = 1; sync <= 4 && !found; sync++) {
    std::string at = " with the writer killed at sync " + std::to_string(sync);
    for (const char* name : {"killed", "rolled", "reader.out", "reader.status"})
      std::filesystem::remove(aside.File(name));
    // Reads once, waits for the kill, reads each command, waits for the
    // writer's open, and lists once more.
    std::string killed = ZemtraQuote(aside.File("killed"));
    std::string rolled = ZemtraQuote(aside.File("rolled"));
    std::string feed = "echo lp; while [ ! -e " + killed + " ]; do sleep 0.05; done;";
    for (const std::string& read : reads)
      feed += " echo " + ZemtraQuote(read) + ";";
    feed += " while [ ! -e " + rolled + " ]; do sleep 0.05; done; echo lp";
    std::string reader = "(" + feed + ") | (cd " + ZemtraQuote(aside.Path()) + " && TYKDIR=" +
                         ZemtraQuote(dir.Path()) + " " + ReadOnlyMount(dir.Path()) + " " ZEMTRA_BINARY " -cmd) > " +
                         ZemtraQuote(aside.File("reader.out")) + " 2>&1; echo $? > " +
                         ZemtraQuote(aside.File("reader.status"));
    std::thread readerThread([&] { EXPECT_EQ(0, system(reader.c_str())); });
    for (int tries = 0; tries < 200 && ZemtraCount(aside.Read("reader.out"), "tyk> ") < 2; tries++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    dir.Run("-cmd", "load large.dmp\n",
            "LD_PRELOAD=" ZEMTRA_FAILING_IO " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_FAIL_BASE=tramvok "
            "ZEMTRA_FAIL_KIND=sync ZEMTRA_FAIL_KILL=1 ZEMTRA_FAIL_CALL=" +
              std::to_string(sync));
    std::ofstream(aside.File("killed")) << "";
    for (int tries = 0; tries < 400 && ZemtraCount(aside.Read("reader.out"), "tyk> ") < 2 + reads.size(); tries++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ZemtraResult writer = dir.Run("-cmd", "lp\n");
    std::ofstream(aside.File("rolled")) << "";
    readerThread.join();
    std::string out = aside.Read("reader.out");
    EXPECT_EQ("0\n", aside.Read("reader.status")) << out << at;
    EXPECT_THAT(out, Not(HasSubstr("Assert"))) << out << at;
    EXPECT_THAT(out, Not(HasSubstr("cannot create an object"))) << out << at;
    EXPECT_THAT(writer.out, HasSubstr("P4")) << at;
    std::vector<std::string> answers;
    size_t start = out.find("tyk> ");
    for (size_t next = out.find("tyk> ", start + 5); start != std::string::npos; next = out.find("tyk> ", start + 5)) {
      answers.push_back(out.substr(start + 5, next == std::string::npos ? std::string::npos : next - start - 5));
      start = next;
    }
    ASSERT_EQ(reads.size() + 3, answers.size()) << out << at;
    // The answers to the reads after the kill: refused in one line, or read
    // whole (the writer was killed before it touched the data file).
    for (size_t i = 1; i <= reads.size(); i++) {
      if (answers[i].find("ended in the middle of the change") == std::string::npos)
        continue;
      found = true;
      EXPECT_EQ(1u, ZemtraCount(answers[i], "***")) << reads[i - 1] << ": " << answers[i] << at;
      EXPECT_THAT(answers[i], HasSubstr("Command failed...")) << reads[i - 1] << at;
    }
    EXPECT_THAT(answers[reads.size() + 1], HasSubstr("P4")) << "the reader reads the file again" << out << at;
  }
  EXPECT_TRUE(found) << "no killed writer left the file in the middle of its change";
}

// Each write (the log's truncation after its seal among them) and each sync
// of an `rt` and of an `rp` in a command file fails in turn: the run exits
// 0 only when no sync failed after its commit point and the next open finds
// the change; a failure past the commit point (the log's seal synced, or
// the data file's header) is one line that says the change may or may not
// be stored, and the run exits 1.
TEST(ZemtraUnknownOutcome, AChangeIsAnsweredStoredOnlyAfterASyncThatSucceeded)
{
  ZemtraWebDir dir;
  dir.PrepareFixture();
  for (const char* suffix : {".db", ".bim"})
    std::filesystem::copy_file(dir.File(std::string("tramvok") + suffix), dir.File(std::string("kept") + suffix));
  auto restore = [&] {
    for (const char* suffix : {".db", ".bim"})
      std::filesystem::copy_file(dir.File(std::string("kept") + suffix), dir.File(std::string("tramvok") + suffix),
                                 std::filesystem::copy_options::overwrite_existing);
  };
  auto failing = [&](long aCall, const char* aKind) {
    return "LD_PRELOAD=" ZEMTRA_FAILING_IO " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_FAIL_BASE=tramvok "
           "ZEMTRA_FAIL_KIND=" +
           std::string(aKind) + " ZEMTRA_FAIL_CALL=" + std::to_string(aCall) +
           " ZEMTRA_FAIL_COUNT=" + ZemtraQuote(dir.File("count.txt"));
  };
  struct Change
  {
    const char* line;
    const char* check;
    const char* found;
  };
  int unknown = 0;
  for (const Change& change : {Change{"rt 261216 P1 3 n\n", "lpt P1\n", "261216 n 3.0"},
                               Change{"rp P9 \"Nine\"\n", "lp\n", "P9\t- Nine"}}) {
    std::ofstream(dir.File("change.cmd")) << change.line;
    for (const char* kind : {"write", "sync"}) {
      restore();
      dir.Run("-exec change.cmd", "", failing(0, kind));
      long calls = std::stol(dir.Read("count.txt"));
      for (long call = 1; call <= calls; call++) {
        std::string at = std::string(" at ") + kind + " " + std::to_string(call) + " of " + change.line;
        restore();
        ZemtraResult run = dir.Run("-exec change.cmd", "", failing(call, kind));
        std::string text = run.out + run.err;
        EXPECT_THAT(text, Not(HasSubstr("Assert"))) << at;
        bool stored = dir.Run("-cmd", change.check).out.find(change.found) != std::string::npos;
        EXPECT_THAT(text, Not(HasSubstr("stored after all"))) << at;
        if (text.find(TheUnknownLine) != std::string::npos) {
          unknown++;
          EXPECT_EQ(1, run.exitStatus) << text << at;
          EXPECT_EQ(1u, ZemtraCount(text, "***ERROR")) << "one verdict" << text << at;
        } else {
          EXPECT_EQ(stored ? 0 : 1, run.exitStatus) << text << at;
        }
      }
    }
  }
  EXPECT_LT(0, unknown) << "no failure after the commit point";
}
} // namespace
