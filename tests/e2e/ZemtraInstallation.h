// A shared installation for end-to-end tests, made by
// scripts/install-shared.sh into a temporary prefix: the program root's and
// set-group-id to the group of an account of its own whose home is the data
// directory, an administrator ("daemon") and a staff login ("nobody"): the
// program needs a login name, so two existing unprivileged accounts play
// them. Needs root (to install and to play the logins) and a file system
// that honours set-group-id; the installation, its account and its
// set-group-id program are removed whatever happens.
#ifndef ZEMTRAINSTALLATION_H
#define ZEMTRAINSTALLATION_H

#include "ZemtraRun.h"

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

inline std::string ZemtraQuoted(const std::string& aText)
{
  return "'" + aText + "'";
}

inline int ZemtraShell(const std::string& aCommand)
{
  int status = system(aCommand.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ZemtraInstallation;
// The installation made last and not removed yet: a signal takes it away.
inline ZemtraInstallation* TheZemtraInstallationMade = nullptr;
void ZemtraRemoveOnSignal(int aSignal);

// An installation made by the script, removed by Remove or at its end (also
// when a test fails or the program is stopped by a signal that gtest
// catches).
class ZemtraInstallation
{
public:
  ZemtraInstallation() = default;
  ZemtraInstallation(const ZemtraInstallation&) = delete;
  ZemtraInstallation& operator=(const ZemtraInstallation&) = delete;
  ~ZemtraInstallation() { Remove(); }

  // Empty when it cannot be made here; TheSkipReason then says why.
  bool Make()
  {
    TheZemtraInstallationMade = this;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
      std::signal(signal, ZemtraRemoveOnSignal);
    if (geteuid() != 0)
      return Skip("needs root to install and to play other logins");
    TheAdmin = getpwnam("daemon") ? "daemon" : "";
    TheStaff = getpwnam("nobody") ? "nobody" : "";
    if (TheAdmin.empty() || TheStaff.empty())
      return Skip("needs the accounts daemon and nobody to play two logins");
    for (const char* parent : {"/usr/local/lib", "/tmp"}) {
      std::string pattern = std::string(parent) + "/zemtra-test-XXXXXX";
      if (mkdir(parent, 0755) != 0 && errno != EEXIST)
        continue;
      if (mkdtemp(pattern.data()) == nullptr)
        continue;
      struct statvfs info;
      if (statvfs(pattern.c_str(), &info) == 0 && (info.f_flag & ST_NOSUID) == 0) {
        ThePrefix = pattern;
        break;
      }
      rmdir(pattern.c_str());
    }
    if (ThePrefix.empty())
      return Skip("/usr/local/lib and /tmp are mounted nosuid: a set-user-id program cannot be tried");
    chmod(ThePrefix.c_str(), 0755);
    TheAccount = "zt" + std::to_string(getpid());
    int made = ZemtraShell(std::string("'" ZEMTRA_SOURCE_DIR "/scripts/install-shared.sh' --prefix ") + ZemtraQuoted(ThePrefix) +
                     " --account " + TheAccount + " --admin " + TheAdmin + " '" ZEMTRA_BINARY "' > " +
                     ZemtraQuoted(ThePrefix + "/install.log") + " 2>&1");
    if (made != 0) {
      TheFailure = "install-shared.sh failed: " + ZemtraReadFile(ThePrefix + "/install.log");
      return false;
    }
    for (const std::string& login : {TheAdmin, TheStaff}) {
      if (!MakeHome(login)) {
        TheFailure = "no directory for " + login;
        return false;
      }
    }
    return true;
  }

  // A folder of the login's own (0700) under the prefix, where As starts it.
  bool MakeHome(const std::string& aLogin) const
  {
    std::string home = Home(aLogin);
    struct passwd* entry = getpwnam(aLogin.c_str());
    return entry != nullptr && mkdir(home.c_str(), 0700) == 0 && chown(home.c_str(), entry->pw_uid, entry->pw_gid) == 0;
  }

  void Remove()
  {
    if (ThePrefix.empty())
      return;
    // The removal of the account fails while other tests' installations
    // hold the account files' lock longer than userdel waits for it: it is
    // made again, and a test that leaves its account behind fails.
    for (int tries = 0; tries < 3 && !TheAccount.empty() && getpwnam(TheAccount.c_str()) != nullptr; tries++)
      ZemtraShell(std::string("'" ZEMTRA_SOURCE_DIR "/scripts/install-shared.sh' --remove --prefix ") +
            ZemtraQuoted(ThePrefix) + " --account " + TheAccount + " > /dev/null 2>&1");
    if (!TheAccount.empty()) {
      EXPECT_EQ(nullptr, getpwnam(TheAccount.c_str())) << "the account " << TheAccount << " was left behind";
    }
    // Never a set-user-id file left behind, whatever the script did.
    unlink(Program().c_str());
    std::filesystem::remove_all(ThePrefix);
    ThePrefix.clear();
    TheZemtraInstallationMade = nullptr;
  }

  // Writes aText into a file of the login's own in its folder; its path.
  std::string Give(const std::string& aLogin, const std::string& aName, const std::string& aText) const
  {
    std::string path = Home(aLogin) + "/" + aName;
    std::ofstream(path) << aText;
    struct passwd* entry = getpwnam(aLogin.c_str());
    if (entry == nullptr || chown(path.c_str(), entry->pw_uid, entry->pw_gid) != 0)
      return "";
    return path;
  }

  std::string Data() const { return ThePrefix + "/zemtra"; }
  std::string Program() const { return ThePrefix + "/bin/zemtra"; }
  std::string Home(const std::string& aLogin) const { return ThePrefix + "/home-" + aLogin; }

  // The command line that runs aCommand as the login, in the login's own
  // directory, with a plain environment plus aEnvironment.
  std::string As(const std::string& aLogin, const std::string& aCommand, const std::string& aEnvironment = "") const
  {
    struct passwd* entry = getpwnam(aLogin.c_str());
    std::string ids = std::to_string(entry->pw_uid) + " --regid " + std::to_string(entry->pw_gid);
    return "cd " + ZemtraQuoted(Home(aLogin)) + " && setpriv --reuid " + ids + " --clear-groups env -i PATH=/usr/bin:/bin HOME=" +
           ZemtraQuoted(Home(aLogin)) + " " + aEnvironment + " " + aCommand;
  }

  // The command mode of the installed program as the login.
  ZemtraResult Commands(const std::string& aLogin, const std::string& aInput, const std::string& aEnvironment = "",
                        const std::string& aOptions = "-cmd", const std::string& aProgram = "") const
  {
    std::string in = ThePrefix + "/in.txt", out = ThePrefix + "/out.txt", err = ThePrefix + "/err.txt";
    std::ofstream(in) << aInput;
    ZemtraResult result;
    result.exitStatus = ZemtraShell(As(aLogin, ZemtraQuoted(aProgram.empty() ? Program() : aProgram) + " " + aOptions, aEnvironment) + " < " + ZemtraQuoted(in) +
                              " > " + ZemtraQuoted(out) + " 2> " + ZemtraQuoted(err));
    result.out = ZemtraReadFile(out);
    result.err = ZemtraReadFile(err);
    return result;
  }

  // Changes the time database as the account does (in a child that takes
  // the account's ids, so that every file stays the account's).
  template <typename Change>
  bool AsAccount(Change aChange) const
  {
    struct passwd* entry = getpwnam(TheAccount.c_str());
    if (entry == nullptr)
      return false;
    std::string data = Data();
    pid_t child = fork();
    if (child == 0) {
      if (setresgid(entry->pw_gid, entry->pw_gid, entry->pw_gid) != 0 ||
          setresuid(entry->pw_uid, entry->pw_uid, entry->pw_uid) != 0)
        _exit(2);
      _exit(ZemtraChangeTimeDB(data, aChange) ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::string TheAdmin, TheStaff, TheAccount, ThePrefix, TheSkipReason, TheFailure;

private:
  bool Skip(const char* aReason)
  {
    TheSkipReason = aReason;
    return false;
  }
};

// A test stopped by a signal (a timeout, an interrupt) still takes the
// installation, its account and its set-user-id program away.
inline void ZemtraRemoveOnSignal(int aSignal)
{
  if (TheZemtraInstallationMade != nullptr)
    TheZemtraInstallationMade->Remove();
  _exit(128 + aSignal);
}

// Every file of the data directory is of the account's group and closed to
// others (whoever made it); neither login reads one directly. The program
// is root's, set-group-id to that group: the account cannot change it.
inline void ZemtraExpectPrivateData(const ZemtraInstallation& aInstallation)
{
  struct passwd* entry = getpwnam(aInstallation.TheAccount.c_str());
  ASSERT_NE(nullptr, entry);
  // Copied: the next getpwnam overwrites the entry.
  const gid_t group = entry->pw_gid;
  struct stat directory;
  ASSERT_EQ(0, stat(aInstallation.Data().c_str(), &directory));
  EXPECT_EQ(group, directory.st_gid);
  EXPECT_EQ(02770u, directory.st_mode & 07777);
  int files = 0;
  for (const auto& file : std::filesystem::directory_iterator(aInstallation.Data())) {
    struct stat info;
    ASSERT_EQ(0, lstat(file.path().c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode)) << file.path();
    EXPECT_EQ(group, info.st_gid) << file.path();
    EXPECT_EQ(0660u, info.st_mode & 07777) << file.path();
    files++;
  }
  EXPECT_GE(files, 3);
  for (const std::string& login : {aInstallation.TheAdmin, aInstallation.TheStaff})
    EXPECT_NE(0, ZemtraShell(aInstallation.As(login, "cat " + ZemtraQuoted(aInstallation.Data() + "/tramvok.db")) +
                       " > /dev/null 2>&1"))
        << login;
  struct stat program;
  ASSERT_EQ(0, stat(aInstallation.Program().c_str(), &program));
  EXPECT_EQ(0u, program.st_uid);
  EXPECT_EQ(group, program.st_gid);
  EXPECT_EQ(02755u, program.st_mode & 07777);
}

#endif
