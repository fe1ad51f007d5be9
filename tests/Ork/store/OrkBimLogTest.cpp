#include "FileStatus.h"
#include "OrkBinFile.h"
#include "OrkCrashPoint.h"
#include "OrkFileMaker.h"
#include "OrkIof.h"
#include "OrkStorageTestSupport.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {
const long First = 112;
// The salted form: mark, header copy, salt and checksum, then entries of
// address, 64 bytes, salt and checksum.
const size_t Start = 122;
const size_t Entry = 76;
// A log of after-images: mark, header copy, count and seal, then entries
// of address, 64 bytes and checksum.
const size_t ImagesStart = 122;
const size_t ImageEntry = 72;

uint32_t OrkTestCrc32(const std::string& aBytes)
{
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : aBytes) {
    crc ^= byte;
    for (int k = 0; k < 8; k++)
      crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// The same log as the program wrote before entries carried checksums.
std::string OldForm(const std::string& aLog)
{
  std::string old = std::string("\x70\x00", 2) + aLog.substr(2, 112);
  for (size_t at = Start; at + Entry <= aLog.size(); at += Entry)
    old += aLog.substr(at, Entry - 8);
  return old;
}

// The same log as the program wrote before entries carried salts.
std::string CheckedForm(const std::string& aLog)
{
  std::string header = aLog.substr(2, 112);
  std::string checked = std::string("\x70\x80", 2) + header + std::string(4, '\0');
  OrkTestPutLE32(checked, 114, OrkTestCrc32(header));
  for (size_t at = Start; at + Entry <= aLog.size(); at += Entry) {
    std::string entry = aLog.substr(at, Entry - 8) + std::string(4, '\0');
    OrkTestPutLE32(entry, Entry - 8, OrkTestCrc32(entry.substr(0, Entry - 8)));
    checked += entry;
  }
  return checked;
}

long BlockAt(int aIndex)
{
  return First + 64L * aIndex;
}

// No entry of the log carries the salt of its header copy: a rollback
// would write none of them back.
void ExpectNoEntryOfTheHeaderCopy(const std::string& aLog, const char* aWhat)
{
  ASSERT_EQ(0u, (aLog.size() - Start) % Entry) << aWhat;
  for (size_t at = Start; at < aLog.size(); at += Entry)
    EXPECT_NE(OrkTestLE32(aLog, 114), OrkTestLE32(aLog, at + 68)) << aWhat << ": entry at " << at;
}

// Opens for writing and hands back what the open printed.
bool OpenCapturing(OrkFileStorage& aStorage, const std::string& aName, std::string& aOutput)
{
  OrkStatus status;
  testing::internal::CaptureStdout();
  bool opened = aStorage.Open(aName.c_str(), status, Ork_Write, Ork_OnDisk);
  aOutput = testing::internal::GetCapturedStdout();
  return opened;
}

// A committed file with two records, then an unfinished transaction that
// grows the first record from one block to three and deletes the second,
// left behind as a crash leaves it. Its commits go by before-images.
class OrkRollbackTest : public OrkStorageTest
{
protected:
  void SetUp() override
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    storage.SetMostAfterImages(0);
    OrkDynBuffer buffer;
    OrkTestFillRecord(buffer, 40, 1);
    TheFirstBytes = OrkTestBufferBytes(buffer);
    TheFirst = storage.Save(buffer);
    OrkTestFillRecord(buffer, 100, 2);
    TheSecondBytes = OrkTestBufferBytes(buffer);
    TheSecond = storage.Save(buffer);
    ASSERT_TRUE(storage.CommitTransaction());
    TheCommitted = OrkTestReadFile(DataFile());
    OrkTestFillRecord(buffer, 120, 3);
    CrashInCommit(storage, [&] { return storage.Update(TheFirst, buffer) && storage.Delete(TheSecond); });
    TheLog = OrkTestReadFile(LogFile());
  }

  void ExpectCommittedState()
  {
    std::string file = OrkTestReadFile(DataFile());
    ASSERT_EQ(TheCommitted.size(), file.size()) << "appended blocks are cut off";
    EXPECT_EQ(TheCommitted.substr(FileStatus::ByteSize), file.substr(FileStatus::ByteSize));
    // The header of the commit, but for the times of the later opens.
    EXPECT_EQ(TheCommitted.substr(0, 76), file.substr(0, 76));
    EXPECT_EQ(TheCommitted.substr(88, 21), file.substr(88, 21));
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status));
    EXPECT_EQ(TheFirstBytes, Restored(storage, TheFirst));
    EXPECT_EQ(TheSecondBytes, Restored(storage, TheSecond));
    EXPECT_EQ(0, storage.NumberOfFreeBlocks());
  }

  bool OpenAfterCrash(OrkStatus& aStatus, OrkOpenModes aMode = Ork_Write)
  {
    OrkFileStorage storage;
    return OpenStorage(storage, aStatus, aMode);
  }

  long TheFirst = 0;
  long TheSecond = 0;
  std::string TheFirstBytes;
  std::string TheSecondBytes;
  std::string TheCommitted;
  std::string TheLog;
};
} // namespace

TEST_F(OrkRollbackTest, CrashLeavesTheFileMarkedOpenWithTheBeforeImages)
{
  std::string file = OrkTestReadFile(DataFile());
  EXPECT_EQ(1, file[109]);
  EXPECT_EQ(static_cast<size_t>(BlockAt(5)), file.size()) << "two blocks appended";
  EXPECT_EQ(0xA070, OrkTestLE16(TheLog, 0)) << "the salted form";
  EXPECT_EQ(TheCommitted.substr(0, 100), TheLog.substr(2, 100)) << "header copy of the commit";
  EXPECT_EQ(OrkTestCrc32(TheLog.substr(2, 116)), OrkTestLE32(TheLog, 118)) << "over the copy and the salt";
  ASSERT_EQ(Start + 3 * Entry, TheLog.size()) << "the updated first block and the two blocks of the deleted record";
  EXPECT_EQ(static_cast<uint32_t>(TheFirst), OrkTestLE32(TheLog, Start));
  EXPECT_EQ(TheCommitted.substr(TheFirst, 64), TheLog.substr(Start + 4, 64));
  for (size_t at = Start; at < TheLog.size(); at += Entry) {
    EXPECT_EQ(OrkTestLE32(TheLog, 114), OrkTestLE32(TheLog, at + 68)) << "the salt of the header copy";
    EXPECT_EQ(OrkTestCrc32(TheLog.substr(at, 72)), OrkTestLE32(TheLog, at + 72));
  }
}

TEST_F(OrkRollbackTest, NextOpenRollsBackToTheCommit)
{
  testing::internal::CaptureStdout();
  OrkStatus status;
  EXPECT_TRUE(OpenAfterCrash(status));
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, output.find("Rolled back 3 block(s).")) << output;
  EXPECT_NE(std::string::npos, output.find("completed...")) << output;
  ExpectCommittedState();
}

TEST_F(OrkRollbackTest, CutLastEntryIsIgnored)
{
  OrkTestWriteFile(LogFile(), TheLog + TheLog.substr(Start, 30));
  OrkStatus status;
  EXPECT_TRUE(OpenAfterCrash(status));
  ExpectCommittedState();
}

// A rollback cut short at any point is made again by the next open.
TEST_F(OrkRollbackTest, RollbackCutShortIsRepeated)
{
  const std::string crashedFile = OrkTestReadFile(DataFile());
  for (const char* point : {"rollback-block", "rollback-replayed", "rollback-header-written"}) {
    OrkTestWriteFile(DataFile(), crashedFile);
    OrkTestWriteFile(LogFile(), TheLog);
    ASSERT_TRUE(OrkTestDieAt(point, [&] {
      OrkIofSetBatch();
      OrkFileStorage* storage = new OrkFileStorage;
      OrkStatus status;
      storage->Open(Name().c_str(), status, Ork_Write, Ork_OnDisk);
    })) << point;
    OrkStatus openStatus;
    EXPECT_TRUE(OpenAfterCrash(openStatus)) << point;
    ExpectCommittedState();
  }
}

// A log that cannot be trusted is not applied, and is kept as it is.
TEST_F(OrkRollbackTest, DamagedLogIsReportedAndKept)
{
  const struct {
    const char* what;
    size_t offset;
    uint32_t value;
  } cases[] = {
    {"entry address not a block", Start, 113},
    {"entry address beyond the committed end", Start + Entry, static_cast<uint32_t>(BlockAt(3))},
    {"entry address zero", Start + 2 * Entry, 0},
    {"header copy of another open", 2 + 84, 12345},
    {"header copy with a bad block size", 2 + 100, 300},
    {"header copy with another block size than the file", 2 + 100, 128},
    {"header copy with an end past the file", 2 + 88, 0x7FFFFF00},
    {"bad header size field", 0, 111},
  };
  std::string crashed = OrkTestReadFile(DataFile());
  for (const auto& c : cases) {
    std::string log = TheLog;
    if (c.offset == 0 || c.offset == 2 + 100)
      log[c.offset] = static_cast<char>(c.value), log[c.offset + 1] = static_cast<char>(c.value >> 8);
    else
      OrkTestPutLE32(log, c.offset, c.value);
    OrkTestWriteFile(LogFile(), log);
    OrkStatus status;
    EXPECT_FALSE(OpenAfterCrash(status)) << c.what;
    EXPECT_EQ(OrkStatus::RollbackFailed, status.Code()) << c.what;
    EXPECT_EQ(log, OrkTestReadFile(LogFile())) << c.what;
    EXPECT_EQ(crashed, OrkTestReadFile(DataFile())) << c.what;
  }
  OrkTestWriteFile(LogFile(), TheLog);
  OrkStatus status;
  EXPECT_TRUE(OpenAfterCrash(status)) << "the kept log still serves";
  ExpectCommittedState();
}

// A flipped bit anywhere in a whole entry, or in the header copy, is found
// before anything is written back; a cut last entry is the one the crash
// interrupted and is dropped.
TEST_F(OrkRollbackTest, FlippedBitKeepsTheLogAndTheFile)
{
  const std::string crashed = OrkTestReadFile(DataFile());
  for (size_t at : {size_t(20), size_t(116), Start + 30, Start + Entry + 5, Start + 3 * Entry - 1}) {
    std::string log = TheLog;
    log[at] ^= 0x10;
    OrkTestWriteFile(LogFile(), log);
    OrkStatus status;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(OpenAfterCrash(status)) << at;
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Log-file is damaged")) << output;
    EXPECT_EQ(OrkStatus::RollbackFailed, status.Code()) << at;
    EXPECT_EQ(log, OrkTestReadFile(LogFile())) << at;
    EXPECT_EQ(crashed, OrkTestReadFile(DataFile())) << at;
  }
  OrkTestWriteFile(LogFile(), TheLog.substr(0, TheLog.size() - 9));
  OrkStatus status;
  EXPECT_TRUE(OpenAfterCrash(status)) << "a cut last entry is dropped";
  std::string file = OrkTestReadFile(DataFile());
  EXPECT_EQ(TheCommitted.substr(TheFirst, 64), file.substr(TheFirst, 64));
  EXPECT_EQ(TheCommitted.substr(TheSecond, 64), file.substr(TheSecond, 64));
}

// Entries after the last log sync may reach the disk in any state before
// a power loss: cut, torn, as zeros where the file's size outran its bytes,
// or left over from an earlier header copy. Such a tail is dropped, and the
// rollback writes back the entries before it.
TEST_F(OrkRollbackTest, AnUnsyncedTailIsDropped)
{
  std::string first = TheLog.substr(Start, Entry);
  std::string stale = first;
  OrkTestPutLE32(stale, 68, OrkTestLE32(TheLog, 114) + 1);
  OrkTestPutLE32(stale, 72, OrkTestCrc32(stale.substr(0, 72)));
  std::string torn = first;
  torn.replace(40, 36, 36, '\0');
  const struct
  {
    const char* what;
    std::string tail;
  } cases[] = {
    {"zeros", std::string(2 * Entry, '\0')},
    {"an entry of the header copy before", stale},
    {"a torn entry, then a whole one", torn + first},
    {"a torn entry and a cut one", torn + first.substr(0, 20)},
  };
  const std::string crashed = OrkTestReadFile(DataFile());
  for (const auto& c : cases) {
    OrkTestWriteFile(DataFile(), crashed);
    OrkTestWriteFile(LogFile(), TheLog + c.tail);
    testing::internal::CaptureStdout();
    OrkStatus status;
    EXPECT_TRUE(OpenAfterCrash(status)) << c.what;
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Rolled back 3 block(s).")) << c.what << output;
    ExpectCommittedState();
  }
}

// The open mark goes to the disk with the blocks it covers, so a power
// loss may keep any of them without it: the log, synced before them, tells
// what was overwritten. A file that holds every before-image needs nothing.
TEST_F(OrkRollbackTest, BlocksThatReachedTheDiskWithoutTheMarkAreRolledBack)
{
  const std::string crashed = OrkTestReadFile(DataFile());
  const std::string header = TheCommitted.substr(0, FileStatus::ByteSize);
  std::string oneBlock = TheCommitted;
  oneBlock.replace(TheFirst, 64, crashed.substr(TheFirst, 64));
  const struct
  {
    const char* what;
    std::string file;
    bool rolledBack;
  } cases[] = {
    {"the mark and the blocks", crashed, true},
    {"the blocks without the mark", header + crashed.substr(FileStatus::ByteSize), true},
    {"one block without the mark", oneBlock, true},
    {"neither", TheCommitted, false},
  };
  for (const auto& c : cases) {
    for (OrkOpenModes mode : {Ork_ReadOnly, Ork_Write}) {
      OrkTestWriteFile(DataFile(), c.file);
      OrkTestWriteFile(LogFile(), TheLog);
      testing::internal::CaptureStdout();
      OrkStatus status;
      EXPECT_TRUE(OpenAfterCrash(status, mode)) << c.what;
      std::string output = testing::internal::GetCapturedStdout();
      EXPECT_EQ(c.rolledBack, output.find("Rolled back 3 block(s).") != std::string::npos) << c.what << output;
      ExpectCommittedState();
    }
  }
}

// A log whose header copy is not the file's header (a commit came after
// it) is never read, whatever its entries hold.
TEST_F(OrkRollbackTest, BeforeImagesOfAnEarlierCommitAreNotRead)
{
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  OrkDynBuffer buffer;
  OrkTestFillRecord(buffer, 30, 4);
  ASSERT_TRUE(storage.Update(TheFirst, buffer));
  ASSERT_TRUE(storage.CommitTransaction());
  storage.Abort();
  std::string committed = OrkTestReadFile(DataFile());
  OrkTestWriteFile(LogFile(), TheLog);
  OrkFileStorage again;
  std::string output;
  ASSERT_TRUE(OpenCapturing(again, Name(), output));
  EXPECT_EQ(std::string::npos, output.find("Rollback")) << output;
  EXPECT_EQ(OrkTestBufferBytes(buffer), Restored(again, TheFirst));
  EXPECT_EQ(committed.substr(FileStatus::ByteSize), OrkTestReadFile(DataFile()).substr(FileStatus::ByteSize));
}

// A damaged entry is taken for the unsynced tail only while the data file
// shows its block unchanged: the crash came before that block was written.
TEST_F(OrkRollbackTest, ADamagedEntryWhoseBlockIsUnchangedIsDropped)
{
  std::string file = OrkTestReadFile(DataFile());
  long last = OrkTestLE32(TheLog, Start + 2 * Entry);
  file.replace(last, 64, TheCommitted.substr(last, 64));
  OrkTestWriteFile(DataFile(), file);
  std::string log = TheLog;
  log[Start + 2 * Entry + 30] ^= 0x10;
  OrkTestWriteFile(LogFile(), log);
  testing::internal::CaptureStdout();
  OrkStatus status;
  EXPECT_TRUE(OpenAfterCrash(status));
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, output.find("Rolled back 2 block(s).")) << output;
  ExpectCommittedState();
}

TEST_F(OrkRollbackTest, LogsOfTheOlderFormsStillRollBack)
{
  const std::string crashed = OrkTestReadFile(DataFile());
  for (const std::string& log : {OldForm(TheLog), CheckedForm(TheLog)}) {
    OrkTestWriteFile(DataFile(), crashed);
    OrkTestWriteFile(LogFile(), log);
    testing::internal::CaptureStdout();
    OrkStatus status;
    EXPECT_TRUE(OpenAfterCrash(status));
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Rolled back 3 block(s).")) << output;
    ExpectCommittedState();
  }
  std::string damaged = CheckedForm(TheLog);
  damaged[Start + 10] ^= 1;
  OrkTestWriteFile(DataFile(), crashed);
  OrkTestWriteFile(LogFile(), damaged);
  OrkStatus status;
  EXPECT_FALSE(OpenAfterCrash(status)) << "a checked log has no tail to drop";
}

// A log that others can read shows the database; one that another user
// made could write anything into it. A lock file of another user, which
// no writer holds, was left by a run that is gone: it goes, and locks
// nobody out.
TEST_F(OrkRollbackTest, LogIsPrivateToTheDatabasesOwner)
{
  chmod(LogFile().c_str(), 0666);
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status)) << "rolled back";
    struct stat info;
    ASSERT_EQ(0, stat(LogFile().c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 07777) << "the existing log is made private";
  }
  ExpectCommittedState();
  if (geteuid() != 0)
    GTEST_SKIP() << "files of another user need root";
  OrkTestWriteFile(LogFile(), "");
  ASSERT_EQ(0, chown(LogFile().c_str(), 12345, 12345));
  {
    OrkFileStorage storage;
    OrkStatus status;
    EXPECT_FALSE(OpenStorage(storage, status)) << "a log of another user is not used";
  }
  unlink(LogFile().c_str());
  OrkTestWriteFile(LockFile(), "");
  ASSERT_EQ(0, chown(LockFile().c_str(), 12345, 12345));
  OrkFileStorage storage;
  OrkStatus status;
  EXPECT_TRUE(OpenStorage(storage, status)) << "a lock file of another user that nobody holds is replaced";
  struct stat info;
  ASSERT_EQ(0, stat(LockFile().c_str(), &info));
  EXPECT_EQ(geteuid(), info.st_uid);
}

TEST_F(OrkRollbackTest, MissingOrEmptyLogFailsTheOpen)
{
  for (const std::string& log : {std::string(), TheLog.substr(0, 113)}) {
    OrkTestWriteFile(LogFile(), log);
    if (log.empty())
      unlink(LogFile().c_str());
    OrkStatus status;
    EXPECT_FALSE(OpenAfterCrash(status));
    EXPECT_EQ(OrkStatus::RollbackFailed, status.Code());
  }
}

TEST_F(OrkRollbackTest, ForcedOpenTakesTheFileAsItIsAndKeepsTheLog)
{
  std::string damaged = TheLog;
  OrkTestPutLE32(damaged, Start, 113);
  OrkTestWriteFile(LogFile(), damaged);
  OrkStatus status;
  EXPECT_TRUE(OpenAfterCrash(status, Ork_WriteForced));
  EXPECT_EQ(damaged, OrkTestReadFile(LogFile() + ".damaged"));
  unlink(LogFile().c_str());
  EXPECT_TRUE(OpenAfterCrash(status, Ork_WriteForced)) << "also without a log";
}

// The rollback reaches the disk before the file is read into memory.
TEST_F(OrkRollbackTest, InMemoryOpenRollsBackOnDisk)
{
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(storage.Open(Name().c_str(), status, Ork_Write, Ork_InMemory));
    EXPECT_EQ(TheFirstBytes, Restored(storage, TheFirst));
    storage.Abort();
  }
  ExpectCommittedState();
}

// A reader does not wait for the next writer: it rolls back under the lock,
// which it gives up again.
TEST_F(OrkRollbackTest, ReadOnlyOpenRollsBackFirst)
{
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status, Ork_ReadOnly));
    EXPECT_EQ(TheSecondBytes, Restored(storage, TheSecond));
    EXPECT_NE(0, access(LockFile().c_str(), F_OK));
  }
  ExpectCommittedState();
}

TEST_F(OrkRollbackTest, ReadOnlyOpenWithADamagedLogIsRefused)
{
  std::string damaged = TheLog;
  OrkTestPutLE32(damaged, Start, 113);
  OrkTestWriteFile(LogFile(), damaged);
  OrkStatus status;
  EXPECT_FALSE(OpenAfterCrash(status, Ork_ReadOnly));
  EXPECT_EQ(OrkStatus::RollbackFailed, status.Code());
  EXPECT_EQ(damaged, OrkTestReadFile(LogFile()));
  EXPECT_NE(0, access(LockFile().c_str(), F_OK));
}

TEST_F(OrkStorageTest, CrashRightAfterACommitKeepsIt)
{
  OrkDynBuffer buffer;
  long address;
  std::string committed;
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    storage.SetMostAfterImages(0);
    OrkTestFillRecord(buffer, 40, 1);
    address = storage.Save(buffer);
    storage.CommitTransaction();
    OrkTestFillRecord(buffer, 90, 2);
    storage.Update(address, buffer);
    storage.CommitTransaction();
    committed = OrkTestReadFile(DataFile());
    // Blocks appended past the committed end need no before-image.
    OrkDynBuffer appended;
    OrkTestFillRecord(appended, 100, 3);
    storage.Save(appended);
    storage.Abort();
  }
  EXPECT_EQ(0, committed[109]) << "the commit marks the file closed";
  ExpectNoEntryOfTheHeaderCopy(OrkTestReadFile(LogFile()), "the commit emptied the log");
  EXPECT_LT(committed.size(), OrkTestReadFile(DataFile()).size());
  OrkFileStorage storage;
  std::string output;
  ASSERT_TRUE(OpenCapturing(storage, Name(), output));
  EXPECT_EQ(std::string::npos, output.find("Rollback")) << output;
  EXPECT_EQ(OrkTestBufferBytes(buffer), Restored(storage, address));
  EXPECT_EQ(committed, OrkTestReadFile(DataFile()).substr(0, committed.size()))
    << "the blocks past the committed end are free to be written over";
}

// A commit leaves its before-images behind the next header copy, and the
// next commit writes its own over them: a crash in a smaller commit after
// it rolls back that commit's blocks only, never into the state before the
// larger one. The close cuts what is left behind.
TEST_F(OrkStorageTest, ACrashInASmallerCommitTakesNoneOfTheLargerOnesBeforeImages)
{
  const struct
  {
    const char* point;
    const char* output;
  } cases[] = {{"log-synced", ""}, {"pending-written", "Rolled back 4 block(s)."}};
  for (const auto& c : cases) {
    const char* point = c.point;
    for (const std::string& file : {DataFile(), LogFile()})
      unlink(file.c_str());
    std::vector<long> addresses;
    std::vector<std::string> larger;
    OrkDynBuffer buffer;
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    storage.SetMostAfterImages(0);
    for (int i = 0; i < 4; i++) {
      OrkTestFillRecord(buffer, 200, i);
      addresses.push_back(storage.Save(buffer));
    }
    ASSERT_TRUE(storage.CommitTransaction());
    for (int i = 0; i < 4; i++) {
      OrkTestFillRecord(buffer, 200, 10 + i);
      larger.push_back(OrkTestBufferBytes(buffer));
      ASSERT_TRUE(storage.Update(addresses[i], buffer));
    }
    ASSERT_TRUE(storage.CommitTransaction());
    const size_t logged = OrkTestReadFile(LogFile()).size();
    EXPECT_EQ(Start + 16 * Entry, logged) << "four records of four blocks";
    ExpectNoEntryOfTheHeaderCopy(OrkTestReadFile(LogFile()), "after the larger commit");
    OrkTestFillRecord(buffer, 200, 20);
    ASSERT_TRUE(OrkTestDieAt(point, [&] {
      if (storage.Update(addresses[0], buffer))
        storage.CommitTransaction();
    })) << point;
    storage.Abort();
    EXPECT_EQ(logged, OrkTestReadFile(LogFile()).size()) << point << ": the log keeps its length";
    OrkFileStorage again;
    std::string output;
    ASSERT_TRUE(OpenCapturing(again, Name(), output)) << point;
    EXPECT_EQ(*c.output != 0, output.find("Rollback") != std::string::npos) << point << output;
    EXPECT_NE(std::string::npos, output.find(c.output)) << point << output;
    EXPECT_EQ(std::string::npos, output.find("ignored")) << point << output;
    for (int i = 0; i < 4; i++)
      EXPECT_EQ(larger[i], Restored(again, addresses[i])) << point << " record " << i;
    OrkTestFillRecord(buffer, 30, 30);
    ASSERT_TRUE(again.Update(addresses[1], buffer));
    again.SetMostAfterImages(0);
    ASSERT_TRUE(again.CommitTransaction());
    ASSERT_TRUE(again.Close());
    EXPECT_EQ(Start, OrkTestReadFile(LogFile()).size()) << point << ": the close cut the log";
  }
}

// A commit by before-images marks the file closed again, so that the small
// commits after it in the same open go by after-images.
TEST_F(OrkStorageTest, ALargeCommitLeavesTheFileClosedForTheSmallOnesAfterIt)
{
  long address = CreateWithRecord(40, 1);
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  storage.SetMostAfterImages(2);
  std::map<std::string, int>& passes = OrkTestCountCrashPoints();
  OrkDynBuffer large, small;
  OrkTestFillRecord(large, 300, 2);
  ASSERT_TRUE(storage.Update(address, large));
  ASSERT_TRUE(storage.CommitTransaction());
  EXPECT_EQ(1, passes["marked-open"]) << "six blocks: by before-images";
  EXPECT_EQ(0, OrkTestReadFile(DataFile())[109]) << "closed again";
  OrkTestFillRecord(small, 40, 3);
  long added = storage.Save(small);
  ASSERT_TRUE(storage.CommitTransaction());
  EXPECT_EQ(1, passes["after-images-synced"]);
  EXPECT_EQ(1, passes["marked-open"]);
  OrkSetCrashHook(nullptr);
  storage.Abort();
  OrkFileStorage again;
  std::string output;
  ASSERT_TRUE(OpenCapturing(again, Name(), output));
  EXPECT_EQ(std::string::npos, output.find("Rollback")) << output;
  EXPECT_EQ(OrkTestBufferBytes(large), Restored(again, address));
  EXPECT_EQ(OrkTestBufferBytes(small), Restored(again, added));
}

TEST_F(OrkStorageTest, FileWithoutLoggingReportsTheDamage)
{
  long address;
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    OrkDynBuffer buffer;
    OrkTestFillRecord(buffer, 40, 1);
    address = storage.Save(buffer);
    storage.SetLogOff();
    storage.CommitTransaction();
  }
  const std::string log = OrkTestReadFile(LogFile());
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  OrkDynBuffer buffer;
  OrkTestFillRecord(buffer, 10, 2);
  storage.Update(address, buffer);
  storage.Abort();
  EXPECT_EQ(log, OrkTestReadFile(LogFile())) << "no before-image without logging";
  OrkFileStorage again;
  EXPECT_FALSE(OpenStorage(again, status));
  EXPECT_EQ(OrkStatus::RollbackFailed, status.Code());
}

TEST_F(OrkStorageTest, CrashBeforeTheFirstChangeNeedsNoRollback)
{
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    OrkDynBuffer buffer;
    OrkTestFillRecord(buffer, 40, 1);
    storage.Save(buffer);
  }
  std::string closed = OrkTestReadFile(DataFile());
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status));
    storage.Abort();
  }
  EXPECT_EQ(closed, OrkTestReadFile(DataFile())) << "an open alone writes nothing";
  OrkFileStorage storage;
  std::string output;
  EXPECT_TRUE(OpenCapturing(storage, Name(), output));
  EXPECT_EQ(std::string::npos, output.find("Rollback")) << output;
}

// An open for writing that only reads, or (committing by before-images)
// only appends past the committed end, writes no log; the first
// overwritten committed block makes it (and syncs the directory) when there
// is none, and a crash after that is still rolled back.
TEST_F(OrkStorageTest, LogIsMadeByTheFirstBeforeImage)
{
  OrkDynBuffer first;
  OrkTestFillRecord(first, 40, 1);
  long address;
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    address = storage.Save(first);
  }
  // As earlier versions left a closed file: without its log.
  ASSERT_EQ(0, unlink(LogFile().c_str()));
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  storage.SetMostAfterImages(0);
  EXPECT_EQ(OrkTestBufferBytes(first), Restored(storage, address));
  OrkDynBuffer buffer;
  OrkTestFillRecord(buffer, 100, 2);
  long appended = storage.Save(buffer);
  ASSERT_TRUE(storage.CommitTransaction());
  EXPECT_NE(0, access(LogFile().c_str(), F_OK)) << "reading and appending need no log";
  OrkTestFillRecord(buffer, 40, 3);
  CrashInCommit(storage, [&] { return storage.Update(address, buffer); });
  EXPECT_EQ(Start + Entry, OrkTestReadFile(LogFile()).size()) << "made with the first before-image";
  OrkFileStorage again;
  std::string output;
  ASSERT_TRUE(OpenCapturing(again, Name(), output));
  EXPECT_NE(std::string::npos, output.find("Rolled back 1 block(s).")) << output;
  EXPECT_EQ(OrkTestBufferBytes(first), Restored(again, address));
  EXPECT_EQ(100u, Restored(again, appended).size()) << "the commit before the log was made holds";
}

// The log that a close leaves is taken over by the next writer without a
// directory sync. Before-images of the changes that a close made durable
// are never written back: the close drops them, and so does the next
// writer when a log still holds some (as a crash in the close leaves it).
TEST_F(OrkStorageTest, TheNextWriterTakesOverTheLogAndDropsWhatACloseLeftInIt)
{
  std::map<std::string, int>& passes = OrkTestCountCrashPoints();
  long address = CreateWithRecord(40, 1);
  EXPECT_EQ(1, passes["log-made"]) << "a new file makes its log";
  OrkDynBuffer buffer;
  OrkTestFillRecord(buffer, 40, 2);
  UpdateAndCloseLeavingTheLog(address, buffer);
  EXPECT_EQ(1, passes["log-made"]);
  EXPECT_EQ(1, passes["log-taken-over"]);
  EXPECT_EQ(Start + Entry, OrkTestReadFile(LogFile()).size());
  OrkSetCrashHook(nullptr);
  OrkFileStorage storage;
  std::string output;
  ASSERT_TRUE(OpenCapturing(storage, Name(), output));
  EXPECT_EQ(std::string::npos, output.find("Rollback")) << output;
  EXPECT_EQ(OrkTestBufferBytes(buffer), Restored(storage, address));
  OrkDynBuffer later;
  OrkTestFillRecord(later, 40, 3);
  CrashInCommit(storage, [&] { return storage.Update(address, later); });
  EXPECT_EQ(Start + Entry, OrkTestReadFile(LogFile()).size()) << "only the crashed commit's before-image";
  OrkFileStorage again;
  ASSERT_TRUE(OpenCapturing(again, Name(), output));
  EXPECT_NE(std::string::npos, output.find("Rolled back 1 block(s).")) << output;
  EXPECT_EQ(OrkTestBufferBytes(buffer), Restored(again, address)) << "the state the close made durable";
}

// A writer that takes over a log holding what a close left and dies at a
// point of its commit (the first time it passes it: the log is emptied
// once as it is taken over) leaves the state of that close or of its own
// commit, never the state from before the close.
TEST_F(OrkStorageTest, ACrashAfterTakingOverALeftLogKeepsWhatTheCloseMadeDurable)
{
  struct Case
  {
    const char* point;
    bool committed;
    bool byAfterImages;
  };
  // A commit by after-images that a process leaves whole in the log before
  // its sync is rolled forward: the system kept what the process wrote.
  const Case cases[] = {{"log-taken-over", false, false},      {"log-synced", false, false},
                        {"marked-open", false, false},         {"pending-written", false, false},
                        {"commit-header-synced", true, false}, {"log-emptied", false, false},
                        {"commit-log-reset", true, false},     {"log-taken-over", false, true},
                        {"after-images-written", true, true},  {"after-images-synced", true, true},
                        {"after-images-applied", true, true},  {"applied-header-synced", true, true}};
  OrkDynBuffer closed, later;
  OrkTestFillRecord(closed, 40, 2);
  OrkTestFillRecord(later, 40, 3);
  for (const Case& c : cases) {
    for (const std::string& file : {DataFile(), LogFile()})
      unlink(file.c_str());
    long address = CreateWithRecord(40, 1);
    UpdateAndCloseLeavingTheLog(address, closed);
    ASSERT_TRUE(OrkTestDieAt(c.point, [&] {
      OrkFileStorage storage;
      OrkStatus status;
      if (!OpenStorage(storage, status))
        return;
      storage.SetMostAfterImages(c.byAfterImages ? 1000 : 0);
      if (storage.Update(address, later))
        storage.CommitTransaction();
      storage.Close();
    })) << c.point << " was not reached";
    OrkFileStorage storage;
    std::string output;
    ASSERT_TRUE(OpenCapturing(storage, Name(), output)) << c.point;
    EXPECT_EQ(OrkTestBufferBytes(c.committed ? later : closed), Restored(storage, address)) << c.point;
  }
}

// A small commit waits for one sync, the log's: the data file is not
// touched until the close, and reads see the commit meanwhile.
TEST_F(OrkStorageTest, ASmallCommitIsMadeByTheLogAloneAndTheCloseWritesItIn)
{
  std::map<std::string, int>& passes = OrkTestCountCrashPoints();
  long address = CreateWithRecord(40, 1);
  const std::string closed = OrkTestReadFile(DataFile());
  OrkDynBuffer changed, added;
  OrkTestFillRecord(changed, 40, 2);
  OrkTestFillRecord(added, 100, 3);
  long appended;
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status));
    passes.clear();
    ASSERT_TRUE(storage.Update(address, changed));
    appended = storage.Save(added);
    ASSERT_TRUE(storage.CommitTransaction());
    EXPECT_EQ(1, passes["after-images-synced"]);
    EXPECT_EQ(0, passes["log-synced"] + passes["marked-open"] + passes["commit-header-synced"]);
    EXPECT_EQ(closed, OrkTestReadFile(DataFile()).substr(0, closed.size())) << "the committed file is untouched";
    std::string log = OrkTestReadFile(LogFile());
    EXPECT_EQ(std::string("\x70\xB0", 2), log.substr(0, 2));
    EXPECT_EQ(ImagesStart + 3 * ImageEntry, log.size()) << "the changed block and the two appended ones";
    EXPECT_EQ(OrkTestBufferBytes(changed), Restored(storage, address));
    ASSERT_TRUE(storage.Close());
  }
  EXPECT_EQ(1, passes["applied-header-synced"]);
  EXPECT_EQ(Start, OrkTestReadFile(LogFile()).size()) << "the close dropped the after-images";
  EXPECT_EQ(0, OrkTestReadFile(DataFile())[109]) << "closed";
  OrkSetCrashHook(nullptr);
  OrkFileStorage storage;
  std::string output;
  ASSERT_TRUE(OpenCapturing(storage, Name(), output));
  EXPECT_EQ(std::string::npos, output.find("Rollback")) << output;
  EXPECT_EQ(OrkTestBufferBytes(changed), Restored(storage, address));
  EXPECT_EQ(OrkTestBufferBytes(added), Restored(storage, appended));
}

// A record written once (seed 1), then committed again by after-images
// (seed 2) by a process that died before the data file took them: the
// files as that crash left them.
class OrkAfterImagesTest : public OrkStorageTest
{
protected:
  void SetUp() override
  {
    TheAddress = CreateWithRecord(40, 1);
    OrkTestFillRecord(TheFirst, 40, 1);
    OrkTestFillRecord(TheChanged, 40, 2);
    CrashAfterACommitByAfterImages(TheAddress, TheChanged);
    TheData = OrkTestReadFile(DataFile());
    TheLog = OrkTestReadFile(LogFile());
  }

  long TheAddress = 0;
  OrkDynBuffer TheFirst, TheChanged;
  std::string TheData, TheLog;
};

// After-images that a crash left in the log are rolled forward by the next
// open, also one for reading, and once only; a torn log is dropped and
// leaves the commit before it.
TEST_F(OrkAfterImagesTest, AreRolledForwardOnceAndATornLogIsDropped)
{
  std::string torn = TheLog;
  torn[ImagesStart + 10] ^= 1;
  OrkTestWriteFile(LogFile(), torn);
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status, Ork_ReadOnly));
    EXPECT_EQ(OrkTestBufferBytes(TheFirst), Restored(storage, TheAddress));
  }
  EXPECT_EQ(Start, OrkTestReadFile(LogFile()).size()) << "dropped";
  OrkTestWriteFile(DataFile(), TheData);
  OrkTestWriteFile(LogFile(), TheLog);
  {
    testing::internal::CaptureStdout();
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status, Ork_ReadOnly));
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Rolled forward 1 block(s).")) << output;
    EXPECT_EQ(OrkTestBufferBytes(TheChanged), Restored(storage, TheAddress));
    EXPECT_NE(0, access(LockFile().c_str(), F_OK));
  }
  OrkTestWriteFile(LogFile(), TheLog);
  OrkFileStorage storage;
  std::string output;
  ASSERT_TRUE(OpenCapturing(storage, Name(), output));
  EXPECT_EQ(std::string::npos, output.find("Rollback")) << "images in the file already: " << output;
  EXPECT_EQ(OrkTestBufferBytes(TheChanged), Restored(storage, TheAddress));
}

// A log of after-images as the program wrote it before it counted them (its
// seal covers every entry to the file's end) is rolled forward as well.
TEST_F(OrkAfterImagesTest, OfTheFormWithoutACountAreRolledForward)
{
  std::string entries = TheLog.substr(ImagesStart, ImageEntry * OrkTestLE32(TheLog, 114));
  std::string uncounted = std::string("\x70\x90", 2) + TheLog.substr(2, 112) + std::string(4, '\0') + entries;
  OrkTestPutLE32(uncounted, 114, OrkTestCrc32(TheLog.substr(2, 112) + entries));
  OrkTestWriteFile(LogFile(), uncounted);
  OrkFileStorage storage;
  std::string output;
  ASSERT_TRUE(OpenCapturing(storage, Name(), output));
  EXPECT_NE(std::string::npos, output.find("Rolled forward 1 block(s).")) << output;
  EXPECT_EQ(OrkTestBufferBytes(TheChanged), Restored(storage, TheAddress));
}

// Files whose log counts its truncations.
class OrkLogCuts : public OrkFileMaker
{
public:
  class File : public OrkBinFile
  {
  public:
    explicit File(int& aCuts) : TheCuts(aCuts) {}
    bool Truncate(long aLength) override
    {
      OrkDString name;
      FileName(name);
      std::string path(static_cast<const char*>(name));
      TheCuts += path.size() > 4 && path.compare(path.size() - 4, 4, ".bim") == 0;
      return OrkBinFile::Truncate(aLength);
    }

  private:
    int& TheCuts;
  };
  OrkBinFile* MakeFile() override { return new File(TheCuts); }
  int TheCuts = 0;
};

// Commits by after-images of any size overwrite the log in place: a small
// one after a large one neither cuts the log nor grows it again, and a
// crash in it, or in a commit by before-images after it, keeps the commits
// before it and its own once the log is synced, with no entry ignored.
TEST_F(OrkStorageTest, CommitsKeepTheLogsLengthAndACrashInASmallOneAfterALargeOneKeepsBoth)
{
  // The crash comes at the point's pass in the small commit: the large
  // commit is applied before it, the small one at the close.
  const struct
  {
    const char* point;
    int pass;
    bool byBeforeImages;
    bool committed;
  } cases[] = {{"after-images-written", 1, false, true},  {"after-images-synced", 1, false, true},
               {"after-images-applied", 2, false, true},  {"applied-header-synced", 2, false, true},
               {"log-synced", 1, true, false},            {"pending-written", 1, true, false},
               {"commit-header-synced", 1, true, true}};
  OrkDynBuffer large, largeChanged, small, smallChanged;
  OrkTestFillRecord(large, 3000, 1);
  OrkTestFillRecord(largeChanged, 3000, 2);
  OrkTestFillRecord(small, 40, 3);
  OrkTestFillRecord(smallChanged, 40, 4);
  for (const auto& c : cases) {
    for (const std::string& file : {DataFile(), LogFile()})
      unlink(file.c_str());
    long largeAt, smallAt;
    {
      OrkFileStorage storage;
      CreateStorage(storage, 64);
      largeAt = storage.Save(large);
      smallAt = storage.Save(small);
    }
    static const char* point;
    static int passes;
    point = c.point;
    passes = c.pass;
    ASSERT_TRUE(OrkTestDieAt(c.point, [&] {
      OrkLogCuts files;
      OrkFileStorage storage(&files);
      OrkStatus status;
      OrkSetCrashHook(nullptr);
      if (!OpenStorage(storage, status) || !storage.Update(largeAt, largeChanged) || !storage.CommitTransaction())
        return;
      OrkSetCrashHook([](const char* aPassed) {
        if (strcmp(aPassed, point) == 0 && --passes == 0)
          _exit(0);
      });
      int cuts = files.TheCuts;
      long length = static_cast<long>(OrkTestReadFile(LogFile()).size());
      storage.SetMostAfterImages(c.byBeforeImages ? 0 : 1000);
      if (storage.Update(smallAt, smallChanged) && storage.CommitTransaction() &&
          static_cast<long>(OrkTestReadFile(LogFile()).size()) == length && files.TheCuts == cuts)
        storage.Close();
    })) << c.point << " was not reached, or the log was cut";
    OrkFileStorage storage;
    std::string output;
    ASSERT_TRUE(OpenCapturing(storage, Name(), output)) << c.point;
    EXPECT_EQ(std::string::npos, output.find("ignored")) << c.point << ": " << output;
    EXPECT_EQ(OrkTestBufferBytes(largeChanged), Restored(storage, largeAt)) << c.point;
    EXPECT_EQ(OrkTestBufferBytes(c.committed ? smallChanged : small), Restored(storage, smallAt)) << c.point;
  }
}

// The data file takes a commit's blocks and the header that counts them in
// one sync, so a power loss may keep the header without a block: the log,
// still whole, rolls the block forward. A file that holds them all needs
// nothing.
TEST_F(OrkStorageTest, AHeaderThatReachedTheDiskBeforeItsBlocksIsRolledForward)
{
  long address = CreateWithRecord(40, 1);
  const std::string before = OrkTestReadFile(DataFile());
  OrkDynBuffer changed;
  OrkTestFillRecord(changed, 40, 2);
  ASSERT_TRUE(OrkTestDieAt("after-images-applied", [&] {
    OrkFileStorage storage;
    OrkStatus status;
    if (OpenStorage(storage, status) && storage.Update(address, changed) && storage.CommitTransaction())
      storage.Close();
  }));
  const std::string applied = OrkTestReadFile(DataFile());
  const std::string log = OrkTestReadFile(LogFile());
  ASSERT_NE(before.substr(0, FileStatus::ByteSize), applied.substr(0, FileStatus::ByteSize)) << "the header went in";
  ASSERT_EQ(0xB070, OrkTestLE16(log, 0)) << "the log is overwritten only after the sync";
  std::string headerOnly = applied;
  headerOnly.replace(address, 64, before.substr(address, 64));
  for (const auto& [file, rolledForward] : {std::pair{headerOnly, true}, std::pair{applied, false}}) {
    OrkTestWriteFile(DataFile(), file);
    OrkTestWriteFile(LogFile(), log);
    OrkFileStorage storage;
    std::string output;
    ASSERT_TRUE(OpenCapturing(storage, Name(), output));
    EXPECT_EQ(rolledForward, output.find("Rolled forward 1 block(s).") != std::string::npos) << output;
    EXPECT_EQ(OrkTestBufferBytes(changed), Restored(storage, address));
  }
}

// After-images that are whole by their seal but do not fit the file, or are
// not whole, are dropped, and the file keeps the commit before them; images
// that are no newer than the file are not read at all.
TEST_F(OrkAfterImagesTest, ThatDoNotFitTheFileAreDropped)
{
  ASSERT_EQ(1u, OrkTestLE32(TheLog, 114)) << "one image counted";
  TheLog.resize(ImagesStart + ImageEntry);
  // The entry's checksum and the seal, made again over a changed log.
  auto reseal = [](std::string& aLog) {
    OrkTestPutLE32(aLog, ImagesStart + ImageEntry - 4, OrkTestCrc32(aLog.substr(ImagesStart, ImageEntry - 4)));
    OrkTestPutLE32(aLog, 118, OrkTestCrc32(aLog.substr(2, 116) + aLog.substr(ImagesStart, ImageEntry - 4)));
  };
  const struct
  {
    const char* what;
    void (*change)(std::string&);
    bool dropped;
  } cases[] = {
    {"an entry between blocks", [](std::string& aLog) { OrkTestPutLE32(aLog, ImagesStart, 113); }, true},
    {"another block size", [](std::string& aLog) { aLog[102] = static_cast<char>(128); }, true},
    {"a committed end inside the header", [](std::string& aLog) { OrkTestPutLE32(aLog, 90, 64); }, true},
    {"an entry cut short", [](std::string& aLog) { aLog.resize(aLog.size() - 10); }, true},
    {"a write counter no newer than the file's", [](std::string& aLog) { OrkTestPutLE32(aLog, 6, 0); }, false},
  };
  for (const auto& c : cases) {
    std::string changedLog = TheLog;
    c.change(changedLog);
    if (changedLog.size() == TheLog.size())
      reseal(changedLog);
    OrkTestWriteFile(DataFile(), TheData);
    OrkTestWriteFile(LogFile(), changedLog);
    {
      OrkFileStorage storage;
      std::string output;
      ASSERT_TRUE(OpenCapturing(storage, Name(), output)) << c.what;
      EXPECT_EQ(std::string::npos, output.find("Rolled forward")) << c.what;
      EXPECT_EQ(OrkTestBufferBytes(TheFirst), Restored(storage, TheAddress)) << c.what;
    }
    EXPECT_EQ(c.dropped ? Start : changedLog.size(), OrkTestReadFile(LogFile()).size()) << c.what;
  }
}
