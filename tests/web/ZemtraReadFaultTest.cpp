// The program with reads of its database files failing, end to end: a
// preloaded library fails the n-th read of the data file, the log or the
// setup database, once or from then on, for n in turn. A failed read is an
// error, never an answer: the open that meets one is refused with the file
// and the reason and rolls nothing back or forward, and a command that meets
// one fails with a line; the program never stops, and the next open finds
// every change that was answered.
#include "ZemtraSweep.h"
#include "ZemtraWeb.h"

#include <filesystem>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
class ZemtraReadFaultTest : public ::testing::Test
{
protected:
  void SetUp() override { TheDir.PrepareFixture(); }

  // The variables that make the run's n-th read of the database's files
  // fail (none for 0), with every read after it when aLasting.
  std::string FailingRead(long aCall, const std::string& aBase, bool aLasting = false) const
  {
    return "LD_PRELOAD=" ZEMTRA_FAILING_IO " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_FAIL_BASE=" + aBase +
           " ZEMTRA_FAIL_KIND=read ZEMTRA_FAIL_CALL=" + std::to_string(aCall) + (aLasting ? " ZEMTRA_FAIL_ON=1" : "") +
           " ZEMTRA_FAIL_COUNT=" + ZemtraQuote(TheDir.File("count.txt"));
  }

  long Counted() const
  {
    std::istringstream in(TheDir.Read("count.txt"));
    long counted = 0;
    in >> counted;
    return counted;
  }

  void Keep(const std::string& aAs) const
  {
    for (const char* suffix : {".db", ".bim"})
      std::filesystem::copy_file(TheDir.File(std::string("tramvok") + suffix), TheDir.File(aAs + suffix),
                                 std::filesystem::copy_options::overwrite_existing);
  }

  void Restore(const std::string& aFrom) const
  {
    for (const char* suffix : {".db", ".bim"})
      std::filesystem::copy_file(TheDir.File(aFrom + suffix), TheDir.File(std::string("tramvok") + suffix),
                                 std::filesystem::copy_options::overwrite_existing);
  }

  static void ExpectNoStop(const ZemtraResult& aRun, const std::string& aAt)
  {
    std::string text = aRun.out + aRun.err;
    EXPECT_THAT(text, Not(HasSubstr("Assert"))) << aAt;
    EXPECT_THAT(text, Not(HasSubstr("Aborting"))) << aAt;
    EXPECT_THAT(text, Not(HasSubstr("Damaged record"))) << aAt;
    EXPECT_NE(134, aRun.exitStatus) << aAt;
  }

  // Each read of the data file and of the setup database during aReads
  // fails once, and from then on (a sampling sweep fails each read one of
  // the two ways, in turn): the program never stops, a failed command says
  // why in a line and nothing after it, and the next command runs.
  void FailEveryReadOf(const std::string& aReads) const
  {
    const std::string check = "lp\n";
    Keep("before");
    std::string whole = TheDir.Run("-cmd", aReads).out;
    ASSERT_THAT(whole, Not(HasSubstr("Command failed")));
    for (const std::string base : {"tramvok", "zemtra_setup"}) {
      Restore("before");
      TheDir.Run("-cmd", aReads, FailingRead(0, base));
      long count = Counted();
      ASSERT_LT(0, count) << base;
      for (long call = 1; call <= count; call++) {
        for (bool lasting : {false, true}) {
          if (TheSweepSamples && lasting != (call % 2 == 0))
            continue;
          std::string at = " at read " + std::to_string(call) + " of " + std::to_string(count) + " of " + base +
                           (lasting ? " and on" : "");
          std::filesystem::remove(TheDir.File("out.dmp"));
          Restore("before");
          ZemtraResult run = TheDir.Run("-cmd", aReads + check, FailingRead(call, base, lasting));
          ExpectNoStop(run, at);
          ExpectTrueAnswer(run, lasting, at);
        }
      }
    }
  }

  // A read of the start refuses the database, or the setup, with the
  // reason; else the session ends as usual, and a command that met a failed
  // read says that line and then only that it failed.
  static void ExpectTrueAnswer(const ZemtraResult& aRun, bool aLasting, const std::string& aAt)
  {
    std::string text = aRun.out + aRun.err;
    if (text.find("Panic") != std::string::npos) {
      EXPECT_THAT(text, HasSubstr("cannot be read: Input/output error")) << text << aAt;
      EXPECT_NE(0, aRun.exitStatus) << text << aAt;
      return;
    }
    EXPECT_EQ(0, aRun.exitStatus) << text << aAt;
    EXPECT_THAT(aRun.out, HasSubstr("Bye...")) << text << aAt;
    if (text.find("cannot be read") == std::string::npos) {
      EXPECT_THAT(text, Not(HasSubstr("Command failed..."))) << text << aAt;
      return;
    }
    if (!aLasting) {
      EXPECT_THAT(text, HasSubstr("Command failed...")) << text << aAt;
    }
    // Nothing a rule says of the blank that stands for the unread record.
    EXPECT_THAT(text, Not(HasSubstr("not available"))) << text << aAt;
    EXPECT_THAT(text, Not(HasSubstr("not found"))) << text << aAt;
  }

  ZemtraWebDir TheDir;
};

// A session is killed after its registration was answered: the change is
// in the log only. Each read of the next open fails in turn: the open is
// refused, naming the file and the reason, or goes through whole; the
// answered registration is never dropped, and a change made by a refused
// open's session never lands over it.
TEST_F(ZemtraReadFaultTest, AFailedReadAtTheOpenNeverDropsARollForward)
{
  {
    ZemtraHolder session(TheDir);
    ASSERT_TRUE(session.WaitForPrompt());
    session.Send("rt 261216 P1 3 n\n");
    ASSERT_TRUE(session.WaitForPrompt(2));
  }
  Keep("crashed");
  const std::string work = "rt 261219 P1 1 n\nlpt P1\n";
  TheDir.Run("-cmd", work, FailingRead(0, "tramvok"));
  long reads = Counted();
  ASSERT_LT(2, reads);
  for (long call = 1; call <= reads; call++) {
    std::string at = " at read " + std::to_string(call) + " of " + std::to_string(reads);
    Restore("crashed");
    ZemtraResult run = TheDir.Run("-cmd", work, FailingRead(call, "tramvok"));
    ExpectNoStop(run, at);
    std::string text = run.out + run.err;
    if (text.find("Cannot open database") != std::string::npos) {
      EXPECT_THAT(text, HasSubstr("cannot be read: Input/output error")) << text << at;
    }
    std::string after = TheDir.Run("-cmd", "lpt P1\n").out;
    EXPECT_THAT(after, HasSubstr("261216")) << "the answered registration is lost" << text << after << at;
  }
}

// Each read of the data file and of the setup database during the listings
// and a dump fails once, and from then on: the program never stops, a
// failed command says why in a line, and the next command runs; a dump that
// met a failed read leaves no file.
TEST_F(ZemtraReadFaultTest, AFailedReadFailsTheCommandThatNeededItAndTheSessionGoesOn)
{
  FailEveryReadOf("lp\nlpt P1\nlwt 00-13\ndump out.dmp\n");
  // A dump that met a failed read is no backup: it is not written.
  TheDir.Run("-cmd", "", FailingRead(0, "tramvok"));
  long opening = Counted();
  std::filesystem::remove(TheDir.File("out.dmp"));
  ZemtraResult dump = TheDir.Run("-cmd", "dump out.dmp\n", FailingRead(opening + 1, "tramvok", true));
  EXPECT_THAT(dump.out + dump.err, HasSubstr("Command failed...")) << dump.out << dump.err;
  EXPECT_FALSE(std::filesystem::exists(TheDir.File("out.dmp")));
}

// A project whose record is read in parts (a long description, a thousand
// time records): a read that fails in the middle of it fails the command
// like any other, also while a registration checks the booking on it.
TEST_F(ZemtraReadFaultTest, AFailedReadInTheMiddleOfALargeRecordFailsTheCommand)
{
  TheDir.LoadLargeProject("P5", 6000, 1000);
  FailEveryReadOf("lp\nlpt P5\nlwt 01-05\ndump out.dmp\nrt 000330 P5 1 n\n");
}

// The same record grown in many commits, each between writes of other
// records: its chain lies in pieces over the file, and a part of it read
// later takes a read of its own, which fails once or from then on.
TEST_F(ZemtraReadFaultTest, AFailedReadOfALaterPieceOfAScatteredRecordFailsTheCommand)
{
  TheDir.LoadLargeProject("P5", 6000, 1000);
  std::string growth;
  for (int day = 1; day <= 28; day++)
    for (const char* project : {"P5", "P1"})
      growth += "rt 0004" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " " + project + " 1 n\n";
  ZemtraResult grown = TheDir.Run("-cmd", growth);
  ASSERT_THAT(grown.out + grown.err, Not(HasSubstr("Command failed"))) << grown.out << grown.err;
  FailEveryReadOf("lpt P5\nrt 000530 P5 1 n\n");
}

// A dump of 10,000 time records whose n-th read fails once, for each of its
// first 30 reads, and from a few of them on: the failed command says the
// failed read in one line and then that it failed, nothing about the
// records that could not be read and no "Illegal object" line.
TEST_F(ZemtraReadFaultTest, OneFailedReadOfALargeDumpIsOneLine)
{
  TheDir.LoadLargeProject("P5", 0, 10000);
  TheDir.Run("-cmd", "", FailingRead(0, "tramvok"));
  long opening = Counted();
  for (long call = opening + 1; call <= opening + 30; call++) {
    for (bool lasting : {false, true}) {
      if (lasting && call % 10 != 0)
        continue;
      std::string at = " at read " + std::to_string(call - opening) + " of the dump" + (lasting ? " and on" : "");
      ZemtraResult run = TheDir.Run("-cmd", "dump out.dmp\n", FailingRead(call, "tramvok", lasting));
      ExpectNoStop(run, at);
      std::string text = run.out + run.err;
      size_t start = text.find("tyk> ") + 5;
      std::string answer = text.substr(start, text.find("tyk> ", start) - start);
      if (answer.find("cannot be read") == std::string::npos)
        continue;
      EXPECT_EQ(1u, ZemtraCount(answer, "***")) << answer << at;
      EXPECT_EQ(3u, ZemtraCount(answer, "\n")) << answer << at;
      EXPECT_THAT(answer, HasSubstr("Command failed...")) << at;
    }
  }
}

// A dump file whose read the system fails is named with the system's
// reason, not taken for a damaged dump: /proc/self/mem opens as a regular
// file, and its first read fails with EIO, as a disk's error does.
TEST_F(ZemtraReadFaultTest, ADumpFileThatCannotBeReadIsNamedWithTheReason)
{
  ZemtraResult run = TheDir.Run("-cmd", "load /proc/self/mem\n");
  EXPECT_THAT(run.out, HasSubstr("Cannot read input file /proc/self/mem: Input/output error.\nCommand failed..."))
      << run.out;
  EXPECT_THAT(run.out, Not(HasSubstr("interprete"))) << run.out;
}
} // namespace
