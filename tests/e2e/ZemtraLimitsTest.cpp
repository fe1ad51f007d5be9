// The limits of the store and the rights of a load, through the real
// executable: a full project or list refuses one more item with a line that
// says why and leaves the database as it was; a load takes the password and
// web flag of an existing person only from an administrator, and with group
// access control on only an administrator loads at all.
#include "ZemtraRun.h"

#include <pwd.h>

#include <ctime>

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {
// The most links one table of a stored object holds (a 16-bit count).
const int TheMostLinks = 32767;

std::string Login()
{
  struct passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_name : "";
}

// The whole database as a dump, without its header lines.
std::string DumpBody(const ZemtraDataDir& aDir)
{
  ZemtraResult dumped = aDir.Run("-cmd", "dump state.dmp\n");
  EXPECT_EQ(0, dumped.exitStatus) << dumped.out << dumped.err;
  return ZemtraDumpBody(aDir.File("state.dmp"));
}

// YYMMDD of the day aDays after 2000-01-01.
std::string Day(int aDays)
{
  struct tm fields = {};
  fields.tm_year = 100;
  fields.tm_mday = 1 + aDays;
  time_t time = timegm(&fields);
  gmtime_r(&time, &fields);
  char text[8];
  strftime(text, sizeof text, "%y%m%d", &fields);
  return text;
}

std::string TimeRec(const std::string& aDay, const char* aType, const std::string& aUser)
{
  return "            %TykMdlTimeRec\n            {\n               TheDate = \"" + aDay + "\";\n"
         "               TheType = \"" + aType + "\";\n               TheHours = 10;\n"
         "               TheUser = \"" + aUser + "\";\n            }\n";
}

std::string Dump(const std::string& aPersons, const std::string& aProjects)
{
  return "%TramvokDump\n{\n   %Persons\n   {\n" + aPersons + "   }\n   %Projects\n   {\n" + aProjects +
         "   }\n}\n";
}

std::string Person(const std::string& aLogin, const std::string& aEntries)
{
  return "      %TykMdlPerson : \"" + aLogin + "\"\n      {\n" + aEntries + "      }\n";
}

std::string Project(const std::string& aId, const std::string& aRecords)
{
  return "      %TykMdlProject : \"" + aId + "\"\n      {\n         TheDescription = \"d\";\n"
         "         %TimRecs\n         {\n" + aRecords + "         }\n      }\n";
}

// aCount records of the login on P1, a normal and an overtime one a day.
std::string RecordsOfP1(int aCount, const std::string& aLogin)
{
  std::string records;
  for (int i = 0; i < aCount; i++)
    records += TimeRec(Day(i / 2), i % 2 == 0 ? "n" : "o", aLogin);
  // The login books on P1 as its resource.
  std::string project = Project("P1", records);
  project.insert(project.find("         %TimRecs"),
                 "         %Resources { %TykMdlResource { ResourceId = \"" + aLogin + "\"; } }\n");
  return Dump("", project);
}

} // namespace

// One project holds at most 32,767 time records: the next one is refused by
// rt and by load, with the reason, and the stored state stays whole.
TEST(ZemtraLimits, FullProjectRefusesMoreRecords)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("full.dmp")) << RecordsOfP1(TheMostLinks, Login());
  ZemtraResult filled = dir.Run("-cmd", "load full.dmp\n");
  ASSERT_EQ(0, filled.exitStatus) << filled.err;
  ASSERT_THAT(filled.out, HasSubstr("32767 time records loaded.\n   0 time records discarded.\n"));
  std::string before = DumpBody(dir);
  const std::string full = "Project P1 is full: it holds 32767 time records, the most one project can hold.";

  ZemtraResult more = dir.Run("-cmd", "rt 500101 P1 1 n\n");
  EXPECT_EQ(0, more.exitStatus) << more.err;
  EXPECT_THAT(ZemtraReasonOfFailure(more.out), EndsWith("> " + full)) << more.out;
  EXPECT_THAT(more.out, Not(HasSubstr("program stopped")));

  std::ofstream(dir.File("one.dmp")) << Dump("", Project("P1", TimeRec("500101", "n", Login())));
  ZemtraResult loaded = dir.Run("-cmd", "load one.dmp\n");
  EXPECT_EQ(0, loaded.exitStatus) << loaded.err;
  EXPECT_THAT(ZemtraReasonOfFailure(loaded.out), EndsWith(full)) << loaded.out;

  EXPECT_EQ(before, DumpBody(dir));

  // Other projects still take hours.
  ZemtraResult other = dir.Run("-cmd", "rp P2 second\nrt 500101 P2 1 n\n");
  EXPECT_THAT(other.out, Not(HasSubstr("Command failed"))) << other.out;

  // A dump of this size, interrupted at any moment, leaves no partial file.
  for (const char* after : {"0.1", "0.2", "0.3", "0.5"}) {
    std::string command = "cd '" + dir.Path() + "' && echo 'dump cut.dmp' | TYKDIR='" + dir.Path() +
                          "' timeout -s INT " + after + " '" ZEMTRA_BINARY "' -cmd > /dev/null 2>&1";
    EXPECT_NE(-1, system(command.c_str()));
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".partial")) << after;
  }
}

// Password and web flag of a person who exists are an administrator's (or
// the person's own) to load; a restore by an administrator keeps all.
TEST(ZemtraLimits, LoadTakesAccessOnlyWhereTheRulesAllow)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::string first = Dump(Person("victim", "         Passwd = \"hA7vOV08CcI3Y\";\n         CGIFlag = 1;\n"),
                           Project("P1", TimeRec("261214", "n", "victim")));
  std::ofstream(dir.File("first.dmp")) << first;
  ZemtraResult created = dir.Run("-cmd", "load first.dmp\n");
  ASSERT_EQ(0, created.exitStatus);
  EXPECT_THAT(created.out, Not(HasSubstr("Left alone"))) << "a person the load makes takes both";
  // The dump of the data files' owner shows the hashes it took.
  EXPECT_THAT(DumpBody(dir), HasSubstr("Passwd = \"hA7vOV08CcI3Y\";"));

  std::ofstream(dir.File("take.dmp")) << Dump(
      Person("victim", "         Passwd = \"hB7vOV08CcI3Y\";\n         CGIFlag = 0;\n") +
          Person(Login(), "         Passwd = \"owkiIkimnhT3s\";\n"),
      "");
  ZemtraResult taken = dir.Run("-cmd", "load take.dmp\n");
  EXPECT_EQ(0, taken.exitStatus);
  EXPECT_THAT(taken.out, HasSubstr("Left alone: victim as it was, its block refused: Only administrators may change"
                                   " the password or web access of victim.\n"));
  EXPECT_THAT(taken.out, HasSubstr("1 block refused: the load is not whole.\nCommand failed..."));

  // Access control on: only administrators load at all.
  ASSERT_TRUE(ZemtraChangeTimeDB(dir.Path(), [] { ZemtraSwitchAccessControl(true); }));
  std::string locked = DumpBody(dir);
  ZemtraResult refused = dir.Run("-cmd", "load take.dmp\n");
  EXPECT_EQ(0, refused.exitStatus);
  EXPECT_THAT(ZemtraReasonOfFailure(refused.out),
              EndsWith("> Only administrators load while group access control is on, and " + Login() + " is none."))
      << refused.out;
  EXPECT_EQ(locked, DumpBody(dir));

  dir.MakeAdministrator(Login());
  std::string kept = DumpBody(dir);
  EXPECT_THAT(kept, HasSubstr("Passwd = \"hA7vOV08CcI3Y\";"));
  EXPECT_THAT(kept, Not(HasSubstr("hB7vOV08CcI3Y")));
  EXPECT_THAT(kept, HasSubstr("Passwd = \"owkiIkimnhT3s\";")) << "the own password is the person's to set";
  ZemtraResult administered = dir.Run("-cmd", "load take.dmp\n");
  EXPECT_THAT(administered.out, Not(HasSubstr("Left alone")));
  EXPECT_THAT(administered.out, Not(HasSubstr("Command failed")));
  std::string replaced = DumpBody(dir);
  EXPECT_THAT(replaced, HasSubstr("Passwd = \"hB7vOV08CcI3Y\";"));

  // A whole restore by an administrator into a fresh directory keeps every
  // password and web flag.
  ZemtraDataDir fresh;
  fresh.PrepareAll();
  fresh.MakeAdministrator(Login());
  std::filesystem::copy_file(dir.File("state.dmp"), fresh.File("whole.dmp"));
  ZemtraResult restored = fresh.Run("-cmd", "load whole.dmp\n");
  EXPECT_THAT(restored.out, Not(HasSubstr("Left alone")));
  EXPECT_EQ(replaced, DumpBody(fresh));
}

namespace {
// A file system mounted for the test, unmounted at its end; Mounted() is
// false (and the test skips) where this machine does not let it mount.
class ZemtraMount : public ZemtraTempDir
{
public:
  explicit ZemtraMount(const std::string& aCommand)
  {
    std::string command = aCommand + " '" + Path() + "' 2>/dev/null";
    TheMounted = system(command.c_str()) == 0;
  }
  ~ZemtraMount()
  {
    if (TheMounted) {
      EXPECT_EQ(0, system(("umount '" + Path() + "'").c_str()));
    }
  }
  bool Mounted() const { return TheMounted; }

private:
  bool TheMounted = false;
};

// The command mode on the data of aDataDir: lists, a refused change and a
// dump into aOut, which must hold the state of the dump aBefore.
void ExpectReadingOnly(const std::string& aDataDir, const ZemtraDataDir& aOut, const std::string& aBefore)
{
  std::ofstream(aOut.File("ro.in")) << "lp\nlpt P1\nrt 261215 P1 1 n\ndump " + aOut.File("ro.dmp") + "\n";
  int status = ZemtraRunCommand(aOut.Path(), aDataDir, "-cmd", aOut.File("ro.in"), aOut.File("ro.out"),
                                aOut.File("ro.err"));
  std::string out = aOut.Read("ro.out");
  EXPECT_EQ(0, status) << out << aOut.Read("ro.err");
  EXPECT_THAT(out, HasSubstr("the time database is open for reading only.\n"));
  EXPECT_THAT(out, HasSubstr("P1\t- first\n"));
  EXPECT_THAT(out, HasSubstr("261214 n 7.5\n"));
  EXPECT_THAT(ZemtraReasonOfFailure(out), EndsWith("is opened read-only: cannot register time"));
  EXPECT_EQ(aBefore, ZemtraDumpBody(aOut.File("ro.dmp")));
}
} // namespace

// Reading and backing up work on a read-only mount and on a full disk,
// where no lock file can be made; changes are refused there.
TEST(ZemtraLimits, ReadOnlyAndFullFileSystemsStillReadAndDump)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, dir.Run("-cmd", "rp P1 first\nrt 261214 P1 7.5 n\n").exitStatus);
  std::string before = DumpBody(dir);

  ZemtraMount readOnly("mount --bind '" + dir.Path() + "'");
  if (!readOnly.Mounted())
    GTEST_SKIP() << "this machine does not let the test mount a file system";
  ASSERT_EQ(0, system(("mount -o remount,ro,bind '" + readOnly.Path() + "'").c_str()));
  ExpectReadingOnly(readOnly.Path(), dir, before);

  ZemtraMount full("mount -t tmpfs -o size=1M tmpfs");
  ASSERT_TRUE(full.Mounted());
  // The data directory's files as they are: a setup database compiled
  // whole leaves no log.
  for (const char* name : {"tramvok.db", "tramvok.bim", "zemtra_setup.db", "zemtra_setup.bim"})
    if (dir.Exists(name))
      std::filesystem::copy_file(dir.File(name), full.File(name));
  EXPECT_NE(-1, system(("dd if=/dev/zero of='" + full.File("fill") + "' bs=64k 2>/dev/null").c_str()));
  ExpectReadingOnly(full.Path(), dir, before);
}
