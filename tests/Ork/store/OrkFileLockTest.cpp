#include "OrkStorageTestSupport.h"
#include "OrkUtil.h"

#include <signal.h>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {
struct OrkPipe2
{
  OrkPipe2() { EXPECT_EQ(0, pipe(TheEnds)); }
  ~OrkPipe2()
  {
    CloseRead();
    CloseWrite();
  }
  void CloseRead()
  {
    if (TheEnds[0] >= 0)
      close(TheEnds[0]);
    TheEnds[0] = -1;
  }
  void CloseWrite()
  {
    if (TheEnds[1] >= 0)
      close(TheEnds[1]);
    TheEnds[1] = -1;
  }
  char ReadByte()
  {
    char byte = 0;
    EXPECT_EQ(1, read(TheEnds[0], &byte, 1));
    return byte;
  }
  // Waits until every writer has closed its end.
  void WaitForEnd()
  {
    char byte;
    while (read(TheEnds[0], &byte, 1) > 0) {
    }
  }
  int TheEnds[2];
};

// A child process that waits for the start pipe to close, opens the
// database, writes '1' (opened) or '0' (refused) to the report pipe and,
// when opened, holds the database until the release pipe closes.
class OrkLockChild
{
public:
  OrkLockChild(const std::string& aName, OrkPipe2& aStart, OrkPipe2& aRelease, OrkPipe2& aReport)
  {
    ThePid = fork();
    if (ThePid != 0)
      return;
    aStart.CloseWrite();
    aRelease.CloseWrite();
    aReport.CloseRead();
    aStart.WaitForEnd();
    OrkFileStorage* storage = new OrkFileStorage;
    OrkStatus status;
    bool opened = storage->Open(aName.c_str(), status, Ork_Write, Ork_OnDisk);
    char byte = opened ? '1' : '0';
    if (write(aReport.TheEnds[1], &byte, 1) != 1)
      _exit(2);
    if (opened)
      aRelease.WaitForEnd();
    // No destructors: a killed writer leaves its files as they are.
    _exit(0);
  }

  pid_t Pid() const { return ThePid; }

  void Kill()
  {
    kill(ThePid, SIGKILL);
    Wait();
  }

  void Wait()
  {
    int status;
    waitpid(ThePid, &status, 0);
  }

private:
  pid_t ThePid;
};

// A child that holds the database (when it could open it) until Release.
struct OrkHolder
{
  explicit OrkHolder(const std::string& aName) : TheChild(aName, TheStart, TheRelease, TheReport)
  {
    TheStart.CloseWrite();
    TheOpened = TheReport.ReadByte() == '1';
  }
  void Release()
  {
    TheRelease.CloseWrite();
    TheChild.Wait();
  }
  pid_t Pid() const { return TheChild.Pid(); }

  OrkPipe2 TheStart;
  OrkPipe2 TheRelease;
  OrkPipe2 TheReport;
  OrkLockChild TheChild;
  bool TheOpened;
};

class OrkFileLockTest : public OrkStorageTest
{
protected:
  // Whether another process can open the database now.
  bool OtherProcessOpens()
  {
    OrkHolder other(Name());
    other.Release();
    return other.TheOpened;
  }

  void SetUp() override
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
  }
};
} // namespace

TEST_F(OrkFileLockTest, SecondProcessIsToldWhoHoldsTheDatabase)
{
  OrkHolder holder(Name());
  ASSERT_TRUE(holder.TheOpened);

  OrkDString user;
  OrkDString host;
  OrkUtilUserName(user);
  OrkUtilHostName(host);
  OrkDString expected;
  expected.Format("%s@%s:%d (%s)", static_cast<const char*>(user), static_cast<const char*>(host),
                  static_cast<int>(holder.Pid()), Name().c_str());
  for (OrkOpenModes mode : {Ork_Write, Ork_ReadOnly}) {
    OrkFileStorage storage;
    OrkStatus status;
    EXPECT_FALSE(OpenStorage(storage, status, mode));
    EXPECT_EQ(OrkStatus::DatabaseLocked, status.Code());
    EXPECT_STREQ(expected, status.Detail());
  }

  holder.TheChild.Kill();
  EXPECT_EQ(0, access(LockFile().c_str(), F_OK)) << "a killed writer leaves its lock file behind";
  OrkFileStorage storage;
  OrkStatus status;
  EXPECT_TRUE(OpenStorage(storage, status)) << status.Detail();
  std::string record = OrkTestReadFile(LockFile());
  ASSERT_EQ(168u, record.size());
  EXPECT_STREQ(user, record.c_str());
  EXPECT_STREQ(host, record.c_str() + 32);
  EXPECT_EQ(static_cast<uint32_t>(getpid()), OrkTestLE32(record, 164));
}

// Two names whose data files are one file, through a symbolic or a hard
// link: each has its own lock file, but the data file itself is locked.
// A data file with two names is not opened at all once it is free: the
// log of a crash would be found through one of them only.
TEST_F(OrkFileLockTest, OneDataFileHasOneWriterWhateverThePath)
{
  const std::string alias = TheDir.File("alias");
  for (bool symbolic : {true, false}) {
    unlink((alias + ".db").c_str());
    OrkHolder holder(Name());
    ASSERT_TRUE(holder.TheOpened);
    ASSERT_EQ(0, symbolic ? symlink(DataFile().c_str(), (alias + ".db").c_str())
                          : link(DataFile().c_str(), (alias + ".db").c_str()));
    for (OrkOpenModes mode : {Ork_Write, Ork_ReadOnly}) {
      OrkFileStorage storage;
      OrkStatus status;
      EXPECT_FALSE(storage.Open(alias.c_str(), status, mode, Ork_OnDisk)) << symbolic;
      EXPECT_EQ(OrkStatus::DatabaseLocked, status.Code()) << symbolic;
      EXPECT_NE(nullptr, strstr(status.Detail(), (":" + std::to_string(holder.Pid()) + " (").c_str()))
        << status.Detail();
    }
    holder.Release();
    OrkFileStorage storage;
    OrkStatus status;
    if (!symbolic) {
      for (const std::string& name : {alias, Name()}) {
        EXPECT_FALSE(storage.Open(name.c_str(), status, Ork_Write, Ork_OnDisk)) << name;
        EXPECT_EQ(OrkStatus::SeveralNames, status.Code()) << name;
      }
      unlink((alias + ".db").c_str());
      continue;
    }
    EXPECT_TRUE(storage.Open(alias.c_str(), status, Ork_Write, Ork_OnDisk)) << "free again";
    OrkFileStorage second;
    EXPECT_FALSE(OpenStorage(second, status)) << "and now held through the other path";
    EXPECT_EQ(OrkStatus::OpenedTwice, status.Code());
  }
}

// Writers that come and go: whoever is refused is told who holds the
// database, never that the lock file cannot be made.
TEST_F(OrkFileLockTest, RefusedWriterIsAlwaysToldTheHolder)
{
  const int children = 4;
  OrkPipe2 report;
  std::vector<pid_t> pids;
  for (int i = 0; i < children; i++) {
    pid_t pid = fork();
    if (pid == 0) {
      report.CloseRead();
      for (int round = 0; round < 150; round++) {
        OrkFileStorage storage;
        OrkStatus status;
        testing::internal::CaptureStdout();
        bool opened = storage.Open(Name().c_str(), status, Ork_Write, Ork_OnDisk);
        testing::internal::GetCapturedStdout();
        bool told = status.Code() == OrkStatus::DatabaseLocked && strstr(status.Detail(), ":-1 ") == nullptr;
        char byte = opened ? '1' : told ? '0' : 'x';
        if (write(report.TheEnds[1], &byte, 1) != 1)
          _exit(2);
      }
      _exit(0);
    }
    pids.push_back(pid);
  }
  report.CloseWrite();
  std::string bytes;
  for (char byte; read(report.TheEnds[0], &byte, 1) == 1;)
    bytes += byte;
  for (pid_t pid : pids)
    waitpid(pid, nullptr, 0);
  EXPECT_EQ(std::string::npos, bytes.find('x')) << bytes;
  EXPECT_NE(std::string::npos, bytes.find('1'));
}

TEST_F(OrkFileLockTest, ProcessesStartingTogetherNeverBothWrite)
{
  const int children = 6;
  for (int round = 0; round < 5; round++) {
    OrkPipe2 start;
    OrkPipe2 release;
    OrkPipe2 report;
    std::vector<OrkLockChild> starters;
    for (int i = 0; i < children; i++)
      starters.emplace_back(Name(), start, release, report);
    start.CloseWrite();
    int opened = 0;
    for (int i = 0; i < children; i++)
      opened += report.ReadByte() == '1';
    EXPECT_EQ(1, opened) << "round " << round;
    release.CloseWrite();
    for (OrkLockChild& child : starters)
      child.Wait();
  }
}

TEST_F(OrkFileLockTest, SameProcessCannotOpenTwice)
{
  OrkFileStorage first;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(first, status));
  for (OrkOpenModes mode : {Ork_Write, Ork_ReadOnly}) {
    OrkFileStorage second;
    OrkStatus refused;
    EXPECT_FALSE(OpenStorage(second, refused, mode));
    EXPECT_EQ(OrkStatus::OpenedTwice, refused.Code());
  }
  EXPECT_FALSE(OtherProcessOpens()) << "the refused opens did not drop the first one's lock";
}

// A leftover of any length is replaced by exactly one record.
TEST_F(OrkFileLockTest, LeftoverLockFileDoesNotBlock)
{
  for (size_t length : {10, 168, 300}) {
    OrkTestWriteFile(LockFile(), std::string(length, 'x'));
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status)) << length;
    std::string record = OrkTestReadFile(LockFile());
    EXPECT_EQ(168u, record.size()) << length;
    EXPECT_EQ(static_cast<uint32_t>(getpid()), OrkTestLE32(record, 164)) << length;
    storage.Close();
    EXPECT_NE(0, access(LockFile().c_str(), F_OK));
    EXPECT_TRUE(OtherProcessOpens()) << "closing released the lock";
  }
}

TEST_F(OrkFileLockTest, ReadersShareAnUnlockedDatabase)
{
  OrkFileStorage reader;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(reader, status, Ork_ReadOnly));
  EXPECT_NE(0, access(LockFile().c_str(), F_OK)) << "a reader takes no lock";
  OrkFileStorage writer;
  EXPECT_TRUE(OpenStorage(writer, status));
}

// A child started by fork (to print, to run a command) that ends through
// exit runs the destructors of the parent's databases: they must leave the
// parent's files and lock alone.
TEST_F(OrkFileLockTest, ForkedChildLeavesTheParentsDatabaseAlone)
{
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  OrkDynBuffer buffer;
  OrkTestFillRecord(buffer, 30, 1);
  long address = storage.Save(buffer);
  ASSERT_TRUE(storage.CommitTransaction());
  // Overwriting a committed block makes the log that the child must leave.
  OrkTestFillRecord(buffer, 30, 2);
  ASSERT_TRUE(storage.Update(address, buffer));
  const std::string before = OrkTestReadFile(DataFile());
  pid_t child = fork();
  if (child == 0) {
    storage.Close();
    _exit(0);
  }
  int childStatus;
  waitpid(child, &childStatus, 0);
  EXPECT_EQ(before, OrkTestReadFile(DataFile())) << "nothing written by the child";
  EXPECT_EQ(0, access(LockFile().c_str(), F_OK));
  EXPECT_EQ(0, access(LogFile().c_str(), F_OK));
  EXPECT_FALSE(OtherProcessOpens()) << "the parent still holds the lock";
  EXPECT_TRUE(storage.CommitTransaction());
  EXPECT_EQ(OrkTestBufferBytes(buffer), Restored(storage, address));
}

// The application keeps its databases in static objects: they close at
// program exit and give up the lock. (Whether that works also after the
// lock registry's own static is gone is shown by the program's end-to-end
// tests under the address sanitizer, in a process that starts afresh.)
TEST_F(OrkFileLockTest, DatabaseInAStaticObjectClosesAtExit)
{
  pid_t child = fork();
  if (child == 0) {
    static OrkFileStorage storage;
    OrkStatus status;
    if (!OpenStorage(storage, status))
      _exit(2);
    exit(0);
  }
  int status;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(0, access(LockFile().c_str(), F_OK)) << "closed at exit";
  EXPECT_TRUE(OtherProcessOpens());
}
