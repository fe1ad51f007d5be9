// Start-up of the time registration: the time database is opened, or
// created when the user agrees on the console of the command mode, the login
// is admitted as a person once, and a second process is kept out.
#include "OrkArgs.h"
#include "OrkIof.h"
#include "OrkStatus.h"
#include "OrkUtil.h"
#include "TykAppManager.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string ReadFile(const std::string& aPath)
{
  std::ifstream in(aPath);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts the application as main does, in a child whose standard input is
// aInput and whose standard output and error go to files of the directory.
// The child reports the result and the error text on its output.
int StartInChild(const TykTestDir& aDir, const char* aMode, const char* aInput)
{
  std::ofstream(aDir.Path() + ".in") << aInput;
  return TykRunInChild([&]() {
    if (!freopen((aDir.Path() + ".in").c_str(), "r", stdin) ||
        !freopen((aDir.Path() + ".out").c_str(), "w", stdout) ||
        !freopen((aDir.Path() + ".err").c_str(), "w", stderr))
      return 99;
    OrkIofResetEndOfInput();
    const char* argv[] = {"zemtra", aMode};
    OrkArgs args(aMode[0] == '\0' ? 1 : 2, argv);
    OrkDString error;
    TykAppManager manager;
    bool ok = manager.InitializeApplication(args, error);
    printf("\nresult=%d error=[%s]\n", ok, (const char*)error);
    fflush(stdout);
    if (ok)
      TykTimeDB.Close();
    return ok ? 0 : 1;
  });
}

// Another process that holds the time database open until Release.
class TykTestHolder
{
public:
  explicit TykTestHolder(const std::string& aBase)
  {
    int ready[2];
    if (pipe(ready) != 0 || pipe(TheRelease) != 0)
      return;
    fflush(nullptr);
    ThePid = fork();
    if (ThePid == 0) {
      close(ready[0]);
      close(TheRelease[1]);
      OrkDatabase database;
      OrkStatus status;
      char held = database.OpenDB(aBase.c_str(), status) ? 1 : 0;
      char byte = 0;
      if (write(ready[1], &held, 1) == 1)
        while (read(TheRelease[0], &byte, 1) > 0) {
        }
      _exit(0);
    }
    close(ready[1]);
    close(TheRelease[0]);
    char held = 0;
    TheHolds = ThePid > 0 && read(ready[0], &held, 1) == 1 && held == 1;
    close(ready[0]);
  }
  ~TykTestHolder() { Release(); }
  TykTestHolder(const TykTestHolder&) = delete;
  TykTestHolder& operator=(const TykTestHolder&) = delete;

  bool Holds() const { return TheHolds; }
  pid_t Pid() const { return ThePid; }
  void Release()
  {
    if (ThePid <= 0)
      return;
    close(TheRelease[1]);
    waitpid(ThePid, nullptr, 0);
    ThePid = -1;
  }

private:
  int TheRelease[2] = {-1, -1};
  pid_t ThePid = -1;
  bool TheHolds = false;
};

class TykStartTest : public ::testing::Test
{
protected:
  void TearDown() override
  {
    if (TykTimeDB.IsOpen())
      TykTimeDB.Close();
    for (const char* suffix : {".in", ".out", ".err"})
      unlink((TheDir.Path() + suffix).c_str());
  }
  std::string Output() const { return ReadFile(TheDir.Path() + ".out"); }

  // Opens the database in this process and returns the logins of its persons.
  std::vector<std::string> Persons()
  {
    OrkStatus status;
    EXPECT_TRUE(TykTimeDB.OpenDB(TheDir.Base().c_str(), status));
    std::vector<std::string> logins;
    {
      TykTestTransaction transaction;
      WexModelOrkHandle lib;
      TykMdlPerson::GetPersonLib(lib);
      OrkDStringOrkTmpArray names;
      lib->GetLibItemNames(names);
      for (int i = 0; i < names.Size(); i++)
        logins.push_back((const char*)names[i]);
    }
    TykTimeDB.Close();
    return logins;
  }

  TykTestDir TheDir;
};
} // namespace

TEST_F(TykStartTest, EndOfInputDeclinesAndLeavesNothing)
{
  EXPECT_EQ(1, StartInChild(TheDir, "-cmd", ""));
  std::string out = Output();
  EXPECT_NE(std::string::npos, out.find(" (y/n) ")) << out;
  EXPECT_NE(std::string::npos, out.find("result=0 error=[The time database ")) << out;
  EXPECT_EQ(0, TheDir.NumberOfFiles());
}

TEST_F(TykStartTest, OnlyAYesCreates)
{
  EXPECT_EQ(1, StartInChild(TheDir, "-cmd", "n\n"));
  EXPECT_EQ(0, TheDir.NumberOfFiles());
  EXPECT_EQ(1, StartInChild(TheDir, "-cmd", "yes\n"));
  EXPECT_EQ(0, TheDir.NumberOfFiles());
}

TEST_F(TykStartTest, ModesWithoutConsoleDeclineWithoutAsking)
{
  for (const char* mode : {"", "-compile"}) {
    EXPECT_EQ(1, StartInChild(TheDir, mode, "y\n")) << mode;
    std::string out = Output();
    EXPECT_EQ(std::string::npos, out.find("(y/n)")) << out;
    EXPECT_NE(std::string::npos, out.find("does not exist, and was not created.]")) << out;
    EXPECT_EQ(0, TheDir.NumberOfFiles()) << mode;
  }
}

TEST_F(TykStartTest, YesCreatesTheDatabaseAndAdmitsTheLoginOnce)
{
  ASSERT_EQ(0, StartInChild(TheDir, "-cmd", "y\n"));
  std::string out = Output();
  EXPECT_NE(std::string::npos, out.find(" (y/n) ")) << out;
  ASSERT_TRUE(std::filesystem::exists(TheDir.Base() + ".db"));
  // The block size of the data file, a 16-bit little-endian number at
  // offset 100 of its header.
  std::string header = ReadFile(TheDir.Base() + ".db").substr(0, 112);
  ASSERT_EQ(112u, header.size());
  EXPECT_EQ(230, static_cast<unsigned char>(header[100]) | static_cast<unsigned char>(header[101]) << 8);
  for (const auto& entry : std::filesystem::directory_iterator(TheDir.Path())) {
    struct stat info;
    ASSERT_EQ(0, stat(entry.path().c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777u) << entry.path();
  }

  // Later starts open the database without asking and add nobody.
  ASSERT_EQ(0, StartInChild(TheDir, "", ""));
  ASSERT_EQ(0, StartInChild(TheDir, "-cmd", ""));
  OrkDString login;
  OrkUtilUserName(login);
  std::vector<std::string> persons = Persons();
  ASSERT_EQ(1u, persons.size());
  EXPECT_EQ(std::string((const char*)login), persons[0]);

  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.OpenDB(TheDir.Base().c_str(), status));
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle person;
  ASSERT_TRUE(TykMdlPerson::FindPerson(login, person));
  OrkDString gecos;
  OrkUtilUserFullName(gecos);
  OrkDString first;
  person->FirstName(first);
  EXPECT_EQ(gecos, first);
}

TEST_F(TykStartTest, SecondProcessIsRefusedWithTheHolder)
{
  ASSERT_EQ(0, StartInChild(TheDir, "-cmd", "y\n"));
  TykTestHolder holder(TheDir.Base());
  ASSERT_TRUE(holder.Holds());
  EXPECT_EQ(1, StartInChild(TheDir, "-cmd", ""));
  std::string out = Output();
  OrkDString login;
  OrkUtilUserName(login);
  OrkDString host;
  OrkUtilHostName(host);
  OrkDString holderText;
  holderText.Format("%s@%s:%d", (const char*)login, (const char*)host, int(holder.Pid()));
  EXPECT_NE(std::string::npos, out.find((const char*)holderText)) << out;
  EXPECT_EQ(std::string::npos, out.find("(y/n)")) << out;

  // Once the holder has ended, a start opens the database.
  holder.Release();
  EXPECT_EQ(0, StartInChild(TheDir, "-cmd", ""));
}
