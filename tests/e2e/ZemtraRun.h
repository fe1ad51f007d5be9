// Runs the built zemtra executable for end-to-end tests: a data directory
// (TYKDIR), standard input from a file, standard output and standard error
// captured in files, and the exit status. Changes that no command makes
// (the settings of the windows) are made in the test's own process.
#ifndef ZEMTRARUN_H
#define ZEMTRARUN_H

#include "OrkDatabase.h"
#include "OrkStatus.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexSettings.h"
#include "ZemtraScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

inline std::string ZemtraReadFile(const std::string& path)
{
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A dump without its header lines (title, version, moment of writing).
// How often aPart stands in aText.
inline size_t ZemtraCount(const std::string& aText, const std::string& aPart)
{
  size_t count = 0;
  for (size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1))
    count++;
  return count;
}

inline std::string ZemtraDumpBody(const std::string& path)
{
  std::string text = ZemtraReadFile(path);
  size_t at = text.find("\n%");
  return at == std::string::npos ? text : text.substr(at + 1);
}

// The line that the program printed before "Command failed..."; empty when
// the command did not fail.
inline std::string ZemtraReasonOfFailure(const std::string& aOutput)
{
  size_t failed = aOutput.find("\nCommand failed...\n");
  if (failed == std::string::npos)
    return "";
  size_t start = aOutput.rfind('\n', failed - 1);
  return aOutput.substr(start == std::string::npos ? 0 : start + 1, failed - (start + 1));
}

// zemtra started in the directory cwd with the data in dataDir; the exit
// status (-1 when it did not exit).
inline int ZemtraRunCommand(const std::string& cwd, const std::string& dataDir, const std::string& options,
                            const std::string& input, const std::string& output, const std::string& error)
{
  std::string command = "cd '" + cwd + "' && TYKDIR='" + dataDir + "' '" ZEMTRA_BINARY "' " + options +
                        " < '" + input + "' > '" + output + "' 2> '" + error + "'";
  int status = system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What aRun returns, run with LC_ALL set to aLocale for the programs it
// starts; the test's own environment is put back afterwards.
template <typename Run>
auto ZemtraInLocale(const char* aLocale, Run aRun)
{
  const char* before = getenv("LC_ALL");
  const std::string saved = before ? before : "";
  setenv("LC_ALL", aLocale, 1);
  auto result = aRun();
  if (before)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
  return result;
}

// The setup database compiled from the project's setup sources, as the run
// script prepares it.
inline void ZemtraPrepareSetup(const std::string& dataDir)
{
  std::string command = "TYKDIR='" + dataDir + "' '" ZEMTRA_SOURCE_DIR "/scripts/prepare-data.sh' '" ZEMTRA_BINARY "'";
  ASSERT_EQ(0, system(command.c_str()));
}

// The setup database alone, for a test of what comes after the preparation:
// a copy of the one in the directory ZEMTRA_E2E_FIXTURE names (see
// ZemtraDataDir::PrepareAll), else prepared in dataDir.
inline void ZemtraSetupDatabase(const std::string& dataDir)
{
  const char* made = getenv("ZEMTRA_E2E_FIXTURE");
  if (made == nullptr)
    return ZemtraPrepareSetup(dataDir);
  std::filesystem::create_directories(dataDir);
  std::filesystem::copy_file(std::string(made) + "/zemtra_setup.db", dataDir + "/zemtra_setup.db");
}

// A fresh temporary directory, removed with everything in it at the end.
class ZemtraTempDir : public ZemtraScratchDir
{
public:
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::string Read(const std::string& name) const { return ZemtraReadFile(File(name)); }
};

struct ZemtraResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// A temporary directory that is both the working and the data directory.
class ZemtraDataDir : public ZemtraTempDir
{
public:
  // zemtra with the options (a shell word list) and the text on its input.
  ZemtraResult Run(const std::string& options, const std::string& input = "") const
  {
    std::ofstream(File(".stdin")) << input;
    ZemtraResult result;
    result.exitStatus =
      ZemtraRunCommand(Path(), Path(), options, File(".stdin"), File(".stdout"), File(".stderr"));
    result.out = Read(".stdout");
    result.err = Read(".stderr");
    return result;
  }

  void PrepareSetup() const { ZemtraPrepareSetup(Path()); }
  void SetupDatabase() const { ZemtraSetupDatabase(Path()); }

  // The setup and time databases: a copy of the directory ZEMTRA_E2E_FIXTURE
  // names, which the suite makes once for all its tests (e2e.fixture_make),
  // else made here.
  void PrepareAll() const
  {
    if (const char* made = getenv("ZEMTRA_E2E_FIXTURE"))
      CopyData(made, Path());
    else
      MakeAll();
  }

  // PrepareSetup and a time database created by answering the question.
  void MakeAll() const
  {
    PrepareSetup();
    ASSERT_EQ(0, Run("-cmd", "y\n").exitStatus);
  }

  // The data files of aFrom into aTo, with their modes: not a test's own
  // input and output, whose names begin with a dot.
  static void CopyData(const std::string& aFrom, const std::string& aTo)
  {
    for (const auto& entry : std::filesystem::directory_iterator(aFrom))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
        std::filesystem::copy_file(entry.path(), std::filesystem::path(aTo) / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
  }

  // The login in the administrators group of the setup data.
  void MakeAdministrator(const std::string& aLogin) const
  {
    std::ofstream(File("admins.td")) << "% Group: WexAdministrators { Comment = \"Administrators\"; UserId = \""
                                     << aLogin << "\"; }\n";
    ZemtraResult compiled = Run("-compile admins.td");
    ASSERT_EQ(0, compiled.exitStatus) << compiled.out << compiled.err;
  }
};

// The title of the page that the web front end answers to a login: a
// direct CGI run of the posted form in the data directory.
inline std::string ZemtraWebLoginTitle(const std::string& aDataDir, const std::string& aUser,
                                       const std::string& aPassword)
{
  std::string body = "cmd=MainMenu&User=" + aUser + "&Passwd=" + aPassword;
  std::ofstream(aDataDir + "/request.txt") << body;
  std::string command = "cd '" + aDataDir + "' && env TYKDIR='" + aDataDir +
                        "' REQUEST_METHOD=POST CONTENT_TYPE=application/x-www-form-urlencoded CONTENT_LENGTH=" +
                        std::to_string(body.size()) + " SCRIPT_NAME=/cgi-bin/zemtra '" ZEMTRA_BINARY
                        "' < request.txt > page.html 2>&1";
  if (system(command.c_str()) == -1)
    return "";
  std::string page = ZemtraReadFile(aDataDir + "/page.html");
  size_t start = page.find("<TITLE>"), end = page.find("</TITLE>");
  return start == std::string::npos || end == std::string::npos ? page : page.substr(start + 7, end - start - 7);
}

inline std::string ZemtraWebLoginTitle(const ZemtraDataDir& aDir, const std::string& aUser,
                                       const std::string& aPassword)
{
  return ZemtraWebLoginTitle(aDir.Path(), aUser, aPassword);
}

// Changes the time database of the data directory in this process, in one
// transaction, as a window does; false when it cannot be opened or the
// change is not stored. The program must not hold it meanwhile.
template <typename Change>
bool ZemtraChangeTimeDB(const std::string& aDataDir, Change aChange)
{
  OrkStatus status;
  if (!TykTimeDB.OpenDB((aDataDir + "/tramvok").c_str(), status))
    return false;
  TykTimeDB.StartTransaction();
  aChange();
  bool stored = TykTimeDB.CommitTransaction();
  TykTimeDB.Close();
  return stored;
}

// Group access control on or off, as the settings window switches it;
// inside ZemtraChangeTimeDB.
inline void ZemtraSwitchAccessControl(bool aOn)
{
  WexSettingsOrkHandle settings;
  TykLookupOrCreateNamed("__WexSettings", "WexSettings", settings);
  settings->ActivateGAC(aOn);
}

// zemtra in command mode on the data of a directory, waiting in its command
// loop on an input that stays open: it holds the time database until Kill.
class ZemtraHolder
{
public:
  explicit ZemtraHolder(const ZemtraDataDir& aDir) : TheOutput(aDir.File("holder.out"))
  {
    // The prompt of an earlier holder must not pass for this one's.
    std::filesystem::remove(TheOutput);
    int input[2];
    EXPECT_EQ(0, pipe(input));
    ThePid = fork();
    if (ThePid == 0) {
      dup2(input[0], 0);
      close(input[1]);
      setenv("TYKDIR", aDir.Path().c_str(), 1);
      if (!freopen(TheOutput.c_str(), "w", stdout))
        _exit(126);
      execl(ZEMTRA_BINARY, "zemtra", "-cmd", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    TheInput = input[1];
  }
  ZemtraHolder(const ZemtraHolder&) = delete;
  ZemtraHolder& operator=(const ZemtraHolder&) = delete;
  ~ZemtraHolder() { Kill(); }

  // Whether its aCount-th prompt came: the first says that it holds the
  // time database, each later one that a command sent has been answered.
  bool WaitForPrompt(int aCount = 1) const
  {
    for (int tries = 0; tries < 600; tries++) {
      std::string out = ZemtraReadFile(TheOutput);
      int prompts = 0;
      for (size_t at = out.find("tyk> "); at != std::string::npos; at = out.find("tyk> ", at + 1))
        prompts++;
      if (prompts >= aCount)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  pid_t Pid() const { return ThePid; }

  // Sends a line (or lines) to its command loop.
  void Send(const std::string& aText) const
  {
    EXPECT_EQ(static_cast<ssize_t>(aText.size()), write(TheInput, aText.data(), aText.size()));
  }

  void Kill()
  {
    if (ThePid <= 0)
      return;
    kill(ThePid, SIGKILL);
    close(TheInput);
    waitpid(ThePid, nullptr, 0);
    ThePid = -1;
  }

private:
  std::string TheOutput;
  pid_t ThePid = -1;
  int TheInput = -1;
};

#endif
