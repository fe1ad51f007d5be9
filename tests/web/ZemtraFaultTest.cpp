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

  // The variables that make the run's n-th file call fail (none for 0).
  std::string Failing(long aCall) const
  {
    return "LD_PRELOAD=" ZEMTRA_FAILING_IO " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_FAIL_BASE=tramvok "
           "ZEMTRA_FAIL_CALL=" +
           std::to_string(aCall) + " ZEMTRA_FAIL_COUNT=" + ZemtraQuote(TheDir.File("count.txt"));
  }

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

  ZemtraWebDir TheDir;
  std::string TheOld;
};

TEST_F(ZemtraFaultTest, AWebUpdateIsDoneOrAnsweredWithStatus500)
{
  std::string body = "cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13&p0=P1&0%3A0=7&0%3A1=3";
  FailEachCall([&](const std::string& aFailing) { ZemtraResult r = TheDir.Post(body, aFailing); return r.out + r.err; },
               [](const std::string& aOut) { return aOut.find("Week data added successfully...") != std::string::npos; },
               "Status: 500");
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
} // namespace
