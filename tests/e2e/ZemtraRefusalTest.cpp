// Every way a command of the command mode is refused, through the real
// executable: the line before "Command failed..." says why, and the
// refusal changes nothing in the time database.
#include "ZemtraRun.h"

#include <pwd.h>
#include <sys/stat.h>

using ::testing::EndsWith;

namespace {
// The dump of the data without its header lines.
std::string DumpBody(const ZemtraDataDir& aDir, const std::string& aName)
{
  EXPECT_EQ(0, aDir.Run("-cmd", "dump " + aName + "\n").exitStatus);
  return ZemtraDumpBody(aDir.File(aName));
}

// A data directory with project P1; the login of the test.
std::string WithProjectP1(ZemtraDataDir& aDir)
{
  aDir.PrepareAll();
  EXPECT_EQ(0, aDir.Run("-cmd", "rp P1 first\n").exitStatus);
  struct passwd* entry = getpwuid(getuid());
  return entry != nullptr ? entry->pw_name : "";
}
} // namespace

TEST(ZemtraRefusal, EveryRefusedCommandSaysWhyAndChangesNothing)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, dir.Run("-cmd", "rp P1 first\nrt 261214 P1 7.5 n\nrt 261215 P1 1 o\n").exitStatus);
  std::ofstream(dir.File("other.dmp")) << "// not a dump\n%OtherDump\n{\n}\n";
  ASSERT_EQ(0, mkfifo(dir.File("fifo.dmp").c_str(), 0600));
  std::string before = DumpBody(dir, "before.dmp");

  const struct {
    const char* input;
    std::string reason;
  } cases[] = {
    {"rp P1 again\n", "Project P1 exists already."},
    {"rp \"\" nameless\n", "No project name given."},
    {"rp\n", "No project name given."},
    {"rt 261214 NONE 1 n\n", "Project NONE not found."},
    {"rt 261314 P1 1 n\n", "Illegal date."},
    {"rt 26121 P1 1 n\n", "Illegal date."},
    {"rt 2612140 P1 1 n\n", "Illegal date."},
    {"rt 261214080000 P1 1 n\n", "Illegal date."},
    {"rt 261214 P1 25 n\n", "Illegal hours: 25"},
    {"rt 261214 P1 8h n\n", "Illegal hours: 8h"},
    {"rt 261214 P1 8 n\n", "Normal time on P1 for 261214 is registered already."},
    {"rt 261214 P1 8 p\n", "Normal time on P1 for 261214 is registered already."},
    {"rt 261215 P1 2 o\n", "Overtime on P1 for 261215 is registered already."},
    {"lpt NONE\n", "Project NONE not found."},
    {"lwt 26-5\n", "26-5 names no week Zemtra keeps: a week is written as year and week (99-12), a week of that year, "
                    "from 70-02 to 69-52."},
    {"load missing.dmp\n", "Cannot open input file missing.dmp (missing.dmp: No such file or directory)."},
    {"load other.dmp\n", "Cannot interprete input-file..."},
    {"dump nodir/x.dmp\n", "Cannot open output file nodir/x.dmp. No such file or directory."},
    {"dump fifo.dmp\n", "> " + dir.File("fifo.dmp") + " is a FIFO that nobody reads: not written."},
    {"dump a b.dmp\n", "Too many words for dump: b.dmp. A name with blanks goes in quotes (\"my file.dmp\")."},
    {"rt 261216 P1 1 n extra\n", "Too many words for rt: extra. A name with blanks goes in quotes (\"my file.dmp\")."},
    {"rp P2 second project\n", "Too many words for rp: project. A name with blanks goes in quotes (\"my file.dmp\")."},
    {"lp all\n", "Too many words for lp: all. A name with blanks goes in quotes (\"my file.dmp\")."},
    {"load other.dmp x y\n", "Too many words for load: x y. A name with blanks goes in quotes (\"my file.dmp\")."},
  };
  for (const auto& c : cases) {
    ZemtraResult result = dir.Run("-cmd", c.input);
    EXPECT_EQ(0, result.exitStatus) << c.input;
    EXPECT_THAT(ZemtraReasonOfFailure(result.out), EndsWith(c.reason)) << c.input << result.out;
    EXPECT_EQ(1u, ZemtraCount(result.out, "Command failed")) << c.input << result.out;
  }
  EXPECT_EQ(before, DumpBody(dir, "after.dmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("a"))) << "a refused dump writes nothing";
}

// An answer to a prompt that the stored charset cannot hold ends the
// command: the project is not made.
TEST(ZemtraRefusal, ARefusedAnswerEndsTheCommandWithNothingMade)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::string before = DumpBody(dir, "before.dmp");
  ZemtraResult result = ZemtraInLocale("C.UTF-8", [&] { return dir.Run("-cmd", "rp P9\n\xE2\x82\xAC 10\n"); });
  EXPECT_THAT(result.out, ::testing::HasSubstr("Text refused: "));
  EXPECT_THAT(result.out, ::testing::HasSubstr("Command failed")) << result.out;
  EXPECT_EQ(before, DumpBody(dir, "after.dmp"));
}

// A project and its resources change by one rule in every front end: a
// load's resource block whose rate is no whole number is left alone with
// the reason, as the resource editor refuses the rate; once access control
// is on, a login that is no administrator registers no project and loads
// nothing. Nothing changes.
TEST(ZemtraRefusal, AProjectsChangeIsRefusedByItsRule)
{
  ZemtraDataDir dir;
  const std::string login = WithProjectP1(dir);
  std::ofstream(dir.File("rates.dmp"))
      << "%TramvokDump\n{\n %Projects\n {\n  %TykMdlProject : \"P1\"\n  {\n   %Resources\n   {\n"
         "    %TykMdlResource\n    {\n     ResourceId = \"" << login << "\";\n     NormalRate = 140.5;\n"
         "     OvertimeRate = 75;\n     ClosedFlag = 1;\n    }\n   }\n  }\n }\n}\n";
  std::string before = DumpBody(dir, "before.dmp");
  ZemtraResult loaded = dir.Run("-cmd", "load rates.dmp\n");
  EXPECT_THAT(loaded.out, ::testing::HasSubstr("\nLeft alone: resource " + login +
                                               " on project P1 as it was, its block refused: NormalRate is not a whole "
                                               "number.\n"));
  EXPECT_EQ(before, DumpBody(dir, "loaded.dmp"));

  ASSERT_TRUE(ZemtraChangeTimeDB(dir.Path(), [] { ZemtraSwitchAccessControl(true); }));
  before = DumpBody(dir, "locked.dmp");
  const struct {
    const char* input;
    const char* work;
  } cases[] = {{"rp P2 second\n", "register projects"}, {"load rates.dmp\n", "load"}};
  for (const auto& c : cases) {
    ZemtraResult result = dir.Run("-cmd", c.input);
    EXPECT_THAT(ZemtraReasonOfFailure(result.out),
                EndsWith(std::string("Only administrators ") + c.work +
                         " while group access control is on, and " + login + " is none."))
        << result.out;
  }
  EXPECT_EQ(before, DumpBody(dir, "after.dmp"));
}

// A time record's values are refused by the record's own rule in a load as
// anywhere a record is made: each refused record is named with the reason
// and counted, the others load.
TEST(ZemtraRefusal, ALoadedTimeRecordKeepsTheRecordsRule)
{
  ZemtraDataDir dir;
  const std::string login = WithProjectP1(dir);
  auto record = [&](const char* aDay, const char* aType, const char* aHours, const std::string& aUser) {
    return std::string("    %TykMdlTimeRec\n    {\n     TheDate = \"") + aDay + "\";\n     TheType = \"" + aType +
           "\";\n     TheHours = " + aHours + ";\n     TheComment = \"a\\tb\";\n     TheUser = \"" + aUser +
           "\";\n    }\n";
  };
  std::ofstream(dir.File("records.dmp"))
      << "%TramvokDump\n{\n %Projects\n {\n  %TykMdlProject : \"P1\"\n  {\n   %TimRecs\n   {\n"
      << record("261214", "n", "75", login) << record("261215", "x", "10", login)
      << record("261216", "n", "241", login) << record("261217", "o", "10", "nobody") << "   }\n  }\n }\n}\n";
  ZemtraResult loaded = dir.Run("-cmd", "load records.dmp\n");
  for (const char* reason : {"2 of project P1: its type is none of n, o and p.",
                             "3 of project P1: 241 tenths of an hour are more than a day.",
                             "4 of project P1: no person nobody."})
    EXPECT_THAT(loaded.out, ::testing::HasSubstr(std::string("Invalid TimeRec ") + reason)) << loaded.out;
  EXPECT_THAT(loaded.out, ::testing::HasSubstr("   1 time records loaded.\n   3 time records discarded.\n"));
  EXPECT_THAT(DumpBody(dir, "after.dmp"), ::testing::HasSubstr("TheComment = \"a\\tb\";"));
}
