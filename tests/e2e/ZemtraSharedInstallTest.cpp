// One installation for a team (see ZemtraInstallation.h), its two logins
// and the web through lighttpd as www-data. Each enters hours in turn; the
// rights are those of the windows in every front end.
#include "ZemtraGui.h"
#include "ZemtraInstallation.h"

#include "TykMdlProject.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <netinet/in.h>
#include <sys/socket.h>

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {
// "secret12" in the traditional form.
const char* const ThePasswordHash = "abhv/ZnAzL36k";

// The installation under test, made once for all its tests and removed at
// the end.
ZemtraInstallation TheInstallation;

// The fixture: both logins web users with "secret12"; P1 open to both, P2
// (to be closed) to the staff login, P3 to the administrator only.
std::string Fixture(const std::string& aAdmin, const std::string& aStaff)
{
  auto person = [](const std::string& aLogin) {
    return "  %TykMdlPerson : \"" + aLogin + "\" { Passwd = \"" + ThePasswordHash + "\"; CGIFlag = 1; }\n";
  };
  auto resource = [](const std::string& aLogin) {
    return "%TykMdlResource { ResourceId = \"" + aLogin + "\"; } ";
  };
  auto project = [](const char* aId, const std::string& aResources) {
    return std::string("  %TykMdlProject : \"") + aId + "\" { TheDescription = \"Project " + aId +
           "\"; %Resources { " + aResources + "} }\n";
  };
  return "%TramvokDump {\n %Persons {\n" + person(aAdmin) + person(aStaff) + " }\n %Projects {\n" +
         project("P1", resource(aAdmin) + resource(aStaff)) + project("P2", resource(aStaff)) +
         project("P3", resource(aAdmin)) + " }\n}\n";
}

// Installs, loads the fixture and closes P2, as an administrator does in
// the windows. Access control is on from the install.
void Prepare()
{
  if (!TheInstallation.Make())
    return;
  std::string fixture = TheInstallation.Home(TheInstallation.TheAdmin) + "/fixture.dmp";
  std::ofstream(fixture) << Fixture(TheInstallation.TheAdmin, TheInstallation.TheStaff);
  struct passwd* admin = getpwnam(TheInstallation.TheAdmin.c_str());
  if (chown(fixture.c_str(), admin->pw_uid, admin->pw_gid) != 0)
    TheInstallation.TheFailure = "the fixture cannot be given to " + TheInstallation.TheAdmin;
  ZemtraResult loaded = TheInstallation.Commands(TheInstallation.TheAdmin, "load fixture.dmp\n");
  if (loaded.out.find("Create project") == std::string::npos)
    TheInstallation.TheFailure = "the fixture was not loaded: " + loaded.out + loaded.err;
  bool changed = TheInstallation.AsAccount([] {
    TykMdlProjectOrkHandle closed;
    if (TykMdlProject::FindProject("P2", closed))
      closed->SetClosedFlag(true);
  });
  if (!changed && TheInstallation.TheFailure.empty())
    TheInstallation.TheFailure = "P2 could not be closed";
}

class ZemtraSharedInstall : public testing::Test
{
protected:
  static void SetUpTestSuite() { Prepare(); }
  static void TearDownTestSuite() { TheInstallation.Remove(); }

  void SetUp() override
  {
    if (!TheInstallation.TheSkipReason.empty())
      GTEST_SKIP() << TheInstallation.TheSkipReason;
    ASSERT_EQ("", TheInstallation.TheFailure);
  }

  const ZemtraInstallation& I() const { return TheInstallation; }
  const std::string& Admin() const { return TheInstallation.TheAdmin; }
  const std::string& Staff() const { return TheInstallation.TheStaff; }
};

// The installation of a window test outside the suite above, removed at its
// end; Skipped says why the test cannot run, "" when it can.
struct InstallationScope {
  InstallationScope()
  {
    if (getenv("DISPLAY") != nullptr)
      Prepare();
  }
  ~InstallationScope() { TheInstallation.Remove(); }
  std::string Skipped() const
  {
    return getenv("DISPLAY") == nullptr ? "needs an X display" : TheInstallation.TheSkipReason;
  }
};

std::string FreePortText()
{
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return std::to_string(ntohs(address.sin_port));
}

// The login's windows of the installation, with the options, in a process
// of their own; its id.
pid_t StartWindows(const ZemtraInstallation& aInstallation, const std::string& aLogin, const std::string& aOptions)
{
  std::string command = aInstallation.As(aLogin, ZemtraQuoted(aInstallation.Program()) + aOptions,
                                         std::string("DISPLAY=") + getenv("DISPLAY")) +
                        " < /dev/null > /dev/null 2>&1";
  pid_t windows = fork();
  if (windows == 0) {
    // setpriv and env each exec the next: the program keeps this process.
    std::string exec = command.replace(command.find("&& setpriv"), 2, "&& exec");
    execl("/bin/sh", "sh", "-c", exec.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return windows;
}

// The first window of the name, "" when none came within a minute.
std::string WaitForWindow(const std::string& aName)
{
  std::string id;
  for (int i = 0; i < 600 && id.empty(); i++) {
    id = ZemtraGuiRun::FindWindow(aName);
    if (id.empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return id;
}

// Ends the windows' process: SIGTERM, and SIGKILL when it has not ended
// within ten seconds.
void EndWindows(pid_t aWindows)
{
  kill(aWindows, SIGTERM);
  for (int i = 0; i < 100; i++) {
    if (waitpid(aWindows, nullptr, WNOHANG) == aWindows)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(aWindows, SIGKILL);
  waitpid(aWindows, nullptr, 0);
}

// The files of the setup database that the process holds open for writing.
std::vector<std::string> SetupFilesOpenForWriting(pid_t aProcess, const std::string& aData)
{
  std::vector<std::string> held;
  std::string fds = "/proc/" + std::to_string(aProcess) + "/fd";
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
    std::string target = std::filesystem::read_symlink(fd.path(), error).string();
    if (target.rfind(aData + "/zemtra_setup", 0) != 0)
      continue;
    std::string info = ZemtraReadFile("/proc/" + std::to_string(aProcess) + "/fdinfo/" + fd.path().filename().string());
    size_t flags = info.find("flags:");
    if (flags != std::string::npos && (std::stoul(info.substr(flags + 6), nullptr, 8) & O_ACCMODE) != O_RDONLY)
      held.push_back(target);
  }
  return held;
}
} // namespace

TEST_F(ZemtraSharedInstall, TheDataBelongToTheAccountAlone)
{
  ZemtraExpectPrivateData(I());
}

// The account (and so whoever takes the web road) cannot change the
// program everybody runs: neither write it, nor change its mode, nor put
// another in its place.
TEST_F(ZemtraSharedInstall, TheAccountCannotChangeTheProgram)
{
  std::string program = ZemtraQuoted(I().Program());
  std::string account = std::to_string(getpwnam(I().TheAccount.c_str())->pw_uid);
  std::string as = "setpriv --reuid " + account + " --regid " + std::to_string(getpwnam(I().TheAccount.c_str())->pw_gid) +
                   " --clear-groups ";
  for (const std::string& change : {"sh -c 'echo >> \"$0\"' " + program, "chmod 0777 " + program,
                                    "mv " + program + " " + program + ".old", "rm -f " + program})
    EXPECT_NE(0, ZemtraShell(as + change + " 2> /dev/null")) << change;
  ZemtraExpectPrivateData(I());
}

// Both logins book in turn in the command mode; the hours of each are
// their own and both are stored in the one installation.
TEST_F(ZemtraSharedInstall, EachLoginEntersHoursInTurn)
{
  ZemtraResult admin = I().Commands(Admin(), "rt 261214 P1 7 n\n");
  EXPECT_EQ("", ZemtraReasonOfFailure(admin.out)) << admin.out << admin.err;
  ZemtraResult staff = I().Commands(Staff(), "rt 261214 P1 5 o\nrt 261215 P1 2.5 n\n");
  EXPECT_EQ("", ZemtraReasonOfFailure(staff.out)) << staff.out << staff.err;
  ZemtraResult listed = I().Commands(Admin(), "lpt P1\n");
  EXPECT_THAT(listed.out, HasSubstr("7.0")) << listed.out;
  EXPECT_THAT(listed.out, HasSubstr("2.5")) << listed.out;
  ZemtraExpectPrivateData(I());
}

// The command mode refuses what the windows and the web refuse, with the
// reason: a project registered by a staff login while access control is
// on, hours on a closed project and on one the login is no resource of.
TEST_F(ZemtraSharedInstall, RefusalsSayWhy)
{
  struct Case {
    std::string input;
    std::string reason;
  } cases[] = {
      {"rp P9 Nine\n", "> Only administrators register projects while group access control is on, and " + Staff() +
                           " is none."},
      {"rt 261214 P2 1 n\n", "> Project P2 not available: the project is closed."},
      {"rt 261214 P3 1 n\n", "> Project P3 not available: you are no resource of it."},
  };
  for (const Case& c : cases) {
    ZemtraResult run = I().Commands(Staff(), c.input);
    EXPECT_THAT(ZemtraReasonOfFailure(run.out), EndsWith(c.reason)) << run.out << run.err;
  }
  ZemtraResult projects = I().Commands(Admin(), "lp\n");
  EXPECT_THAT(projects.out, Not(HasSubstr("P9"))) << projects.out;
  ZemtraResult admin = I().Commands(Admin(), "rp P8 Eight\n");
  EXPECT_EQ("", ZemtraReasonOfFailure(admin.out)) << admin.out;
}

// A staff dump is the login's own file (0600) and holds no password hash
// or web flag, and says so; an administrator's holds them.
TEST_F(ZemtraSharedInstall, OnlyAnAdministratorOrTheAccountDumpsPasswords)
{
  ZemtraResult staff = I().Commands(Staff(), "dump staff.dmp\n");
  EXPECT_THAT(staff.out, HasSubstr("Password hashes and web flags are left out: only an administrator's dump or "
                                   "export holds them.\n"));
  std::string file = I().Home(Staff()) + "/staff.dmp";
  struct stat info;
  ASSERT_EQ(0, stat(file.c_str(), &info)) << staff.out << staff.err;
  EXPECT_EQ(getpwnam(Staff().c_str())->pw_uid, info.st_uid);
  EXPECT_EQ(0600u, info.st_mode & 07777);
  std::string body = ZemtraDumpBody(file);
  EXPECT_THAT(body, HasSubstr("%TykMdlPerson : \"" + Admin() + "\""));
  EXPECT_THAT(body, Not(HasSubstr("Passwd")));
  EXPECT_THAT(body, Not(HasSubstr("CGIFlag")));

  // Restored, the staff's dump brings every person back without web access,
  // and says so.
  ZemtraDataDir fresh;
  fresh.PrepareAll();
  ZemtraResult restored = fresh.Run("-cmd", "load " + file + "\n");
  EXPECT_THAT(restored.out, HasSubstr(" persons come back without web access: the dump holds no password hashes.\n"))
      << restored.out;

  ZemtraResult admin = I().Commands(Admin(), "dump admin.dmp\n");
  EXPECT_THAT(admin.out, Not(HasSubstr("left out")));
  EXPECT_THAT(ZemtraDumpBody(I().Home(Admin()) + "/admin.dmp"), HasSubstr(ThePasswordHash));

  // The installation's account reads the data files anyway: its backup
  // keeps every password, as the owner's of an ordinary installation does.
  std::string home = I().Home(I().TheAccount);
  ASSERT_EQ(0, ZemtraShell("mkdir -p " + ZemtraQuoted(home) + " && chown " + I().TheAccount + " " + ZemtraQuoted(home)));
  ZemtraResult account = I().Commands(I().TheAccount, "dump account.dmp\n", "TYKDIR=" + ZemtraQuoted(I().Data()));
  EXPECT_THAT(account.out, Not(HasSubstr("left out"))) << account.out << account.err;
  body = ZemtraDumpBody(home + "/account.dmp");
  EXPECT_EQ(0, account.exitStatus) << account.out << account.err;
  EXPECT_THAT(body, HasSubstr(ThePasswordHash));
  EXPECT_THAT(body, HasSubstr("CGIFlag = 1;"));
}

// Access control is on from the install: a staff login loads nothing (a
// load that would make it an administrator is refused whole), and an
// installation without an administrator is not made at all.
TEST_F(ZemtraSharedInstall, AccessControlIsOnFromTheInstall)
{
  std::string dump = I().Home(Staff()) + "/mine.dmp";
  std::ofstream(dump) << "%TramvokDump {\n %Persons {\n  %TykMdlPerson : \"" + Staff() + "\" { CGIFlag = 1; }\n }\n}\n";
  ASSERT_EQ(0, chown(dump.c_str(), getpwnam(Staff().c_str())->pw_uid, 0));
  ZemtraResult load = I().Commands(Staff(), "load mine.dmp\n");
  EXPECT_THAT(ZemtraReasonOfFailure(load.out),
              EndsWith("> Only administrators load while group access control is on, and " + Staff() + " is none."))
      << load.out << load.err;

  // Nor is one with a prefix that is no full path, which would be the
  // account's home: it says so before anything is made.
  struct {
    std::string prefix, options, said;
  } refused[] = {
      {I().ThePrefix + "/no-admin", "", "Name the administrators with --admin LOGIN"},
      {"relative", " --admin " + Admin(), "--prefix needs a full path (one that starts with /), not relative."},
  };
  std::string log = I().ThePrefix + "/refused.log";
  for (const auto& c : refused) {
    EXPECT_EQ(2, ZemtraShell("cd " + ZemtraQuoted(I().ThePrefix) + " && '" ZEMTRA_SOURCE_DIR
                             "/scripts/install-shared.sh' --prefix " + ZemtraQuoted(c.prefix) + " --account " +
                             I().TheAccount + c.options + " '" ZEMTRA_BINARY "' > " + ZemtraQuoted(log) + " 2>&1"));
    EXPECT_THAT(ZemtraReadFile(log), HasSubstr(c.said));
    EXPECT_FALSE(std::filesystem::exists(c.prefix[0] == '/' ? c.prefix : I().ThePrefix + "/" + c.prefix)) << c.prefix;
  }
}

// A removal takes only what the named installation owns: another prefix,
// an account that is not the installation's, or a program of another group
// is refused in one line, and the account, its group, the data and the
// program stay.
TEST_F(ZemtraSharedInstall, ARemovalTakesOnlyItsOwnInstallation)
{
  std::string other = I().ThePrefix + "/other";
  ASSERT_EQ(0, ZemtraShell("mkdir -p " + ZemtraQuoted(other + "/bin") + " " + ZemtraQuoted(other + "/zemtra")));
  std::string script = "'" ZEMTRA_SOURCE_DIR "/scripts/install-shared.sh' --remove";
  std::string program = ZemtraQuoted(I().Program());
  struct {
    std::string options, before, said;
  } cases[] = {
      {" --prefix " + ZemtraQuoted(other) + " --account " + I().TheAccount, "",
       "The account " + I().TheAccount + " has the home " + I().Data() + ", not " + other +
           "/zemtra: it is another installation's; nothing removed"},
      {" --prefix " + ZemtraQuoted(I().ThePrefix) + " --account " + I().TheAccount + "x", "",
       "There is no account " + I().TheAccount + "x: nothing removed"},
      {" --prefix " + ZemtraQuoted(I().ThePrefix) + " --account " + I().TheAccount, "chgrp root " + program,
       I().Program() + " is not of the group of the account " + I().TheAccount + ": it is another installation's; "
       "nothing removed."},
  };
  std::string log = I().ThePrefix + "/remove.log";
  for (const auto& c : cases) {
    if (!c.before.empty()) {
      ASSERT_EQ(0, ZemtraShell(c.before));
    }
    EXPECT_EQ(1, ZemtraShell(script + c.options + " > " + ZemtraQuoted(log) + " 2>&1")) << c.options;
    std::string said = ZemtraReadFile(log);
    EXPECT_THAT(said, HasSubstr(c.said)) << c.options;
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
    ASSERT_EQ(0, ZemtraShell("chgrp " + I().TheAccount + " " + program + " && chmod 2755 " + program));
    EXPECT_TRUE(std::filesystem::exists(other + "/zemtra")) << c.options;
    EXPECT_NE(nullptr, getpwnam(I().TheAccount.c_str())) << c.options;
    EXPECT_EQ(0, ZemtraShell("getent group " + I().TheAccount + " > /dev/null")) << c.options;
  }
  std::filesystem::remove_all(other);
  ZemtraExpectPrivateData(I());
  EXPECT_THAT(I().Commands(Staff(), "lp\n").out, HasSubstr("P1"));
}

// The setup sources compiled as the docs say, by root and by the account,
// never empty the installed administrators while access control is on:
// each compile is refused in one line that names the group, and the
// administrator still loads afterwards.
TEST_F(ZemtraSharedInstall, ACompileKeepsTheAdministrators)
{
  std::string source = ZEMTRA_SOURCE_DIR "/setup/wextools.td";
  std::string log = I().ThePrefix + "/compile.log";
  for (const std::string& run :
       {"env TYKDIR=" + ZemtraQuoted(I().Data()) + " '" ZEMTRA_BINARY "'",
        "runuser -u " + I().TheAccount + " -- env TYKDIR=" + ZemtraQuoted(I().Data()) + " " + ZemtraQuoted(I().Program())}) {
    EXPECT_EQ(1, ZemtraShell("cd " + ZemtraQuoted(I().Data()) + " && " + run + " -compile " + source + " > " +
                             ZemtraQuoted(log) + " 2>&1"))
        << run;
    std::string said = ZemtraReadFile(log);
    EXPECT_THAT(said, HasSubstr("Not compiled: the group WexAdministrators of " + source +
                                " has no member and would take the place of the installed group of " + Admin()))
        << said;
    EXPECT_EQ(1u, ZemtraCount(said, "WexAdministrators")) << said;
  }
  std::string dump = I().Give(Admin(), "empty.dmp", "%TramvokDump {\n}\n");
  ZemtraResult load = I().Commands(Admin(), "load empty.dmp\n");
  EXPECT_THAT(load.out, Not(HasSubstr("Only administrators"))) << load.out;
  EXPECT_THAT(load.out, Not(HasSubstr("Command failed"))) << load.out;
  ZemtraExpectPrivateData(I());
}

// With access control off, a staff load sets the staff login's own printer
// settings and not the administrator's, whose print command runs through a
// shell when the administrator prints: that block makes nothing, its line
// says why, and the load fails.
TEST_F(ZemtraSharedInstall, AStaffLoadSetsNoOtherPersonsPrinter)
{
  ASSERT_TRUE(I().AsAccount([] { ZemtraSwitchAccessControl(false); }));
  auto printer = [](const std::string& aLogin, const std::string& aCommand) {
    return "  %WexMdlPrinter : \"" + aLogin + "\" { PrintCmd = \"" + aCommand + "\"; }\n";
  };
  EXPECT_NE("", I().Give(Staff(), "printers.dmp",
                         "%TramvokDump {\n %Printers {\n" + printer(Admin(), "touch /tmp/zemtra-owned; lp") +
                             printer(Staff(), "lp -d near") + " }\n}\n"));
  ZemtraResult load = I().Commands(Staff(), "load printers.dmp\n");
  bool restored = I().AsAccount([] { ZemtraSwitchAccessControl(true); });
  EXPECT_THAT(load.out, HasSubstr("Not loaded: the printer of " + Admin() + ", its block refused: Only administrators "
                                  "may change the printer settings of " + Admin() + ".\n"))
      << load.out << load.err;
  EXPECT_THAT(load.out, HasSubstr("1 block refused: the load is not whole.\nCommand failed...")) << load.out;
  ZemtraResult dump = I().Commands(Admin(), "dump after.dmp\n");
  std::string after = ZemtraReadFile(I().Home(Admin()) + "/after.dmp");
  EXPECT_THAT(after, HasSubstr("PrintCmd = \"lp -d near\";")) << dump.out << dump.err;
  EXPECT_THAT(after, Not(HasSubstr("zemtra-owned"))) << after;
  EXPECT_TRUE(restored);
}

// In a sticky folder everybody writes to, what another login put at the
// name of the administrator's dump (a FIFO, a link to the administrator's
// own file) is refused with a line, and the file the link names stays as
// it was; a FIFO of the administrator's own that nobody reads fails at
// once, and the database is free right after.
TEST_F(ZemtraSharedInstall, PlantedOutputsInASharedFolderAreRefused)
{
  std::string shared = I().ThePrefix + "/shared";
  ASSERT_EQ(0, mkdir(shared.c_str(), 0755));
  ASSERT_EQ(0, chmod(shared.c_str(), 01777));
  std::string kept = I().Home(Admin()) + "/kept.txt";
  std::ofstream(kept) << "mine\n";
  ASSERT_EQ(0, ZemtraShell(I().As(Staff(), "mkfifo " + ZemtraQuoted(shared + "/week.dmp") + " && ln -s " + ZemtraQuoted(kept) + " " +
                                         ZemtraQuoted(shared + "/link.dmp"))));
  ASSERT_EQ(0, ZemtraShell(I().As(Admin(), "mkfifo own.fifo")));
  struct Case {
    std::string file;
    std::string line;
  } cases[] = {
      {shared + "/week.dmp", shared + "/week.dmp is a FIFO of another user in a folder everybody writes to: not "
                                       "written.\n"},
      {shared + "/link.dmp", shared + "/link.dmp is a symbolic link of another user in a folder everybody writes "
                                       "to: not written.\n"},
      {"own.fifo", "own.fifo is a FIFO that nobody reads: not written.\n"},
  };
  for (const Case& c : cases) {
    auto start = std::chrono::steady_clock::now();
    ZemtraResult dump = I().Commands(Admin(), "dump " + c.file + "\n", "", "-cmd", "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.file;
    EXPECT_THAT(dump.out, HasSubstr(c.line)) << dump.out << dump.err;
    EXPECT_THAT(dump.out, HasSubstr("Command failed")) << dump.out;
  }
  EXPECT_EQ("mine\n", ZemtraReadFile(kept));
  ZemtraResult after = I().Commands(Staff(), "lp\n");
  EXPECT_THAT(after.out, Not(HasSubstr("locked"))) << after.out;
  std::filesystem::remove_all(shared);
}

// The set-user-id program opens its installation whatever TYKDIR says, and
// tells so; it changes no setup database, even an administrator's.
TEST_F(ZemtraSharedInstall, TheEnvironmentNamesNoOtherDirectory)
{
  std::string elsewhere = I().Home(Staff()) + "/elsewhere";
  ZemtraResult run = I().Commands(Staff(), "lp\n", "TYKDIR=" + ZemtraQuoted(elsewhere));
  EXPECT_THAT(run.out, HasSubstr("TYKDIR is ignored: this set-user-id program opens only its installation's data "
                                 "directory " +
                                 I().Data() + "."));
  EXPECT_THAT(run.out, HasSubstr("P1"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  // Each option that would change the setup database is refused with one
  // line that names the account's way, and the database stays as it was.
  std::string setup = ZemtraReadFile(I().Data() + "/zemtra_setup.db");
  for (const char* option : {"-compile x.td", "-addsrc x.td", "-strip"}) {
    ZemtraResult refused = I().Commands(Admin(), "", "", option);
    EXPECT_EQ(1, refused.exitStatus) << option;
    std::string way = std::string(option).substr(0, std::string(option).find(' '));
    if (way != "-strip")
      way += " FILE";
    EXPECT_THAT(refused.out, HasSubstr("-compile, -addsrc, -strip and -createsdb are refused: this set-user-id "
                                       "program does not change the installation's setup database. Its account "
                                       "does (as root: runuser -u " + I().TheAccount + " -- env TYKDIR=" + I().Data() +
                                       " " + I().Program() + " " + way + ")."))
        << option << refused.out;
  }
  EXPECT_TRUE(setup == ZemtraReadFile(I().Data() + "/zemtra_setup.db"));
  ZemtraExpectPrivateData(I());
}

// A login that runs the program without the set-user-id bit has no right on
// the data directory: the start is refused with the file and the reason.
TEST_F(ZemtraSharedInstall, AStartWithoutRightsSaysWhy)
{
  std::string copy = I().Home(Staff()) + "/zemtra";
  ASSERT_EQ(0, ZemtraShell("cp '" ZEMTRA_BINARY "' " + ZemtraQuoted(copy) + " && chmod 0755 " + ZemtraQuoted(copy)));
  ZemtraResult run = I().Commands(Staff(), "", "TYKDIR=" + ZemtraQuoted(I().Data()), "-cmd", copy);
  unlink(copy.c_str());
  EXPECT_EQ(1, run.exitStatus);
  EXPECT_THAT(run.out, HasSubstr("Cannot open database: " + I().Data() + "/zemtra_setup (" + I().Data() +
                                 "/zemtra_setup.db: Permission denied)"))
      << run.out;
}

// The web serves the same installation: lighttpd runs the set-user-id
// program as www-data, without TYKDIR; the staff login's web hours show in
// the command mode, and a closed project is refused there as well. The
// staff login's own runs of the web road, with wrong passwords for the
// administrator from the server's address, are refused before anything is
// counted: the administrator then logs in through the server.
TEST_F(ZemtraSharedInstall, TheWebServesTheSameInstallation)
{
  if (getpwnam("www-data") == nullptr)
    GTEST_SKIP() << "needs the account www-data of the web server";
  std::string guess = "cmd=Login&User=" + Admin() + "&Passwd=wrong";
  std::string request = "REQUEST_METHOD=POST CONTENT_TYPE=application/x-www-form-urlencoded CONTENT_LENGTH=" +
                        std::to_string(guess.size()) + " REMOTE_ADDR=127.0.0.1 GATEWAY_INTERFACE=CGI/1.1";
  std::string failures = ZemtraReadFile(I().Data() + "/zemtra_login.failures");
  std::string names = ZemtraReadFile(I().Data() + "/zemtra_login.names");
  for (int i = 0; i < 6; i++) {
    ZemtraResult own = I().Commands(Staff(), guess, request, "");
    EXPECT_EQ(1, own.exitStatus);
    EXPECT_EQ("A web request is answered only for the web server's login www-data, not for " + Staff() + ".\n",
              own.err);
    EXPECT_EQ("", own.out);
  }
  EXPECT_EQ(failures, ZemtraReadFile(I().Data() + "/zemtra_login.failures"));
  EXPECT_EQ(names, ZemtraReadFile(I().Data() + "/zemtra_login.names"));
  std::string root = I().ThePrefix + "/www";
  struct passwd* web = getpwnam("www-data");
  ASSERT_EQ(0, mkdir(root.c_str(), 0755));
  ASSERT_EQ(0, chown(root.c_str(), web->pw_uid, web->pw_gid));
  std::string port = FreePortText();
  std::ofstream(root + "/lighttpd.conf")
      << "server.document-root = \"" << root << "\"\nserver.bind = \"127.0.0.1\"\nserver.port = " << port
      << "\nserver.username = \"www-data\"\nserver.groupname = \"www-data\"\n"
         "server.modules = (\"mod_alias\", \"mod_cgi\")\nalias.url = (\"/cgi-bin/zemtra\" => \""
      << I().Program() << "\")\ncgi.assign = (\"/zemtra\" => \"\")\nserver.errorlog = \"" << root
      << "/error.log\"\n";
  pid_t server = fork();
  if (server == 0) {
    execlp("lighttpd", "lighttpd", "-D", "-f", (root + "/lighttpd.conf").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Posts a form; the page, or "" when the server did not answer.
  auto post = [&](const std::string& aFields) {
    std::string out = root + "/page.html";
    std::string script = "import sys, urllib.request\nfor i in range(100):\n  try:\n"
                         "    r = urllib.request.urlopen(\"http://127.0.0.1:" +
                         port + "/cgi-bin/zemtra\", data=sys.argv[1].encode(), timeout=60)\n"
                                "    sys.stdout.write(r.read().decode(\"latin-1\")); break\n"
                                "  except OSError:\n    import time; time.sleep(0.1)\n";
    ZemtraShell("/usr/bin/python3 -c " + ZemtraQuoted(script) + " " + ZemtraQuoted(aFields) + " > " + ZemtraQuoted(out) + " 2>&1");
    return ZemtraReadFile(out);
  };
  std::string admin = post("cmd=UpdateTimesheet&User=" + Admin() + "&Passwd=secret12&Week=26-51&p0=P1&0%3A2=1");
  std::string login = "User=" + Staff() + "&Passwd=secret12";
  std::string saved = post("cmd=UpdateTimesheet&" + login + "&Week=26-51&p0=P1&0%3A2=4");
  // The form of the week now shows P1: its row comes back whole, with P2.
  std::string closed =
    post("cmd=UpdateTimesheet&" + login + "&Week=26-51&p0=P2&0%3A0=&0%3A1=&0%3A2=4&0%3A3=&0%3A4=&0%3A5=&0%3A6=");
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  EXPECT_THAT(admin, Not(HasSubstr("Too many failed logins"))) << admin;
  EXPECT_THAT(admin, Not(HasSubstr("not available"))) << admin << ZemtraReadFile(root + "/error.log");
  EXPECT_THAT(I().Commands(Admin(), "lwt 26-51\n").out, HasSubstr("1.0"));
  EXPECT_THAT(saved, Not(HasSubstr("not available"))) << saved << ZemtraReadFile(root + "/error.log");
  EXPECT_THAT(closed, HasSubstr("Project P2 not available: the project is closed.")) << closed;
  ZemtraResult week = I().Commands(Staff(), "lwt 26-51\n");
  EXPECT_THAT(week.out, HasSubstr("4.0")) << week.out;
  ZemtraExpectPrivateData(I());
}

// The windows of the staff login on the installation: with -dev the main
// window opens and the development window (the way to the user groups) is
// refused from the install on, and the setup database is not held for
// writing; while the windows are open, the command mode
// of the other login is refused with the holder's name; once they are
// closed, the other books.
TEST(ZemtraGui, TheWindowsOfASharedInstallationHoldItWhileOpen)
{
  InstallationScope scope;
  if (!scope.Skipped().empty())
    GTEST_SKIP() << scope.Skipped();
  ASSERT_EQ("", TheInstallation.TheFailure);
  const ZemtraInstallation& installation = TheInstallation;
  auto I = [&]() -> const ZemtraInstallation& { return installation; };
  const std::string& Admin = TheInstallation.TheAdmin;
  const std::string& Staff = TheInstallation.TheStaff;
  pid_t windows = StartWindows(I(), Staff, " -dev");
  std::string main = WaitForWindow("Zemtra");
  ZemtraResult held = I().Commands(Admin, "rt 261216 P1 1 n\n");
  // The refusal is said in the error dialog.
  std::string refusal;
  for (int i = 0; i < 100 && refusal.empty() && !main.empty(); i++) {
    refusal = ZemtraGuiRun::FindWindow("Error");
    if (refusal.empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::string development = ZemtraGuiRun::FindWindow("Zemtra development");
  std::string groups = ZemtraGuiRun::FindWindow("Zemtra user groups");
  // Nothing of the setup database is open for writing: the web and the
  // others' starts open it meanwhile.
  EXPECT_THAT(SetupFilesOpenForWriting(windows, I().Data()), testing::IsEmpty());
  if (!main.empty())
    ZemtraScreenshot(main, "SharedInstallMainWindow");
  // The other login's windows say in a dialog, too, that the database is
  // held.
  pid_t second = StartWindows(I(), Admin, "");
  std::string panic = WaitForWindow("PANIC");
  if (!panic.empty())
    ZemtraScreenshot("root", "SharedInstallHeldPanic");
  kill(second, SIGTERM);
  waitpid(second, nullptr, 0);
  EXPECT_NE("", panic) << "the refused start shows the panic dialog";
  kill(windows, SIGTERM);
  int status = 0;
  waitpid(windows, &status, 0);
  ASSERT_FALSE(main.empty()) << "the main window did not open";
  EXPECT_NE("", refusal);
  EXPECT_EQ("", development);
  EXPECT_EQ("", groups);
  EXPECT_THAT(held.out, HasSubstr("Database locked by other user: " + Staff + "@")) << held.out;
  ZemtraResult after = I().Commands(Admin, "rt 261216 P1 1 n\n");
  EXPECT_EQ("", ZemtraReasonOfFailure(after.out)) << after.out;
  ZemtraExpectPrivateData(I());
}

// An administrator's description compiler in the set-group-id program is
// refused with a line that names the account's way, and so is a change of
// the user groups, in the error dialog; the setup database stays as it was:
// the tool that the source would change opens unchanged.
TEST(ZemtraGui, TheSetGroupIdDescriptionCompilerIsRefused)
{
  InstallationScope scope;
  if (!scope.Skipped().empty())
    GTEST_SKIP() << scope.Skipped();
  ASSERT_EQ("", TheInstallation.TheFailure);
  const ZemtraInstallation& I = TheInstallation;
  std::string source = I.Give(I.TheAdmin, "changed.td",
                              "% TopLevel: WexPrinterTool { title = \"Changed printer\"; width = 240;\n"
                              "  height = 80; Controller = WexCntrExit; WMCloseCB = WexExitTool; gac = *; }\n");
  ASSERT_NE("", source);
  std::string setup = ZemtraReadFile(I.Data() + "/zemtra_setup.db");
  pid_t windows = StartWindows(I, I.TheAdmin, " -dev -lf run.log");
  std::string development = WaitForWindow("Zemtra development");
  ASSERT_NE("", development);
  EXPECT_THAT(SetupFilesOpenForWriting(windows, I.Data()), testing::IsEmpty());
  ZemtraClickIn(development, 130, 46);
  std::string compiler = WaitForWindow("Zemtra description compiler");
  ASSERT_NE("", compiler);
  ZemtraClickIn(compiler, 200, 22);
  EXPECT_EQ(0, system(("xdotool type " + ZemtraQuoted(source)).c_str()));
  EXPECT_EQ(0, system("xdotool key Tab"));
  ZemtraClickIn(compiler, 27, 61);
  const std::string refusal = "Cannot compile: this set-user-id program does not change the installation's setup "
                              "database. Its account does (as root: runuser -u " + I.TheAccount + " -- env TYKDIR=" +
                              I.Data() + " " + I.Program() + " -compile " + source + ").";
  std::string log;
  for (int i = 0; i < 100 && log.find(refusal) == std::string::npos; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    log = ZemtraReadFile(I.Home(I.TheAdmin) + "/run.log");
  }
  ZemtraScreenshot("root", "SetGroupIdCompilerRefused");
  ZemtraClickIn(development, 130, 256);
  std::string printer = WaitForWindow("Zemtra printer");
  // A login added to the administrators in the user-group window is
  // refused in the error dialog.
  EXPECT_EQ(0, system(("xdotool windowraise " + development).c_str()));
  ZemtraClickIn(development, 130, 196);
  std::string groups = WaitForWindow("Zemtra user groups");
  ASSERT_NE("", groups);
  ZemtraClickIn(groups, 60, 14);
  ZemtraClickIn(groups, 120, 222);
  EXPECT_EQ(0, system("xdotool type carol"));
  EXPECT_EQ(0, system("xdotool key Tab"));
  std::string error = WaitForWindow("Error");
  ZemtraScreenshot("root", "SetGroupIdGroupsRefused");
  EndWindows(windows);
  EXPECT_THAT(log, HasSubstr(refusal));
  EXPECT_THAT(log, Not(HasSubstr("Compiled OK.")));
  EXPECT_NE("", error) << "the change of the user groups is refused";
  EXPECT_NE("", printer) << "the printer window opens as it was";
  EXPECT_TRUE(setup == ZemtraReadFile(I.Data() + "/zemtra_setup.db")) << "the setup database changed";
  ZemtraExpectPrivateData(I);
}
