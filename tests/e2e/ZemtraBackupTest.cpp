// Backups through the real executable: a dump holds everything a person
// entered (day notes, defined weeks, settings, access control), a restore
// by an administrator into a fresh directory dumps the same again and
// refuses a staff login as the original did, and a load follows the person
// editor's rules for passwords and web access.
#include "ZemtraInstallation.h"

#include "OrkDate.h"
#include "TykMdlWeek.h"

#include <pwd.h>

#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
// The staff member of these tests: a login of every Debian system
// ("daemon"), so that the program can name it, and no administrator.
const char* const TheStaffUid = "1";

std::string Login()
{
  struct passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_name : "";
}

std::string Person(const std::string& aLogin, const std::string& aEntries)
{
  return "      %TykMdlPerson : \"" + aLogin + "\"\n      {\n" + aEntries + "      }\n";
}

std::string Dump(const std::string& aPersons, const std::string& aRest = "")
{
  return "%TramvokDump\n{\n   %Persons\n   {\n" + aPersons + "   }\n" + aRest + "}\n";
}

// The dump without its line that says when it was written.
std::string WithoutDateLine(const std::string& aText)
{
  std::string kept;
  std::istringstream lines(aText);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("// Date ", 0) != 0)
      kept += line + "\n";
  return kept;
}

// The block of one person in a dump, "" when there is none.
std::string PersonBlock(const std::string& aDump, const std::string& aLogin)
{
  size_t start = aDump.find("%TykMdlPerson : \"" + aLogin + "\"");
  if (start == std::string::npos)
    return "";
  return aDump.substr(start, aDump.find('}', start) - start + 1);
}

ZemtraResult Commands(const ZemtraDataDir& aDir, const std::string& aInput)
{
  ZemtraResult result = aDir.Run("-cmd", aInput);
  EXPECT_EQ(0, result.exitStatus) << result.out << result.err;
  return result;
}

// A staff login's load of a file: what it printed. The data directory
// becomes the staff login's, as an installation's is its service login's.
std::string StaffLoad(const ZemtraDataDir& aDir, const std::string& aFile)
{
  EXPECT_EQ(0, system(("chown -R " + std::string(TheStaffUid) + " '" + aDir.Path() + "'").c_str()));
  std::ofstream(aDir.File("staff.in")) << "load " << aFile << "\n";
  std::string command = "cd '" + aDir.Path() + "' && TYKDIR='" + aDir.Path() + "' setpriv --reuid " +
                        TheStaffUid + " --regid " + TheStaffUid + " --clear-groups '" ZEMTRA_BINARY
                        "' -cmd < staff.in > staff.out 2>&1";
  EXPECT_NE(-1, system(command.c_str()));
  return aDir.Read("staff.out");
}

const std::string TheCarolHash = "$6$4c4DDuWh3Csp/eIF$avSiDowvhI7v0L0isxUrXTaHr.MhROtnLdlI.ZTykvYdBKHJc6A78PZ3MnicEFxMf"
                                 "9emUiXreuyId406/TQKd.";

// The state of an installation in use: persons with and without a
// password, hours, a closed project, day notes, a week defined without
// hours, access control on and a time-off project.
std::string Seed()
{
  return Dump(Person("carol", "         FirstName = \"Carol\";\n         Passwd = \"" + TheCarolHash +
                                  "\";\n         CGIFlag = 1;\n") +
                  Person("dave", "         Surname = \"D\xE9" "sir\xE9\";\n"),
              "   %Projects\n   {\n      %TykMdlProject : \"P1\"\n      {\n         TheDescription = \"Work\";\n"
              "         %TimRecs\n         {\n            %TykMdlTimeRec\n            {\n"
              "               TheDate = \"261214\";\n               TheType = \"n\";\n"
              "               TheHours = 75;\n               TheUser = \"carol\";\n            }\n"
              "         }\n      }\n"
              "      %TykMdlProject : \"FERIE\"\n      {\n         TheDescription = \"Time off\";\n"
              "         TheClosedFlag = 1;\n      }\n   }\n"
              "   %Annotations : \"carol\"\n   {\n      %TykMdlAnnotation : \"261215\"\n      {\n"
              "         Remark = \"Met the \\\"customer\\\"\";\n      }\n   }\n"
              "   %Weeks : \"dave\"\n   {\n      %TykMdlWeek : \"26-52\"\n      {\n"
              "         %TykMdlWeekProject : \"P1\"\n         {\n         }\n      }\n"
              "      %TykMdlWeek : \"27-01\"\n      {\n      }\n   }\n"
              "   %Settings\n   {\n      AccessControl = 1;\n      TimeOffProject = \"FERIE\";\n   }\n");
}
} // namespace

// Dump, restore by an administrator into a fresh directory, dump again: the
// same file but for its date, and access control holds in both.
TEST(ZemtraBackup, ARestoreBringsBackEverythingAndRefusesStaffAsBefore)
{
  ZemtraDataDir original;
  original.PrepareAll();
  original.MakeAdministrator(Login());
  std::ofstream(original.File("seed.dmp")) << Seed();
  ZemtraResult seeded = Commands(original, "load seed.dmp\ndump first.dmp\n");
  ASSERT_THAT(seeded.out, Not(HasSubstr("Command failed"))) << seeded.out;
  std::string first = original.Read("first.dmp");
  for (const char* held : {"Remark = \"Met the \\\"customer\\\"\";", "TheClosedFlag = 1;", "%TykMdlWeek : \"27-01\"",
                           "%TykMdlWeekProject : \"P1\"", "AccessControl = 1;", "TimeOffProject = \"FERIE\";",
                           "CGIFlag = 1;"})
    EXPECT_THAT(first, HasSubstr(held));

  ZemtraDataDir restored;
  restored.PrepareAll();
  restored.MakeAdministrator(Login());
  std::filesystem::copy_file(original.File("first.dmp"), restored.File("backup.dmp"));
  ZemtraResult loaded = Commands(restored, "load backup.dmp\ndump second.dmp\n");
  EXPECT_THAT(loaded.out, Not(HasSubstr("Refused")));
  EXPECT_THAT(loaded.out, Not(HasSubstr("Command failed"))) << loaded.out;
  EXPECT_EQ(WithoutDateLine(first), WithoutDateLine(restored.Read("second.dmp")));

  const std::string refusal = "Only administrators load while group access control is on";
  EXPECT_THAT(StaffLoad(original, "first.dmp"), HasSubstr(refusal));
  EXPECT_THAT(StaffLoad(restored, "backup.dmp"), HasSubstr(refusal));
}

// A load turns access control on when the owner of the data files could
// anyway: a run that is not set-user-id (here no administrator) does, and
// a staff login then loads nothing. A set-user-id staff login's load of a
// shared installation whose access control is off leaves it off, and says
// so; the rest loads.
TEST(ZemtraBackup, OnlyTheDataOwnersOrAnAdministratorsLoadTurnsAccessControlOn)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("seed.dmp")) << Seed();
  ZemtraResult loaded = Commands(dir, "load seed.dmp\ndump after.dmp\n");
  EXPECT_THAT(loaded.out, Not(HasSubstr("Access control stays off")));
  std::string after = dir.Read("after.dmp");
  EXPECT_THAT(after, HasSubstr("AccessControl = 1;"));
  EXPECT_THAT(after, HasSubstr("TimeOffProject = \"FERIE\";"));
  EXPECT_THAT(StaffLoad(dir, "after.dmp"), HasSubstr("Only administrators load while group access control is on"));

  ZemtraInstallation installation;
  if (!installation.Make()) {
    EXPECT_EQ("", installation.TheFailure);
    std::cout << "The set-user-id staff load not tried: " << installation.TheSkipReason << "\n";
    return;
  }
  ASSERT_TRUE(ZemtraChangeTimeDB(installation.Data(), [] { ZemtraSwitchAccessControl(false); }));
  ASSERT_EQ(0, ZemtraShell("chown -R " + installation.TheAccount + ": " + ZemtraQuoted(installation.Data())));
  const std::string& staff = installation.TheStaff;
  std::string dump = installation.Home(staff) + "/seed.dmp";
  std::ofstream(dump) << Dump("", "   %Settings\n   {\n      AccessControl = 1;\n   }\n");
  ASSERT_EQ(0, chown(dump.c_str(), getpwnam(staff.c_str())->pw_uid, 0));
  ZemtraResult staffLoad = installation.Commands(staff, "load seed.dmp\n");
  EXPECT_THAT(staffLoad.out, HasSubstr("Access control stays off: only a load by an administrator or by the "
                                       "installation's account turns it on.\n"))
      << staffLoad.out << staffLoad.err;
  ZemtraResult check = installation.Commands(installation.TheAdmin, "dump check.dmp\n");
  EXPECT_THAT(ZemtraReadFile(installation.Home(installation.TheAdmin) + "/check.dmp"), Not(HasSubstr("AccessControl")))
      << check.out << check.err;
}

// The person editor's rules in a load, one person block each: the line the
// load prints and the block the next dump holds.
TEST(ZemtraBackup, LoadFollowsThePersonEditorsRules)
{
  struct Case {
    std::string login;
    std::string entries;
    std::string line;
    std::string stored;
  };
  const std::string needs = " needs a password before web access can be given.\n";
  const std::string noHash = " is no password hash this program can check.\n";
  const std::string hash = "         Passwd = \"" + TheCarolHash + "\";\n";
  const std::string loginRule = " refused: a login is 1 to 32 letters, digits, \".\", \"_\" and \"-\", not beginning "
                                "with \"-\", and neither \".\" nor \"..\".\n";
  const Case cases[] = {
      // A person the load would make takes its block whole or is not made.
      {"flagonly", "         CGIFlag = 1;\n", "Not loaded: flagonly, its block refused: CGIFlag: flagonly" + needs,
       ""},
      {"emptied", "         Passwd = \"\";\n         CGIFlag = 1;\n",
       "Left alone: emptied as it was, its block refused: CGIFlag: emptied" + needs,
       "%TykMdlPerson : \"emptied\"\n      {\n" + hash + "         CGIFlag = 1;\n      }"},
      {"plain", "         Passwd = \"plaintext\";\n         CGIFlag = 1;\n",
       "Not loaded: plain, its block refused: Passwd" + noHash, ""},
      {"hashed", hash + "         CGIFlag = 1;\n", "Create person: hashed\n",
       "%TykMdlPerson : \"hashed\"\n      {\n" + hash + "         CGIFlag = 1;\n      }"},
      {Login(), "         Surname = \"Admin\";\n", "Update person: " + Login() + "\n",
       "%TykMdlPerson : \"" + Login() + "\"\n      {\n         FirstName = \"" + Login() +
           "\";\n         Surname = \"Admin\";\n      }"},      // A login names files and is one the system could have: nothing is made.
      {"bad login", "         Surname = \"Bad\";\n", "Not loaded: Login \"bad login\"" + loginRule, ""},
      {"login!", "", "Not loaded: Login \"login!\"" + loginRule, ""},
      {"x/../y", "", "Not loaded: Login \"x/../y\"" + loginRule, ""},
  };
  ZemtraDataDir dir;
  dir.PrepareAll();
  dir.MakeAdministrator(Login());
  // "emptied" has a password and web access before.
  std::ofstream(dir.File("before.dmp")) << Dump(Person("emptied", hash + "         CGIFlag = 1;\n"));
  Commands(dir, "load before.dmp\n");
  std::string persons;
  for (const Case& c : cases)
    persons += Person(c.login, c.entries);
  std::ofstream(dir.File("rules.dmp")) << Dump(persons);
  ZemtraResult loaded = Commands(dir, "load rules.dmp\ndump after.dmp\n");
  std::string after = dir.Read("after.dmp");
  for (const Case& c : cases) {
    EXPECT_THAT(loaded.out, HasSubstr(c.line)) << c.login;
    EXPECT_EQ(c.stored, PersonBlock(after, c.login)) << c.login;
  }
}

// A person block changes only what it names, by an administrator's load
// and by a staff login's; a block with an entry the loading login may not
// set leaves the person as it was, and its line says so.
TEST(ZemtraBackup, APersonBlockChangesOnlyWhatItNames)
{
  const std::string whole = "         FirstName = \"Bob\";\n         Surname = \"Builder\";\n"
                            "         Directory = \"/srv/bob\";\n         EmployeeNumber = 7;\n"
                            "         EmailAddress = \"bob@example.org\";\n         PhoneWork = \"123\";\n"
                            "         PhonePriv = \"456\";\n";
  const std::string hash = "         Passwd = \"" + TheCarolHash + "\";\n";
  auto with = [&](const std::string& aFrom, const std::string& aTo) {
    std::string text = whole;
    return text.replace(text.find(aFrom), aFrom.size(), aTo);
  };
  struct Case {
    const char* what;
    bool staff;
    std::string entries;
    std::string line;
    std::string stored;
  };
  const Case cases[] = {
      {"web access given", false, hash + "         CGIFlag = 1;\n", "Update person: bob\n",
       whole + hash + "         CGIFlag = 1;\n"},
      {"a directory only", false, "         Directory = \"/srv/new\";\n", "Update person: bob\n",
       with("/srv/bob", "/srv/new")},
      {"a surname by staff", true, "         Surname = \"Baker\";\n", "Update person: bob\n",
       with("Builder", "Baker")},
      {"a password by staff", true, "         Surname = \"Baker\";\n" + hash,
       "Left alone: bob as it was, its block refused: Only administrators may change the password or web access "
       "of bob.\n",
       whole},
      {"web access by staff", true, "         CGIFlag = 1;\n",
       "Left alone: bob as it was, its block refused: Only administrators may change the password or web access "
       "of bob.\n",
       whole},
  };
  // Every case starts from a copy of one directory: bob whole, the test's
  // login an administrator.
  ZemtraDataDir start;
  start.PrepareAll();
  start.MakeAdministrator(Login());
  std::ofstream(start.File("whole.dmp")) << Dump(Person("bob", whole));
  Commands(start, "load whole.dmp\n");
  for (const Case& c : cases) {
    ZemtraDataDir dir;
    ZemtraDataDir::CopyData(start.Path(), dir.Path());
    std::ofstream(dir.File("part.dmp")) << Dump(Person("bob", c.entries));
    std::string out = c.staff ? StaffLoad(dir, "part.dmp") : Commands(dir, "load part.dmp\n").out;
    EXPECT_THAT(out, HasSubstr(c.line)) << c.what;
    // A refused block leaves the load not whole, and the command says so.
    EXPECT_EQ(c.line.find("Left alone") != std::string::npos, out.find("Command failed") != std::string::npos)
        << c.what << out;
    Commands(dir, "dump after.dmp\n");
    EXPECT_EQ("%TykMdlPerson : \"bob\"\n      {\n" + c.stored + "      }", PersonBlock(dir.Read("after.dmp"), "bob"))
        << c.what;
  }
}

// The resource `rp` made for the project's creator takes the rates and the
// closed flag of its block in a load; a second block of the same resource in
// that load is skipped with its line, and the load is not whole.
TEST(ZemtraBackup, ALoadedResourceReachesTheResourceRpMade)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  auto resource = [](const std::string& aRates) {
    return "            %TykMdlResource\n            {\n               ResourceId = \"" + Login() + "\";\n" + aRates +
           "            }\n";
  };
  std::ofstream(dir.File("rates.dmp"))
      << Dump("", "   %Projects\n   {\n      %TykMdlProject : \"P9\"\n      {\n         %Resources\n         {\n" +
                      resource("               NormalRate = 50;\n               OvertimeRate = 75;\n"
                               "               ClosedFlag = 1;\n") +
                      resource("               NormalRate = 10;\n") + "         }\n      }\n   }\n");
  ZemtraResult loaded = Commands(dir, "rp P9 x\nload rates.dmp\ndump after.dmp\n");
  EXPECT_THAT(loaded.out, HasSubstr("***WARNING: Skipped resource: " + Login() + "\n"));
  EXPECT_THAT(loaded.out, HasSubstr("1 block refused: the load is not whole.\nCommand failed...")) << loaded.out;
  std::string after = dir.Read("after.dmp");
  EXPECT_THAT(after, HasSubstr("ResourceId = \"" + Login() +
                               "\";\n               NormalRate = 50;\n               OvertimeRate = 75;\n"
                               "               ClosedFlag = 1;\n"))
      << after;
}

namespace {
// The shell lines of the page's first "sh" block after the heading.
std::string ShellBlock(const std::string& aPage, const std::string& aHeading)
{
  size_t start = aPage.find("```sh\n", aPage.find(aHeading));
  if (start == std::string::npos)
    return "";
  start += 6;
  return aPage.substr(start, aPage.find("```", start) - start);
}
} // namespace

// The restore steps of docs/backups.md, run as they stand on an installation
// in use: the restored directory dumps the same and refuses staff as before.
namespace {
std::string DocumentedSteps()
{
  return ShellBlock(ZemtraReadFile(ZEMTRA_SOURCE_DIR "/docs/backups.md"), "## Restoring a data directory");
}

// Runs the script with bash as a reader would, in a UTF-8 locale, with the
// variables set, as the login aAs plays (a setpriv command, or nothing for
// the tests' own); its exit status.
int RunAsWritten(const std::string& aSafe, const std::string& aScript, const std::string& aVariables,
                 const std::string& aAs = "")
{
  std::ofstream(aSafe + "/steps.sh") << aScript;
  std::string command = "cd '" + aSafe + "' && " + aAs + " env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + aVariables +
                        " bash steps.sh > steps.out 2>&1";
  int status = system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The steps run by the program's owner on the installation in old; the
// exit status.
int RestoreAsWritten(const ZemtraDataDir& aOld, const ZemtraTempDir& aSafe, const ZemtraDataDir& aFresh)
{
  return RunAsWritten(aSafe.Path(), DocumentedSteps(),
                      "ZEMTRA='" ZEMTRA_BINARY "' OLD='" + aOld.Path() + "' SAFE='" + aSafe.Path() + "' NEW='" +
                          aFresh.Path() + "'");
}
} // namespace

TEST(ZemtraBackup, TheDocumentedRestoreSteps)
{
  ASSERT_THAT(DocumentedSteps(), HasSubstr("load"));
  ZemtraDataDir old;
  old.PrepareAll();
  old.MakeAdministrator(Login());
  std::ofstream(old.File("seed.dmp")) << Seed();
  Commands(old, "load seed.dmp\n");
  ZemtraTempDir safe;
  ZemtraDataDir fresh;
  struct stat before;
  ASSERT_EQ(0, stat(old.File("tramvok.db").c_str(), &before));
  EXPECT_EQ(0, RestoreAsWritten(old, safe, fresh)) << safe.Read("steps.out");
  // In service: the restored files in the old directory's place.
  struct stat after;
  ASSERT_EQ(0, stat(old.File("tramvok.db").c_str(), &after));
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_FALSE(std::filesystem::exists(fresh.Path()));
  EXPECT_TRUE(safe.Exists("previous/tramvok.db"));
  ASSERT_EQ(0, Commands(old, "dump after.dmp\n").exitStatus);
  EXPECT_THAT(old.Read("after.dmp"), HasSubstr("AccessControl = 1;"));
  EXPECT_THAT(old.Read("after.dmp"), HasSubstr("D\xE9sir\xE9"));
  EXPECT_THAT(StaffLoad(old, "after.dmp"), HasSubstr("Only administrators load while group access control is on"));
}

// Weeks made 26-01 then 26-02, with a day note in 26-02: the documented
// restore puts them back in that order, and its check passes.
TEST(ZemtraBackup, TheDocumentedRestoreKeepsTheOrderOfTheWeeks)
{
  ZemtraDataDir old;
  old.PrepareAll();
  std::ofstream(old.File("person.dmp")) << Dump(Person(Login(), ""));
  Commands(old, "load person.dmp\n");
  ASSERT_TRUE(ZemtraChangeTimeDB(old.Path(), [] {
    TykSetCurrentUser(Login().c_str());
    TykMdlWeekOrkHandle week;
    OrkDate day;
    for (const char* date : {"260101", "260107"})
      EXPECT_TRUE(day.SetDay(date) && TykMdlWeek::FindWeek(day, week, true)) << date;
    EXPECT_TRUE(week->SetDayComment(day.WeekDay(), "Planned").IsOk());
  }));
  ZemtraTempDir safe;
  ZemtraDataDir fresh;
  EXPECT_EQ(0, RestoreAsWritten(old, safe, fresh)) << safe.Read("steps.out");
  ASSERT_EQ(0, Commands(old, "dump after.dmp\n").exitStatus);
  std::string after = old.Read("after.dmp");
  EXPECT_NE(std::string::npos, after.find("%TykMdlWeek : \"26-01\"")) << after;
  EXPECT_LT(after.find("%TykMdlWeek : \"26-01\""), after.find("%TykMdlWeek : \"26-02\"")) << after;
}

// Through the real program: a refused block makes nothing, says what
// happened and fails the load; blanks around a project id are taken off
// with a line.
TEST(ZemtraBackup, ALoadMakesNothingForARefusedBlock)
{
  const std::string person = Person(Login(), "");
  const struct {
    std::string rest;
    std::string line;
    std::string absent;
  } cases[] = {
      {"   %Projects\n   {\n      %TykMdlProject : \"P7\"\n      {\n         TheClosedFlag = 1;\n"
       "         TheCustNumber = 7.5;\n         %TimRecs\n         {\n            %TykMdlTimeRec\n            {\n"
       "               TheDate = \"260105\";\n               TheType = \"n\";\n               TheHours = 75;\n"
       "               TheUser = \"" + Login() + "\";\n            }\n         }\n      }\n   }\n",
       "Not loaded: project P7, its block refused: TheCustNumber is not a whole number.\n", "P7"},
      {"   %Annotations : \"" + Login() + "\"\n   {\n      %TykMdlAnnotation : \"260107\"\n      {\n"
       "         Remark = \"x\x01y\";\n      }\n   }\n",
       "Skipped: the day note of 260107: ", "%Weeks"},
      {"   %Printers\n   {\n      %WexMdlPrinter : \"" + Login() + "\"\n      {\n         PrintCmd = \"lp\";\n"
       "         DocOrient = \"up\";\n      }\n   }\n",
       "Not loaded: the printer of " + Login() + ", its block refused: DocOrient is not a whole number.\n", "%Printers"},
  };
  for (const auto& c : cases) {
    ZemtraDataDir dir;
    dir.PrepareAll();
    std::ofstream(dir.File("refused.dmp")) << Dump(person, c.rest);
    ZemtraResult loaded = Commands(dir, "load refused.dmp\ndump after.dmp\n");
    EXPECT_THAT(loaded.out, HasSubstr(c.line)) << loaded.out;
    EXPECT_THAT(loaded.out, HasSubstr("1 block refused: the load is not whole.\nCommand failed...")) << loaded.out;
    EXPECT_THAT(loaded.out, Not(HasSubstr("Left alone"))) << loaded.out;
    EXPECT_THAT(dir.Read("after.dmp"), Not(HasSubstr(c.absent))) << c.line;
  }
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("ids.dmp")) << Dump(person, "   %Projects\n   {\n      %TykMdlProject : \"P1 \"\n"
                                                     "      {\n         %Resources\n         {\n"
                                                     "            %TykMdlResource\n            {\n"
                                                     "               ResourceId = \"" +
                                                         Login() + "\";\n            }\n         }\n      }\n   }\n");
  ZemtraResult loaded = Commands(dir, "load ids.dmp\nrt 260105 \"P1 \" 2 n\nrp \" P1\" again\ndump after.dmp\n");
  EXPECT_THAT(loaded.out, HasSubstr("Taken as P1: the id \"P1 \" without the blanks around it.\nCreate project: P1\n"))
      << loaded.out;
  EXPECT_THAT(loaded.out, HasSubstr("Project P1 exists already.")) << loaded.out;
  std::string after = dir.Read("after.dmp");
  EXPECT_THAT(after, HasSubstr("%TykMdlProject : \"P1\"\n")) << after;
  EXPECT_THAT(after, HasSubstr("TheHours = 20;")) << after;
  EXPECT_THAT(after, Not(HasSubstr("\"P1 \""))) << after;
}

namespace {
// erin's web password "webpass1" as its hash.
const std::string TheErinHash = "$6$Zx9backupSalt01$uUSJLeAPGfOrPEPxwOvywYWY6mcd6zmN89h/UbkQDR8SOtZA8s84BY1tD3EtcDWUFmPn"
                                "WI0nvVnxGKx7qLQvV0";

// A web user and a person with an ISO-8859-1 letter.
std::string WebSeed()
{
  return Dump(Person("erin", "         Passwd = \"" + TheErinHash + "\";\n         CGIFlag = 1;\n") +
                  Person("dave", "         Surname = \"D\xE9sir\xE9\";\n"),
              "");
}

// What the documented steps did: their exit status and what they said, and
// the titles of erin's web login in the restored directory with her
// password and with another.
struct Restored {
  int status = -1;
  std::string said, right, wrong;
  // Why the steps could not be tried here, if so.
  std::string skipped;
};

Restored LoginsAfter(int aStatus, const std::string& aSaid, const std::string& aFresh)
{
  return {aStatus, aSaid, ZemtraWebLoginTitle(aFresh, "erin", "webpass1"), ZemtraWebLoginTitle(aFresh, "erin", "webpass2"),
          ""};
}

// The owner of an ordinary installation, who is no administrator.
Restored OwnersRestore()
{
  ZemtraDataDir old;
  old.PrepareAll();
  std::ofstream(old.File("seed.dmp")) << WebSeed();
  Commands(old, "load seed.dmp\n");
  EXPECT_EQ("Zemtra Main Menu", ZemtraWebLoginTitle(old, "erin", "webpass1"));
  ZemtraTempDir safe;
  ZemtraDataDir fresh;
  int status = RestoreAsWritten(old, safe, fresh);
  return LoginsAfter(status, safe.Read("steps.out"), old.Path());
}

// A shared installation's account, with the installed program (which
// takes TYKDIR from the account, whose files they are), from its own
// folder; an administrator loaded the persons. The installation and its
// account are gone afterwards.
Restored AccountsRestore()
{
  ZemtraInstallation installation;
  if (!installation.Make())
    return {-1, installation.TheFailure, "", "", installation.TheSkipReason};
  EXPECT_NE("", installation.Give(installation.TheAdmin, "seed.dmp", WebSeed()));
  ZemtraResult loaded = installation.Commands(installation.TheAdmin, "load seed.dmp\n");
  EXPECT_THAT(loaded.out, HasSubstr("Create person: erin")) << loaded.out << loaded.err;
  struct passwd* account = getpwnam(installation.TheAccount.c_str());
  std::string safe = installation.Home(installation.TheAccount);
  EXPECT_TRUE(installation.MakeHome(installation.TheAccount));
  std::string as = "setpriv --reuid " + std::to_string(account->pw_uid) + " --regid " +
                   std::to_string(account->pw_gid) + " --clear-groups";
  int status = RunAsWritten(safe, DocumentedSteps(),
                            "ZEMTRA=" + ZemtraQuoted(installation.Program()) + " OLD=" +
                                ZemtraQuoted(installation.Data()) + " SAFE=" + ZemtraQuoted(safe) +
                                " NEW=" + ZemtraQuoted(safe + "/new"),
                            as);
  ZemtraExpectPrivateData(installation);
  return LoginsAfter(status, ZemtraReadFile(safe + "/steps.out"), installation.Data());
}
} // namespace

// The owner of an ordinary installation and a shared installation's
// account, neither an administrator, back up and restore as written: the
// check passes and every web login works in the restored directory. The
// installation has access control on, and the account's load, as the data
// files' owner's, turns it on again; the ordinary one has it off, and its
// restore leaves it off.
TEST(ZemtraBackup, TheOwnersBackupKeepsWebLogins)
{
  struct Case {
    const char* who;
    Restored (*restore)();
  } cases[] = {
      {"the owner of an ordinary installation", OwnersRestore},
      {"a shared installation's account", AccountsRestore},
  };
  for (const Case& c : cases) {
    Restored restored = c.restore();
    if (!restored.skipped.empty()) {
      std::cout << c.who << " not tried: " << restored.skipped << "\n";
      continue;
    }
    EXPECT_EQ(0, restored.status) << c.who << ": " << restored.said;
    EXPECT_THAT(restored.said, Not(HasSubstr("Access control stays off"))) << c.who;
    EXPECT_THAT(restored.said, Not(HasSubstr("left out"))) << c.who;
    EXPECT_EQ("Zemtra Main Menu", restored.right) << c.who;
    EXPECT_EQ("Login to Zemtra", restored.wrong) << c.who;
  }
}

namespace {
// The restore of a shared installation in docs/backups.md, and the way back.
std::string SharedSteps(const char* aBefore)
{
  return ShellBlock(ZemtraReadFile(ZEMTRA_SOURCE_DIR "/docs/backups.md"), aBefore);
}

// "secret12" in the traditional form.
const char* const TheSharedHash = "abhv/ZnAzL36k";

// An administrator and two staff logins, each a web user with "secret12"
// and a resource of P1; P3 is the administrator's alone.
std::string SharedSeed(const std::vector<std::string>& aLogins)
{
  std::string persons, resources;
  for (const std::string& login : aLogins) {
    persons += Person(login, "         Passwd = \"" + std::string(TheSharedHash) + "\";\n         CGIFlag = 1;\n");
    resources += "            %TykMdlResource { ResourceId = \"" + login + "\"; }\n";
  }
  return Dump(persons, "   %Projects\n   {\n      %TykMdlProject : \"P1\"\n      {\n         %Resources\n         {\n" +
                           resources + "         }\n      }\n      %TykMdlProject : \"P3\"\n      {\n"
                           "         %Resources { %TykMdlResource { ResourceId = \"" + aLogins[0] + "\"; } }\n"
                           "      }\n   }\n");
}

// The title of the page the web server's login gets for the login with the
// password, from the installed program.
std::string SharedWebTitle(const ZemtraInstallation& aInstallation, const std::string& aLogin,
                           const std::string& aPassword)
{
  std::string body = "cmd=MainMenu&User=" + aLogin + "&Passwd=" + aPassword;
  ZemtraResult page = aInstallation.Commands("www-data", body,
                                             "REQUEST_METHOD=POST CONTENT_TYPE=application/x-www-form-urlencoded "
                                             "CONTENT_LENGTH=" + std::to_string(body.size()) + " REMOTE_ADDR=127.0.0.1",
                                             "");
  size_t start = page.out.find("<TITLE>"), end = page.out.find("</TITLE>");
  return start == std::string::npos || end == std::string::npos ? page.out + page.err
                                                                 : page.out.substr(start + 7, end - start - 7);
}

// A shared installation in use by an administrator and two staff logins is
// restored as written, by its account or (aByRoot) by root: the data
// directory keeps its group, modes and web server's login, each login books
// on the restored data and is refused what it was refused before, every web
// password logs in; the way back brings the files replaced back.
void RestoreSharedInstallationAsWritten(bool aByRoot)
{
  ASSERT_THAT(SharedSteps("### Restoring a shared installation"), HasSubstr("load"));
  ASSERT_THAT(SharedSteps("To go back"), HasSubstr("previous"));
  if (getpwnam("www-data") == nullptr || getpwnam("bin") == nullptr)
    GTEST_SKIP() << "needs the accounts www-data and bin";
  ZemtraInstallation installation;
  if (!installation.Make()) {
    EXPECT_EQ("", installation.TheFailure);
    GTEST_SKIP() << installation.TheSkipReason;
  }
  const std::vector<std::string> logins = {installation.TheAdmin, installation.TheStaff, "bin"};
  ASSERT_TRUE(installation.MakeHome("bin") && installation.MakeHome("www-data"));
  ASSERT_NE("", installation.Give(logins[0], "seed.dmp", SharedSeed(logins)));
  ZemtraResult seeded = installation.Commands(logins[0], "load seed.dmp\n");
  ASSERT_THAT(seeded.out, HasSubstr("Create project: P1")) << seeded.out << seeded.err;
  for (size_t i = 0; i < logins.size(); i++) {
    ZemtraResult booked = installation.Commands(logins[i], "rt 261214 P1 " + std::to_string(4 + i) + " n\n");
    EXPECT_EQ("", ZemtraReasonOfFailure(booked.out)) << logins[i] << booked.out << booked.err;
  }
  struct passwd* account = getpwnam(installation.TheAccount.c_str());
  std::string as, safe = installation.ThePrefix + "/safe";
  if (!aByRoot) {
    as = "setpriv --reuid " + std::to_string(account->pw_uid) + " --regid " + std::to_string(account->pw_gid) +
         " --clear-groups";
    ASSERT_TRUE(installation.MakeHome(installation.TheAccount));
    safe = installation.Home(installation.TheAccount);
  } else
    ASSERT_EQ(0, mkdir(safe.c_str(), 0700));
  std::string variables = "ZEMTRA=" + ZemtraQuoted(installation.Program()) + " OLD=" +
                          ZemtraQuoted(installation.Data()) + " SAFE=" + ZemtraQuoted(safe);
  struct stat before;
  ASSERT_EQ(0, stat((installation.Data() + "/tramvok.db").c_str(), &before));
  int status = RunAsWritten(safe, SharedSteps("### Restoring a shared installation"), variables, as);
  ASSERT_EQ(0, status) << ZemtraReadFile(safe + "/steps.out");
  struct stat after;
  ASSERT_EQ(0, stat((installation.Data() + "/tramvok.db").c_str(), &after));
  EXPECT_NE(before.st_ino, after.st_ino) << "the time database was put in place";
  ZemtraExpectPrivateData(installation);
  EXPECT_EQ("www-data\n", ZemtraReadFile(installation.Data() + "/zemtra_web.login"));

  for (size_t i = 0; i < logins.size(); i++) {
    ZemtraResult week = installation.Commands(logins[i], "rt 261215 P1 1.5 n\nlwt 26-51\n");
    EXPECT_EQ("", ZemtraReasonOfFailure(week.out)) << logins[i] << week.out << week.err;
    EXPECT_THAT(week.out, HasSubstr(" " + std::to_string(4 + i) + ".0 ")) << logins[i];
    EXPECT_THAT(week.out, HasSubstr(" 1.5 ")) << logins[i];
    EXPECT_EQ("Zemtra Main Menu", SharedWebTitle(installation, logins[i], "secret12")) << logins[i];
  }
  EXPECT_EQ("Login to Zemtra", SharedWebTitle(installation, logins[1], "secret13"));
  for (size_t i = 1; i < logins.size(); i++) {
    ZemtraResult refused = installation.Commands(logins[i], "rt 261216 P3 1 n\nrp P9 Nine\n");
    EXPECT_THAT(refused.out, HasSubstr("Project P3 not available: you are no resource of it.")) << logins[i];
    EXPECT_THAT(refused.out, HasSubstr("Only administrators register projects while group access control is on"))
        << logins[i];
  }

  // The way back: the files as they were before the restore, without the
  // hours booked since.
  ASSERT_EQ(0, RunAsWritten(safe, SharedSteps("To go back"), variables, as)) << ZemtraReadFile(safe + "/steps.out");
  ZemtraExpectPrivateData(installation);
  ZemtraResult back = installation.Commands(logins[0], "lwt 26-51\n");
  EXPECT_THAT(back.out, HasSubstr("4.0")) << back.out << back.err;
  EXPECT_THAT(back.out, Not(HasSubstr(" 1.5 "))) << back.out;
}
} // namespace

// Each restore makes an installation of its own: a test each, so that
// neither waits for the other.
TEST(ZemtraBackup, TheSharedRestoreEndsInService)
{
  RestoreSharedInstallationAsWritten(false);
}

TEST(ZemtraBackup, TheSharedRestoreByRootEndsInService)
{
  RestoreSharedInstallationAsWritten(true);
}

// The check line of the steps fails on dumps that differ in one ISO-8859-1
// letter and on a missing dump, in a UTF-8 locale; it passes on dumps that
// differ in their date line alone.
TEST(ZemtraBackup, TheDocumentedCheckSeesEveryDifference)
{
  // The check's lines: from the first that reads the dumps to the cmp.
  std::string steps = DocumentedSteps();
  size_t first = steps.find("LC_ALL=C grep"), cmp = steps.find("\ncmp ", first);
  ASSERT_NE(std::string::npos, cmp);
  std::string check = "set -e\n" + steps.substr(first, steps.find('\n', cmp + 1) - first);
  ASSERT_THAT(check, HasSubstr("check.dmp"));
  const std::string body = "%TramvokDump\n{\n   %Persons\n   {\n      %TykMdlPerson : \"dave\"\n      {\n"
                           "         Surname = \"D\xE9sir\xE9\";\n      }\n   }\n}\n";
  std::string changed = body;
  changed[changed.find('\xE9')] = '\xE8';
  struct {
    const char* name;
    std::string backup, check;
    bool passes;
  } cases[] = {
    {"the same but for the date", body, body, true},
    {"one letter changed", body, changed, false},
    {"the check dump missing", body, "", false},
    {"both dumps missing", "", "", false},
  };
  for (const auto& c : cases) {
    ZemtraTempDir safe;
    if (!c.backup.empty())
      std::ofstream(safe.File("zemtra.dmp")) << "// Date        : Wed Dec 16 16:31:24 2026\n" << c.backup;
    if (!c.check.empty())
      std::ofstream(safe.File("check.dmp")) << "// Date        : Thu Dec 17 00:01:02 2026\n" << c.check;
    int status = RunAsWritten(safe.Path(), check + "\n", "SAFE='" + safe.Path() + "' NEW='" + safe.Path() + "'");
    EXPECT_EQ(c.passes, status == 0) << c.name << ": " << safe.Read("steps.out");
  }
}

// A restore script whose load discarded a record exits with status 1 and
// says how many, and which line failed; the rest of the dump is loaded.
// A dump of an earlier version that holds a record of no hours restores
// whole: the record is named and skipped, and the restore script exits 0.
TEST(ZemtraBackup, AnOldDumpWithARecordOfNoHoursRestores)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  auto record = [](const char* aDate, int aTenths) {
    return std::string("            %TykMdlTimeRec\n            {\n               TheDate = \"") + aDate +
           "\";\n               TheType = \"n\";\n               TheHours = " + std::to_string(aTenths) +
           ";\n               TheUser = \"" + Login() + "\";\n            }\n";
  };
  std::ofstream(dir.File("old.dmp")) << Dump(Person(Login(), ""),
                                             "   %Projects\n   {\n      %TykMdlProject : \"P1\"\n      {\n"
                                             "         %TimRecs\n         {\n" +
                                                 record("261214", 0) + record("261215", 15) +
                                                 "         }\n      }\n   }\n");
  std::ofstream(dir.File("restore.cmd")) << "load old.dmp\n";
  ZemtraResult restored = dir.Run("-exec restore.cmd");
  EXPECT_EQ(0, restored.exitStatus) << restored.out;
  EXPECT_THAT(restored.out, HasSubstr("Skipped: time record 1 of project P1 (261214, " + Login() +
                                      "), which holds no hours.\n"));
  EXPECT_THAT(restored.out, HasSubstr("   1 time records loaded.\n   0 time records discarded.\n"));
  EXPECT_THAT(restored.out, Not(HasSubstr("failed")));
}

// A dump of an earlier version that holds text typed in a UTF-8 terminal
// as typed is converted to ISO-8859-1 with a line that says so, and the
// restore script exits 0; one with a character ISO-8859-1 lacks is
// refused, naming it.
TEST(ZemtraBackup, AnOldUtf8DumpRestores)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("old.dmp")) << Dump(Person(Login(), "         Surname = \"M\xc3\xbcller-\xc3\x85str\xc3\xb6m\";\n"));
  std::ofstream(dir.File("restore.cmd")) << "load old.dmp\n";
  ZemtraResult restored = dir.Run("-exec restore.cmd");
  EXPECT_EQ(0, restored.exitStatus) << restored.out;
  EXPECT_THAT(restored.out, HasSubstr("Converted: old.dmp holds UTF-8; it is loaded as ISO-8859-1.\n"));
  ASSERT_EQ(0, Commands(dir, "dump check.dmp\n").exitStatus);
  EXPECT_THAT(dir.Read("check.dmp"), HasSubstr("Surname = \"M\xfcller-\xc5str\xf6m\";"));

  std::ofstream(dir.File("euro.dmp")) << Dump(Person(Login(), "         Surname = \"M\xc3\xbcller \xe2\x82\xac\";\n"));
  ZemtraResult refused = Commands(dir, "load euro.dmp\n");
  EXPECT_THAT(refused.out, HasSubstr("Not loaded: euro.dmp line 7 holds \"\xe2\x82\xac\" (U+20AC), which ISO-8859-1 has "
                                     "no character for; a dump is ISO-8859-1.\n"));
  EXPECT_THAT(dir.Read("check.dmp"), HasSubstr("Surname = \"M\xfcller-\xc5str\xf6m\";"));
}

// A backup's name typed in the terminal is the file's name as typed, in a
// UTF-8 locale as in C: dump, load and exec find the file the shell shows,
// whether the name is on the line or the answer to the prompt, and a
// message shows it as typed. A command file's names are taken as it holds
// them.
TEST(ZemtraBackup, AFileNameIsTheOneTyped)
{
  const std::string march = "M\xc3\xa4rz", zoe = "Zo\xc3\xab", missing = "n\xc3\xb6.dmp", script = "\xc3\xa9t\xc3\xa9.cmd";
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    ZemtraDataDir dir;
    dir.PrepareAll();
    ASSERT_EQ(0, dir.Run("-cmd", "rp P1 first\n").exitStatus);
    std::ofstream(dir.File(script)) << "dump " << zoe << ".dmp\n";
    ZemtraResult typed = ZemtraInLocale(locale, [&] {
      return dir.Run("-cmd", "dump \"" + march + " 1.dmp\"\nload \"" + march + " 1.dmp\"\ndump\n" + march +
                                 "2.dmp\nexec " + script + "\nload " + missing + "\n");
    });
    EXPECT_FALSE(dir.Exists("M\xe4rz 1.dmp")) << "no file under the name kept in ISO-8859-1";
    for (const std::string& name : {march + " 1.dmp", march + "2.dmp", zoe + ".dmp"})
      EXPECT_THAT(ZemtraDumpBody(dir.File(name)), HasSubstr("TykMdlProject : \"P1\"")) << name;
    EXPECT_THAT(typed.out, HasSubstr("Update project: P1\n"));
    EXPECT_THAT(typed.out, HasSubstr("Cannot open input file " + missing + " (" + missing + ": No such file"));
    EXPECT_EQ(0u, ZemtraCount(typed.out, "Cannot open command file"));
  }
}

TEST(ZemtraBackup, APartialRestoreFailsTheCommandFileNamingItsLine)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  auto record = [](const char* aUser) {
    return std::string("            %TykMdlTimeRec\n            {\n               TheDate = \"261214\";\n"
                       "               TheType = \"n\";\n               TheHours = 10;\n") +
           (aUser ? std::string("               TheUser = \"") + aUser + "\";\n" : "") + "            }\n";
  };
  std::ofstream(dir.File("part.dmp")) << Dump("", "   %Projects\n   {\n      %TykMdlProject : \"P1\"\n      {\n"
                                                  "         %TimRecs\n         {\n" +
                                                  record(Login().c_str()) + record(nullptr) +
                                                  "         }\n      }\n   }\n");
  std::ofstream(dir.File("restore.cmd")) << "lp\nload part.dmp\n";
  ZemtraResult partial = dir.Run("-exec restore.cmd");
  EXPECT_EQ(1, partial.exitStatus) << partial.out;
  EXPECT_THAT(partial.out, HasSubstr("1 time records discarded in all: the load is not whole.\n"));
  EXPECT_THAT(partial.out, HasSubstr("Line 2 of restore.cmd failed: load part.dmp\n"));
  EXPECT_THAT(Commands(dir, "lpt P1\n").out, HasSubstr("Total time used:  1.0"));

}

namespace {
// A dump of one person and one project with a time record, a line each.
std::vector<std::string> DumpLines()
{
  return {"// Dump of zemtra DB contents",
          "// Created with: Qam version 2.04",
          "// Date        : Wed Dec 16 16:31:24 2026",
          "%TramvokDump",
          "{",
          "   %Persons",
          "   {",
          "      %TykMdlPerson : \"carol\"",
          "      {",
          "         FirstName = \"Carol\";",
          "      }",
          "   }",
          "   %Projects",
          "   {",
          "      %TykMdlProject : \"P1\"",
          "      {",
          "         TheDescription = \"Work\";",
          "         %TimRecs",
          "         {",
          "            %TykMdlTimeRec",
          "            {",
          "               TheDate = \"261214\";",
          "               TheType = \"n\";",
          "               TheHours = 75;",
          "               TheUser = \"carol\";",
          "            }",
          "         }",
          "      }",
          "   }",
          "}"};
}

std::string Joined(const std::vector<std::string>& aLines)
{
  std::string text;
  for (const std::string& line : aLines)
    text += line + "\n";
  return text;
}
} // namespace

// A dump with an error on a known line, loaded in the command mode and by a
// command file: the error names that line and its text, the file is refused
// whole, and the command file fails naming its own line.
TEST(ZemtraBackup, AnErrorInADumpNamesTheLineThatHoldsIt)
{
  struct Case {
    const char* what;
    int line;        // the line changed, from 1
    const char* text; // its new text; null: the line is removed
    int named;       // the line the error names
    const char* message;
  };
  const Case cases[] = {
      {"the outer block's % lost", 4, "TramvokDump", 4, ""},
      {"a missing =", 17, "         TheDescription \"Work\";", 17, ""},
      {"a missing ;", 24, "               TheHours = 75", 24, ""},
      {"a keyword as a name", 10, "         TRUE = \"Carol\";", 10, ""},
      {"a string left open", 23, "               TheType = \"n;", 23, ""},
      {"a bad number", 24, "               TheHours = 7x5;", 24, ""},
      {"two numbers", 24, "               TheHours = 7 5;", 24, ""},
      {"no value", 22, "               TheDate = ;", 22, "string, int, float or bool expected.\n"},
      {"an error on the last line", 30, ")", 30, "Unexpected end of file.\n"},
      {"the last line missing", 30, nullptr, 29, "Unexpected end of file.\n"},
  };
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("restore.cmd")) << "lp\nload bad.dmp\n";
  for (const Case& c : cases) {
    std::vector<std::string> lines = DumpLines();
    std::vector<std::string> changed = lines;
    if (c.text)
      changed[c.line - 1] = c.text;
    else
      changed.erase(changed.begin() + (c.line - 1));
    std::ofstream(dir.File("bad.dmp")) << Joined(changed);
    std::string place = "Error in bad.dmp line " + std::to_string(c.named) + ".\n" + changed[c.named - 1] + "\n" +
                        c.message + "Cannot interprete input-file...\n";
    ZemtraResult typed = dir.Run("-cmd", "load bad.dmp\n");
    EXPECT_THAT(typed.out, HasSubstr(place)) << c.what;
    ZemtraResult script = dir.Run("-exec restore.cmd");
    EXPECT_EQ(1, script.exitStatus) << c.what;
    EXPECT_THAT(script.out, HasSubstr(place + "Command failed...\n\nLine 2 of restore.cmd failed: load bad.dmp\n"))
        << c.what;
  }
  EXPECT_THAT(Commands(dir, "lp\n").out, Not(HasSubstr("P1"))) << "a file that does not parse loads nothing";

  std::vector<std::string> unknown = DumpLines();
  unknown[5] = "   %Persns";
  std::ofstream(dir.File("unknown.dmp")) << Joined(unknown);
  EXPECT_THAT(Commands(dir, "load unknown.dmp\n").out, HasSubstr("Unknown block type in line 6: Persns\n"));

  std::ofstream(dir.File("typo.cmd")) << "lp\nlaod bad.dmp\nlp\n";
  ZemtraResult typo = dir.Run("-exec typo.cmd");
  EXPECT_EQ(1, typo.exitStatus);
  EXPECT_THAT(typo.out, HasSubstr("Command laod not found...\nLine 2 of typo.cmd failed: laod bad.dmp\n"));
  EXPECT_THAT(typo.out, HasSubstr("1 of the commands in typo.cmd failed.\n"));
}

// An entry that a person block does not have is said in a line, once for
// each, and the person's other entries load as they stand.
TEST(ZemtraBackup, AnUnknownPersonEntryIsSaid)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("nick.dmp")) << Dump(Person("bob", "         Nickname = \"Bobby\";\n"
                                                            "         Surname = \"Builder\";\n"
                                                            "         Shoe = 44;\n"));
  ZemtraResult load = Commands(dir, "load nick.dmp\ndump after.dmp\n");
  EXPECT_THAT(load.out, HasSubstr("Ignored: Nickname of bob, which is no entry of a person block.\n")) << load.out;
  EXPECT_THAT(load.out, HasSubstr("Ignored: Shoe of bob, which is no entry of a person block.\n")) << load.out;
  EXPECT_EQ(2u, ZemtraCount(load.out, "Ignored: ")) << load.out;
  EXPECT_THAT(dir.Read("after.dmp"), HasSubstr("Surname = \"Builder\";"));
  EXPECT_THAT(dir.Read("after.dmp"), Not(HasSubstr("Bobby")));
}
