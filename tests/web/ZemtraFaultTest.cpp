// The program with its database files failing, end to end: a preloaded
// library fails the n-th write or sync of the data file or the log, for n
// in turn. No failure is reported as success, and the next run finds
// exactly the old state or exactly the new one (the new one whenever the
// change was reported done). That nothing is written after a failure is
// checked at the storage's own seam (OrkTransactionTest): here a read may
// still hand the system new blocks gathered before the failure, past the
// committed end, which the next open cuts off.
#include "ZemtraWeb.h"

#include "OrkFileStorage.h"
#include "OrkStatus.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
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
    long step = std::max(1L, calls / 30);
    for (long call = 1; call <= calls; call += call < 12 ? 1 : step) {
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
    if (text.find("may or may not be stored") != std::string::npos) {
      EXPECT_THAT(text, Not(HasSubstr("are not on disk"))) << aAt;
      EXPECT_TRUE(text.find("The change is stored after all") != std::string::npos ||
                  text.find("The change is not stored") != std::string::npos)
        << "not told which" << text << aAt;
    }
    std::vector<std::string> read = Answers(session.out);
    long changes = std::count(aChange.begin(), aChange.end(), '\n');
    for (long i = 1; i <= changes && i < static_cast<long>(read.size()); i++) {
      // A change found on the disk after all is stored, and said so.
      if (read[i].find("The change is stored after all") != std::string::npos) {
        TheStoredAfterAll++;
        EXPECT_THAT(read[i], Not(HasSubstr("Command failed..."))) << "a stored change reported failed" << aAt;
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
  // Sessions that found a change stored after a failed sync.
  long TheStoredAfterAll = 0;
};

TEST_F(ZemtraFaultTest, AWebUpdateIsDoneOrAnsweredWithStatus500)
{
  std::string body = "cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13&" + ZemtraWholeRows("p0=P1&0%3A0=7&0%3A1=3");
  FailEachCall([&](const std::string& aFailing) { ZemtraResult r = TheDir.Post(body, aFailing); return r.out + r.err; },
               [](const std::string& aOut) { return aOut.find("Week data added successfully...") != std::string::npos; },
               "Status: 500");
}

// A time record line of a dump for the login.
std::string TimeRecord(int aDay, int aTenths)
{
  char date[16];
  snprintf(date, sizeof date, "%02d%02d%02d", aDay / 336 % 100, aDay / 28 % 12 + 1, aDay % 28 + 1);
  return std::string("%TykMdlTimeRec { TheDate = \"") + date + "\"; TheType = \"n\"; TheHours = " +
         std::to_string(aTenths) + "; TheUser = \"" + ZemtraLogin() + "\"; }\n";
}

// Ten new projects of a thousand time records each: more objects than a
// load holds in memory, so that it writes them out while it runs.
void WriteLargeDump(const std::string& aPath)
{
  std::ofstream out(aPath);
  out << "%TramvokDump {\n %Projects {\n";
  for (int project = 0; project < 10; project++) {
    out << "  %TykMdlProject : \"L" << project << "\" {\n   %TimRecs {\n";
    for (int day = 0; day < 1000; day++)
      out << TimeRecord(day, 10 + (day + project) % 60);
    out << "   }\n  }\n";
  }
  out << " }\n}\n";
}

const char* const TheLargeLoadDone = "1000 time records loaded.";

// What a failure after the commit point ends with: the disk read back at
// once answers whether the change is stored, in one line.
const char* const TheStoredAfterAllLine = "The change is stored after all";
const char* const TheNotStoredLine = "The change is not stored";

// A large load into a database that holds data, with its n-th write or
// sync failing over the whole load: it never stops the program; it fails
// with the reason and the old state, the data file no larger than before
// once the database is opened again. A sync that fails after the commit
// point is answered at once, in one line, by what the disk holds: the change
// is stored after all (the new state) or is not (the old one); the next
// open shows it, and a second open the same.
TEST_F(ZemtraFaultTest, ALargeLoadThatCannotWriteFailsCleanlyAndGivesItsSpaceBack)
{
  WriteLargeDump(TheDir.File("large.dmp"));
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
    long step = kind == "sync" ? 1 : calls / 18;
    for (long call = 1; call <= calls; call += step) {
      Restore();
      ZemtraResult run = load(Failing(call, kind));
      std::string text = run.out + run.err;
      std::string at = " after a failed " + kind + " " + std::to_string(call) + " of " + std::to_string(calls);
      EXPECT_EQ(0, run.exitStatus) << text << at;
      EXPECT_THAT(text, Not(HasSubstr("Assert"))) << at;
      bool failed = text.find("Command failed...") != std::string::npos;
      EXPECT_TRUE(OpensReadOnly()) << at;
      // The dump's open is the next writable one: it must give the space back.
      std::string now = TheDir.Dump();
      EXPECT_TRUE(now == TheDir.Dump()) << "a second open changed the state" << at;
      EXPECT_THAT(text, Not(HasSubstr("may or may not be stored"))) << "no single answer" << at;
      if (text.find(TheStoredAfterAllLine) != std::string::npos) {
        unsettled++;
        EXPECT_THAT(text, HasSubstr("takes no more changes")) << at;
        EXPECT_FALSE(failed) << "a stored load reported failed" << text << at;
        EXPECT_TRUE(ZemtraWithoutCreationDates(now) == changed) << "a load stored after all is lost" << at;
      } else if (text.find(TheNotStoredLine) != std::string::npos) {
        unsettled++;
        EXPECT_TRUE(failed) << text << at;
        EXPECT_TRUE(now == TheOld) << "not the old state" << at;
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
// The sweeps below try every failure point in the normal build; the
// sanitizer build, many times slower, tries every third: what it looks for
// depends on the road a failure takes, which the sample covers.
#ifdef ZEMTRA_SANITIZED
const long TheSweepStep = 3;
#else
const long TheSweepStep = 1;
#endif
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
  for (long call = 1; call <= calls; call += TheSweepStep) {
    std::string at = " at call " + std::to_string(call) + " of " + std::to_string(calls);
    ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, Failing(call), "EIO" + at);
    ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, Failing(call, "", "EROFS", true), "EROFS" + at);
  }
  Restore();
  TheDir.Run("-cmd", TheRtSession, Failing(0, "write"));
  long writes = Counted();
  for (long call = 1; call <= writes; call += TheSweepStep) {
    std::string at = " at write " + std::to_string(call) + " of " + std::to_string(writes);
    ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, Failing(call, "write", "ENOSPC"), "ENOSPC" + at);
  }
  // Every sync in every build: those after a commit point leave a change
  // stored after all.
  Restore();
  TheDir.Run("-cmd", TheRtSession, Failing(0, "sync"));
  long syncs = Counted();
  for (long call = 1; call <= syncs; call++) {
    std::string at = " at sync " + std::to_string(call) + " of " + std::to_string(syncs);
    ExpectSessionReadsWhatTheNextOpenFinds(TheRtSession, TheRtReads, Failing(call, "sync"), "EIO" + at);
  }
  EXPECT_LT(0, TheStoredAfterAll) << "no failed sync left a change stored";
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
  for (long call = 1; call <= writes; call += TheSweepStep) {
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

// The same for a load of 10,000 time records, which writes blocks ahead of
// its commit: every sync fails in turn, writes at a stride and the first
// and last few, and the file system turns read-only at a few points.
TEST_F(ZemtraFaultTest, AfterAFailedLargeLoadTheSessionReadsWhatTheNextOpenFinds)
{
  WriteLargeDump(TheDir.File("large.dmp"));
  const std::string load = "load large.dmp\n";
  const std::string reads = "lp\nlpt L3\nlwt 00-05\n";
  for (const std::string kind : {"sync", "write"}) {
    Restore();
    TheDir.Run("-cmd", load, Failing(0, kind));
    long calls = Counted();
    ASSERT_LT(3, calls);
    std::set<long> points;
    for (long call = 1; call <= calls; call += (kind == "sync" ? 1 : std::max(1L, calls / 10)) * TheSweepStep)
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
  if (system("unshare -m true 2>/dev/null") != 0)
    GTEST_SKIP() << "no mount namespace can be made here (it takes root): no read-only mount is tried";
  std::string readOnly = "unshare -m sh -c 'mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"' " + ZemtraQuote(TheDir.Path());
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
// A reader on a read-only mount of the data directory, which can make no
// lock file, dumps again and again while a writer on the writable path
// loads 10,000 time records. Each of its dumps is a state the writer
// committed, the one before the load or the one after it, or is refused
// with a line; the reader never stops.
TEST(ZemtraReaderBesideWriter, AReaderWithoutALockNeverReadsAHalfWrittenChange)
{
  if (system("unshare -m true 2>/dev/null") != 0)
    GTEST_SKIP() << "no mount namespace can be made here (it takes root): no read-only mount is tried";
  ZemtraWebDir dir;
  dir.PrepareFixture();
  ZemtraTempDir aside;
  WriteLargeDump(dir.File("large.dmp"));
  dir.Run("-cmd", "dump " + aside.File("old.dmp") + "\n");
  // The reader dumps every tenth of a second until the load has ended (at
  // most a minute), then once more: the load must show in its dumps.
  std::string done = ZemtraQuote(aside.File("done"));
  std::string feed = "echo lp; i=0; while [ ! -e " + done + " ] && [ $i -lt 600 ]; do echo \"dump " +
                     aside.File("r") + "$i.dmp\"; i=$((i+1)); sleep 0.1; done; echo \"dump " +
                     aside.File("last.dmp") + "\"";
  std::string reader = "(" + feed + ") | (cd " + ZemtraQuote(aside.Path()) + " && TYKDIR=" + ZemtraQuote(dir.Path()) +
                       " unshare -m sh -c 'mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"' " +
                       ZemtraQuote(dir.Path()) + " " ZEMTRA_BINARY " -cmd) > " + ZemtraQuote(aside.File("reader.out")) +
                       " 2>&1; echo $? > " + ZemtraQuote(aside.File("reader.status"));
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
// Each write (the log's truncation after its seal among them) and each sync
// of an `rt` and of an `rp` in a command file fails in turn: the run's exit
// status says stored exactly when the next open finds the change, and a
// change stored after all is never called failed.
TEST(ZemtraStoredAfterAll, TheExitStatusOfACommandFileSaysWhatTheNextOpenFinds)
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
  int storedAfterAll = 0;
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
        EXPECT_EQ(stored ? 0 : 1, run.exitStatus) << text << at;
        if (text.find("stored after all") != std::string::npos) {
          storedAfterAll++;
          EXPECT_TRUE(stored) << text << at;
          EXPECT_THAT(text, Not(HasSubstr("Command failed"))) << text << at;
          EXPECT_THAT(text, Not(HasSubstr("Line 1 of"))) << text << at;
        }
      }
    }
  }
  EXPECT_LT(0, storedAfterAll) << "no failure after the commit point";
}
} // namespace
