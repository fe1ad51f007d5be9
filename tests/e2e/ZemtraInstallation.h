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

// An installation made by the script, removed by Remove (also when a test
// fails or the program is stopped by a signal that gtest catches).
class ZemtraInstallation
{
public:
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
      std::string home = Home(login);
      struct passwd* entry = getpwnam(login.c_str());
      if (mkdir(home.c_str(), 0700) != 0 || chown(home.c_str(), entry->pw_uid, entry->pw_gid) != 0) {
        TheFailure = "no directory for " + login;
        return false;
      }
    }
    return true;
  }

  void Remove()
  {
    if (ThePrefix.empty())
      return;
    if (!TheAccount.empty())
      ZemtraShell(std::string("'" ZEMTRA_SOURCE_DIR "/scripts/install-shared.sh' --remove --prefix ") +
            ZemtraQuoted(ThePrefix) + " --account " + TheAccount + " > /dev/null 2>&1");
    // Never a set-user-id file left behind, whatever the script did.
    unlink(Program().c_str());
    std::filesystem::remove_all(ThePrefix);
    ThePrefix.clear();
    TheZemtraInstallationMade = nullptr;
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

#endif
