#include "FileStatus.h"
#include "OrkBimLog.h"
#include "OrkBinFile.h"
#include "OrkFileMaker.h"
#include "OrkCrashPoint.h"
#include "OrkIof.h"
#include "OrkStopTest.h"
#include "OrkStorageTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

namespace {
const long First = 112;

long BlockAt(int aBlockSize, int aIndex)
{
  return First + static_cast<long>(aBlockSize) * aIndex;
}

long NextField(const std::string& aFile, long aBlock, int aBlockSize)
{
  return static_cast<int32_t>(OrkTestLE32(aFile, aBlock + aBlockSize - 4));
}

std::string Saved(OrkFileStorage& aStorage, int aLength, int aSeed, long& aAddress)
{
  OrkDynBuffer buffer;
  OrkTestFillRecord(buffer, aLength, aSeed);
  std::string bytes = OrkTestBufferBytes(buffer);
  aAddress = aStorage.Save(buffer);
  return bytes;
}
} // namespace

TEST_F(OrkStorageTest, NewFileHeaderBytes)
{
  time_t before = time(nullptr);
  OrkFileStorage storage;
  CreateStorage(storage, 100);
  std::string file = OrkTestReadFile(DataFile());
  ASSERT_EQ(112u, file.size());
  EXPECT_EQ(112u, OrkTestLE32(file, 0)) << "header size";
  EXPECT_EQ(0u, OrkTestLE32(file, 4)) << "write counter";
  EXPECT_EQ(std::string("ORK version 2.22") + std::string(48, '\0'), file.substr(8, 64));
  EXPECT_EQ(16u, OrkTestLE32(file, 72)) << "version number";
  for (size_t offset : {76, 80, 84}) {
    EXPECT_GE(OrkTestLE32(file, offset), static_cast<uint32_t>(before));
    EXPECT_LE(OrkTestLE32(file, offset), static_cast<uint32_t>(time(nullptr)));
  }
  EXPECT_EQ(112u, OrkTestLE32(file, 88)) << "first free address";
  EXPECT_EQ(0u, OrkTestLE32(file, 92)) << "free chain";
  EXPECT_EQ(0u, OrkTestLE32(file, 96)) << "master record";
  EXPECT_EQ(100, OrkTestLE16(file, 100)) << "block size";
  EXPECT_EQ(0u, OrkTestLE32(file, 104)) << "free blocks";
  EXPECT_EQ(1, file[108]) << "logging on";
  EXPECT_EQ(0, file[109]) << "a new file holds no transaction";
  EXPECT_EQ(122u, OrkTestReadFile(LogFile()).size()) << "log with its header copy, salt and checksum";
}

TEST_F(OrkStorageTest, BlockSizeIsKeptBetween64And256)
{
  const struct {
    int asked;
    int made;
  } cases[] = {{10, 64}, {1000, 256}, {230, 230}, {64, 64}, {256, 256}};
  for (const auto& c : cases) {
    OrkTestTmpDir dir;
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(storage.Create(dir.File("db").c_str(), status, c.asked, Ork_OnDisk));
    FileStatus header;
    storage.Status(header);
    EXPECT_EQ(c.made, header.BlockSize) << c.asked;
  }
}

TEST_F(OrkStorageTest, RecordSizesAtTheBlockBoundaries)
{
  const struct {
    int blockSize;
    int length;
    int blocks;
  } cases[] = {{64, 0, 1},   {64, 52, 1},   {64, 53, 2},   {64, 108, 2}, {64, 109, 3},
               {256, 244, 1}, {256, 245, 2}, {100, 88, 1}, {100, 89, 2}, {100, 180, 2}, {100, 181, 3}};
  for (const auto& c : cases) {
    OrkTestTmpDir dir;
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(storage.Create(dir.File("db").c_str(), status, c.blockSize, Ork_OnDisk));
    long address;
    std::string bytes = Saved(storage, c.length, 3, address);
    EXPECT_EQ(First, address);
    EXPECT_EQ(c.blocks, storage.Size(address)) << c.blockSize << "/" << c.length;
    FileStatus header;
    storage.Status(header);
    EXPECT_EQ(BlockAt(c.blockSize, c.blocks), header.FirstFreeAddress);
    OrkDynBuffer back;
    ASSERT_TRUE(storage.Restore(address, back));
    EXPECT_EQ(bytes, OrkTestBufferBytes(back));
    storage.CommitTransaction();
    std::string file = OrkTestReadFile(dir.File("db.db"));
    ASSERT_EQ(static_cast<size_t>(BlockAt(c.blockSize, c.blocks)), file.size());
    EXPECT_EQ(static_cast<uint32_t>(c.length), OrkTestLE32(file, First)) << "length in the first payload";
    EXPECT_EQ(bytes.substr(0, c.blockSize - 12), file.substr(First + 4, std::min<int>(c.length, c.blockSize - 12)));
    for (int i = 0; i < c.blocks; i++) {
      long expected = i + 1 < c.blocks ? BlockAt(c.blockSize, i + 1) : 0;
      EXPECT_EQ(expected, NextField(file, BlockAt(c.blockSize, i), c.blockSize));
      EXPECT_EQ(static_cast<uint32_t>(i + 1), OrkTestLE32(file, BlockAt(c.blockSize, i) + c.blockSize - 8))
        << "stamp: the write counter of the block's write";
    }
  }
}

TEST_F(OrkStorageTest, UpdateWritesOverTheRecordsOwnBlocksAndFreesTheSurplusInChainOrder)
{
  OrkFileStorage storage;
  CreateStorage(storage, 64);
  long address;
  Saved(storage, 109, 1, address);
  ASSERT_EQ(3, storage.Size(address));
  OrkDynBuffer update;
  OrkTestFillRecord(update, 109, 2);
  ASSERT_TRUE(storage.Update(address, update));
  EXPECT_EQ(OrkTestBufferBytes(update), Restored(storage, address));
  storage.CommitTransaction();
  std::string file = OrkTestReadFile(DataFile());
  EXPECT_EQ(BlockAt(64, 1), NextField(file, First, 64)) << "the chain stays where it was";
  EXPECT_EQ(BlockAt(64, 2), NextField(file, BlockAt(64, 1), 64));
  EXPECT_EQ(0, NextField(file, BlockAt(64, 2), 64));
  FileStatus header;
  storage.Status(header);
  EXPECT_EQ(0, header.FreeBlockChain);
  EXPECT_EQ(BlockAt(64, 3), header.FirstFreeAddress) << "no block was added";

  OrkTestFillRecord(update, 10, 3);
  ASSERT_TRUE(storage.Update(address, update));
  EXPECT_EQ(OrkTestBufferBytes(update), Restored(storage, address));
  storage.Status(header);
  EXPECT_EQ(BlockAt(64, 1), header.FreeBlockChain) << "surplus blocks go to the free chain, in chain order";
  EXPECT_EQ(2, header.NumberOfFreeBlocks);
  EXPECT_EQ(2, storage.NumberOfFreeBlocks());
}

// Files that note the blocks written to the data file.
class OrkWrittenBlocks : public OrkFileMaker
{
public:
  class File : public OrkBinFile
  {
  public:
    explicit File(std::set<long>& aWritten) : TheWritten(aWritten) {}
    bool Put(long aAddress, const void* aData, int aLength) override
    {
      OrkDString name;
      FileName(name);
      std::string path(static_cast<const char*>(name));
      if (aAddress >= First && path.size() > 3 && path.compare(path.size() - 3, 3, ".db") == 0)
        TheWritten.insert(aAddress);
      return OrkBinFile::Put(aAddress, aData, aLength);
    }

  private:
    std::set<long>& TheWritten;
  };
  OrkBinFile* MakeFile() override { return new File(TheWritten); }
  std::set<long> TheWritten;
};

// A record of 36 blocks of 64 bytes (52 bytes in the first, 56 in each
// other; the last holds 44) grows by a value at its end.
struct OrkGrowthCase
{
  int grownBy;
  std::vector<int> written;
};

class OrkGrowthTest : public OrkStorageTest
{
protected:
  static const int TheLength = 2000;

  long CreateRecord(OrkFileStorage& aStorage, OrkDynBuffer& aRecord)
  {
    CreateStorage(aStorage, 64);
    OrkTestFillRecord(aRecord, TheLength, 1);
    long address = aStorage.Save(aRecord);
    EXPECT_EQ(36, aStorage.Size(address));
    EXPECT_TRUE(aStorage.CommitTransaction());
    return address;
  }

  static void Grow(OrkDynBuffer& aRecord, int aBy)
  {
    for (int i = 0; i < aBy; i++) {
      unsigned char byte = static_cast<unsigned char>(0xA0 + i);
      aRecord.Append(&byte, 1);
    }
  }

  std::string ReopenedRecord(long aAddress)
  {
    OrkFileStorage storage;
    OrkStatus status;
    testing::internal::CaptureStdout();
    bool opened = OpenStorage(storage, status);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(opened) << status.Code();
    return opened ? Restored(storage, aAddress) : std::string();
  }
};

TEST_F(OrkGrowthTest, AGrownRecordWritesItsLengthAndTailOnly)
{
  const OrkGrowthCase cases[] = {
    {8, {0, 35}},       // the last block takes the value
    {16, {0, 35, 36}},  // the last block points to a new one
  };
  for (const OrkGrowthCase& c : cases) {
    SCOPED_TRACE(c.grownBy);
    std::filesystem::remove(DataFile());
    std::filesystem::remove(LogFile());
    OrkWrittenBlocks files;
    OrkDynBuffer record;
    long address;
    std::string grown;
    {
      OrkFileStorage storage(&files);
      address = CreateRecord(storage, record);
      files.TheWritten.clear();
      Grow(record, c.grownBy);
      grown = OrkTestBufferBytes(record);
      ASSERT_TRUE(storage.Update(address, record));
      ASSERT_TRUE(storage.CommitTransaction());
      EXPECT_EQ(c.written.size(), OrkTestLE32(OrkTestReadFile(LogFile()), OrkBimLog::SaltOffset))
        << "only the changed blocks go to the log";
      ASSERT_TRUE(storage.Close());
    }
    std::set<long> expected;
    for (int index : c.written)
      expected.insert(BlockAt(64, index));
    EXPECT_EQ(expected, files.TheWritten);
    EXPECT_EQ(grown, ReopenedRecord(address));
  }
}

// A record whose bytes change in one place writes the blocks that hold
// them, and its length only when that changes; one cut short ends its chain
// a block earlier and frees the last.
TEST_F(OrkGrowthTest, AChangeInsideARecordWritesTheBlocksThatHoldIt)
{
  struct Case {
    int from, bytes, cut;
    std::vector<int> written;
  };
  const Case cases[] = {
    {1000, 1, 0, {17}},     // 52 bytes in the first block, 56 in each other
    {1002, 4, 0, {17, 18}}, // across a block's end
    {0, 1, 0, {0}},
    {1000, 1, 48, {0, 17, 34, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    std::filesystem::remove(DataFile());
    std::filesystem::remove(LogFile());
    OrkWrittenBlocks files;
    OrkDynBuffer record;
    long address;
    std::string changed;
    {
      OrkFileStorage storage(&files);
      address = CreateRecord(storage, record);
      files.TheWritten.clear();
      std::vector<unsigned char> bytes(record.Data(), record.Data() + record.Size());
      for (int i = c.from; i < c.from + c.bytes; i++)
        bytes[i] ^= 0xFF;
      record.Clear();
      record.Append(bytes.data(), static_cast<int>(bytes.size()) - c.cut);
      changed = OrkTestBufferBytes(record);
      ASSERT_TRUE(storage.Update(address, record));
      ASSERT_TRUE(storage.CommitTransaction());
      ASSERT_TRUE(storage.Close());
    }
    std::set<long> expected;
    for (int index : c.written)
      expected.insert(BlockAt(64, index));
    EXPECT_EQ(expected, files.TheWritten);
    EXPECT_EQ(changed, ReopenedRecord(address));
  }
}

TEST_F(OrkGrowthTest, AGrownRecordLogsTheBeforeImagesOfItsChangedBlocksOnly)
{
  OrkFileStorage storage;
  OrkDynBuffer record;
  long address = CreateRecord(storage, record);
  std::string committed = OrkTestBufferBytes(record);
  Grow(record, 8);
  storage.SetMostAfterImages(0);
  ASSERT_TRUE(storage.Update(address, record));
  ASSERT_TRUE(storage.AbandonTransaction());
  EXPECT_EQ(committed, Restored(storage, address));
  CrashInCommit(storage, [&] { return storage.Update(address, record); });
  // The entries of the log's header copy carry its salt; what follows them
  // (the images of earlier commits) does not.
  std::string log = OrkTestReadFile(LogFile());
  size_t entries = 0;
  for (size_t at = OrkBimLog::SaltedEntriesOffset;
       at + 76 <= log.size() && OrkTestLE32(log, at + 68) == OrkTestLE32(log, OrkBimLog::SaltOffset); at += 76)
    entries++;
  EXPECT_EQ(2u, entries) << "the log the crash leaves holds the two changed blocks";
  EXPECT_EQ(committed, ReopenedRecord(address)) << "the crash rolls the record back whole";
}

TEST_F(OrkGrowthTest, AGrownRecordCommittedByAfterImagesIsRolledForwardWhole)
{
  OrkDynBuffer record;
  long address;
  {
    OrkFileStorage storage;
    address = CreateRecord(storage, record);
  }
  Grow(record, 16);
  CrashAfterACommitByAfterImages(address, record);
  EXPECT_EQ(OrkTestBufferBytes(record), ReopenedRecord(address));
}

// Files that note the reads of the data file: where each asked for bytes.
class OrkDataReads : public OrkFileMaker
{
public:
  struct Read
  {
    long address;
    int length;
  };
  class File : public OrkBinFile
  {
  public:
    explicit File(std::vector<Read>& aReads) : TheReads(aReads) {}
    bool Get(long aAddress, void* aData, int aLength) override
    {
      Note(aAddress, aLength);
      return OrkBinFile::Get(aAddress, aData, aLength);
    }
    const unsigned char* View(long aAddress, int aLength) override
    {
      Note(aAddress, aLength);
      return OrkBinFile::View(aAddress, aLength);
    }

  private:
    void Note(long aAddress, int aLength)
    {
      OrkDString name;
      FileName(name);
      std::string path(static_cast<const char*>(name));
      if (path.size() > 3 && path.compare(path.size() - 3, 3, ".db") == 0)
        TheReads.push_back({aAddress, aLength});
    }
    std::vector<Read>& TheReads;
  };
  OrkBinFile* MakeFile() override { return new File(TheReads); }
  // The reads that took bytes from aFrom up to aTo.
  size_t ReadsWithin(long aFrom, long aTo) const
  {
    return std::count_if(TheReads.begin(), TheReads.end(),
                         [&](const Read& aRead) { return aRead.address < aTo && aRead.address + aRead.length > aFrom; });
  }
  std::vector<Read> TheReads;
};

// A long record read in a transaction, its chain in pieces, is updated
// without reading its blocks again: they are compared with the new bytes,
// logged and freed as the read found them. A block the transaction wrote
// is its new image to a second update, the log's before-images are the
// committed blocks (a crash in the commit and an abandon both return to
// them), and the blocks a commit wrote are read afresh after it.
TEST_F(OrkGrowthTest, AnUpdateOfALongRecordJustReadDoesNotReadItsBlocksAgain)
{
  const int length = 6000; // 108 blocks of 64 bytes
  OrkDataReads files;
  OrkFileStorage storage(&files);
  CreateStorage(storage, 64);
  // The record takes four pairs of freed blocks, then new ones.
  std::vector<long> small(8);
  for (int i = 0; i < 8; i++)
    Saved(storage, 100, 3 + i, small[i]);
  for (int i = 0; i < 8; i += 2)
    ASSERT_TRUE(storage.Delete(small[i]));
  OrkDynBuffer record;
  OrkTestFillRecord(record, length, 1);
  long address = storage.Save(record);
  ASSERT_TRUE(storage.CommitTransaction());
  FileStatus header;
  storage.Status(header);
  const long end = header.FirstFreeAddress;
  std::string committed = OrkTestBufferBytes(record);

  EXPECT_EQ(committed, Restored(storage, address));
  files.TheReads.clear();
  OrkDynBuffer changed;
  OrkTestFillRecord(changed, length - 200, 2); // changes every block, frees the last four
  ASSERT_TRUE(storage.Update(address, changed));
  Grow(changed, 300); // over blocks written and blocks not yet written
  ASSERT_TRUE(storage.Update(address, changed));
  EXPECT_EQ(0u, files.ReadsWithin(First, end)) << "the record's blocks were read once";
  EXPECT_EQ(OrkTestBufferBytes(changed), Restored(storage, address));
  ASSERT_TRUE(storage.AbandonTransaction());
  EXPECT_EQ(committed, Restored(storage, address));

  // Read again: the update that crashes logs the kept blocks.
  EXPECT_EQ(committed, Restored(storage, address));
  CrashInCommit(storage, [&] { return storage.Update(address, changed); });
  EXPECT_EQ(committed, ReopenedRecord(address)) << "the crash rolls the record back whole";

  OrkFileStorage again(&files);
  OrkStatus status;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(OpenStorage(again, status));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(committed, Restored(again, address));
  ASSERT_TRUE(again.Update(address, changed));
  again.SetMostAfterImages(0); // the blocks go to the file at once
  ASSERT_TRUE(again.CommitTransaction());
  files.TheReads.clear();
  EXPECT_EQ(OrkTestBufferBytes(changed), Restored(again, address));
  EXPECT_LT(0u, files.ReadsWithin(First, end)) << "the commit dropped the blocks it kept";
}

// An update that leaves a run of a long record as it is (a project's links,
// with one added after them) neither reads nor logs the blocks that hold
// only that run when a read of the whole record gave its chain; without
// one, it reads the run first. Either way the record reads back with the
// run's old bytes, before and after the commit and after a reopen; the
// next update in the session reads none of them from the file.
TEST_F(OrkGrowthTest, AnUpdateAroundARunLeavesTheBlocksWithinItAlone)
{
  const int length = 6000; // 108 blocks of 64 bytes
  const OrkRecordRun run{1000, 4000};
  // Blocks 18 to 88 hold bytes of the run only.
  const long within = BlockAt(64, 18), after = BlockAt(64, 89);
  struct Case {
    bool read;
    int grownBy;
    int logged;
  };
  const Case cases[] = {
    {true, 0, 108 - 71},
    {true, 300, 113 - 71},
    {false, 300, 113 - 71},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "read " << c.read << ", grown by " << c.grownBy);
    std::filesystem::remove(DataFile());
    std::filesystem::remove(LogFile());
    OrkDataReads files;
    long address;
    std::string expected;
    {
      OrkFileStorage storage(&files);
      CreateStorage(storage, 64);
      OrkDynBuffer record;
      OrkTestFillRecord(record, length, 1);
      address = storage.Save(record);
      ASSERT_TRUE(storage.CommitTransaction());
      if (c.read) {
        EXPECT_EQ(OrkTestBufferBytes(record), Restored(storage, address));
      }
      OrkDynBuffer changed;
      OrkTestFillRecord(changed, length, 2);
      Grow(changed, c.grownBy);
      expected = OrkTestBufferBytes(changed);
      expected.replace(run.At, run.Length, OrkTestBufferBytes(record).substr(run.At, run.Length));
      files.TheReads.clear();
      ASSERT_TRUE(storage.UpdateAround(address, changed, {run}));
      EXPECT_EQ(c.read, files.ReadsWithin(within, after) == 0);
      EXPECT_EQ(expected, Restored(storage, address));
      ASSERT_TRUE(storage.CommitTransaction());
      EXPECT_EQ(static_cast<uint32_t>(c.logged), OrkTestLE32(OrkTestReadFile(LogFile()), OrkBimLog::SaltOffset))
        << "only the changed blocks go to the log";
      // The next update in the session reads none of them from the file
      // either: it knows the chain the last one wrote, or keeps the blocks
      // it read.
      Grow(changed, 8);
      expected += OrkTestBufferBytes(changed).substr(expected.size());
      files.TheReads.clear();
      ASSERT_TRUE(storage.UpdateAround(address, changed, {run}));
      EXPECT_EQ(0u, files.ReadsWithin(within, after));
      ASSERT_TRUE(storage.CommitTransaction());
      ASSERT_TRUE(storage.Close());
    }
    EXPECT_EQ(expected, ReopenedRecord(address));
  }
}

// Each command of a session that adds to a long record (an rt on a project
// with years of records) commits on its own: the next update reads only
// the blocks the last commit wrote, its length's and its tail's. The others
// are still what the file holds, as no other program writes the file while
// the store has it open for writing; the record is whole after each commit
// and after a reopen.
TEST_F(OrkGrowthTest, TheNextCommandsUpdateReadsOnlyTheBlocksTheLastCommitWrote)
{
  const int length = 60000; // 1071 blocks of 64 bytes, one after the other
  OrkDataReads files;
  long address;
  OrkDynBuffer record;
  {
    OrkFileStorage storage(&files);
    CreateStorage(storage, 64);
    OrkTestFillRecord(record, length, 1);
    address = storage.Save(record);
    ASSERT_TRUE(storage.CommitTransaction());
    EXPECT_EQ(OrkTestBufferBytes(record), Restored(storage, address));
    for (int command = 0; command < 3; command++) {
      SCOPED_TRACE(command);
      Grow(record, 10);
      files.TheReads.clear();
      ASSERT_TRUE(storage.Update(address, record));
      // The first block's read window takes the 64 blocks after it.
      long tail = address + 64L * (storage.Size(address) - 2);
      EXPECT_EQ(0u, files.ReadsWithin(address + 4096, tail)) << "the blocks the commit did not write were kept";
      ASSERT_TRUE(storage.CommitTransaction());
      EXPECT_EQ(OrkTestBufferBytes(record), Restored(storage, address));
    }
  }
  EXPECT_EQ(OrkTestBufferBytes(record), ReopenedRecord(address));
}

// A read of a long record's end (a listing reads a project's values after
// the links it leaves unread) keeps only the blocks whose bytes it took:
// the blocks it only followed are read again by an update, and nothing of
// them was copied.
TEST_F(OrkGrowthTest, AReadOfALongRecordsEndKeepsOnlyTheBlocksItTook)
{
  const int length = 6000; // 108 blocks of 64 bytes
  OrkDataReads files;
  OrkFileStorage storage(&files);
  CreateStorage(storage, 64);
  OrkDynBuffer record;
  OrkTestFillRecord(record, length, 1);
  long address = storage.Save(record);
  ASSERT_TRUE(storage.CommitTransaction());
  OrkDynBuffer end;
  long read = 0;
  ASSERT_TRUE(storage.ReadRecord(address, length - 100, length, end, read));
  EXPECT_EQ(OrkTestBufferBytes(record).substr(length - 100), OrkTestBufferBytes(end));
  files.TheReads.clear();
  OrkDynBuffer changed;
  OrkTestFillRecord(changed, length, 2);
  ASSERT_TRUE(storage.Update(address, changed));
  EXPECT_LT(0u, files.ReadsWithin(address, address + 64 * 90)) << "the blocks only followed were kept";
  ASSERT_TRUE(storage.CommitTransaction());
  EXPECT_EQ(OrkTestBufferBytes(changed), Restored(storage, address));
}

// A walk that only reads (a dump) keeps no blocks of the long records it
// reads: an update made in it anyway reads its chain again and is whole;
// once the walk ends, reads keep their blocks again.
TEST_F(OrkGrowthTest, AReadingWalkKeepsNoBlocks)
{
  const int length = 6000; // 108 blocks of 64 bytes each
  OrkDataReads files;
  OrkFileStorage storage(&files);
  CreateStorage(storage, 64);
  OrkDynBuffer record;
  OrkTestFillRecord(record, length, 1);
  const long addresses[] = {storage.Save(record), storage.Save(record)};
  ASSERT_TRUE(storage.CommitTransaction());
  for (bool walking : {true, false}) {
    SCOPED_TRACE(walking);
    long address = addresses[walking ? 0 : 1];
    if (walking)
      storage.BeginReadingWalk();
    EXPECT_EQ(OrkTestBufferBytes(record), Restored(storage, address));
    files.TheReads.clear();
    OrkDynBuffer changed;
    OrkTestFillRecord(changed, length, 2);
    ASSERT_TRUE(storage.Update(address, changed));
    EXPECT_EQ(walking, files.ReadsWithin(address + 4096, address + 64 * 100) > 0u);
    if (walking)
      storage.EndReadingWalk();
    ASSERT_TRUE(storage.CommitTransaction());
    EXPECT_EQ(OrkTestBufferBytes(changed), Restored(storage, address));
  }
}

TEST_F(OrkStorageTest, DeleteFeedsTheFreeChain)
{
  OrkFileStorage storage;
  CreateStorage(storage, 64);
  storage.SetMostAfterImages(0);
  long address;
  Saved(storage, 109, 1, address);
  long other;
  std::string otherBytes = Saved(storage, 20, 2, other);
  EXPECT_FALSE(storage.Delete(0));
  ASSERT_TRUE(storage.Delete(address));
  storage.CommitTransaction();
  std::string file = OrkTestReadFile(DataFile());
  EXPECT_EQ(static_cast<uint32_t>(First), OrkTestLE32(file, 92)) << "the record's first block heads the chain";
  EXPECT_EQ(3u, OrkTestLE32(file, 104));
  EXPECT_EQ(BlockAt(64, 1), NextField(file, First, 64)) << "then the others in their order";
  EXPECT_EQ(BlockAt(64, 2), NextField(file, BlockAt(64, 1), 64));
  EXPECT_EQ(0, NextField(file, BlockAt(64, 2), 64));
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(std::string(6, '\xFF'), file.substr(BlockAt(64, i), 6)) << "deleted mark";
  EXPECT_EQ(3, storage.NumberOfFreeBlocks());

  long reused;
  Saved(storage, 60, 4, reused);
  EXPECT_EQ(First, reused) << "last in, first out";
  EXPECT_EQ(2, storage.Size(reused));
  FileStatus header;
  storage.Status(header);
  EXPECT_EQ(BlockAt(64, 2), header.FreeBlockChain);
  EXPECT_EQ(1, header.NumberOfFreeBlocks);
  EXPECT_EQ(otherBytes, Restored(storage, other));
}

TEST_F(OrkStorageTest, ContinuationBlockStartingWithTheDeletedMarkIsData)
{
  OrkFileStorage storage;
  CreateStorage(storage, 64);
  OrkDynBuffer buffer;
  OrkTestFillRecord(buffer, 52, 1);
  std::string bytes = OrkTestBufferBytes(buffer) + std::string(6, '\xFF') + "tail";
  buffer.Append(bytes.data() + 52, 10);
  long address = storage.Save(buffer);
  EXPECT_EQ(bytes, Restored(storage, address));
  EXPECT_EQ(2, storage.Size(address));
  OrkTestFillRecord(buffer, 30, 2);
  EXPECT_TRUE(storage.Update(address, buffer));
  EXPECT_EQ(1, storage.NumberOfFreeBlocks());
  EXPECT_TRUE(storage.Delete(address));
  EXPECT_EQ(2, storage.NumberOfFreeBlocks());
}

// However many records a commit by before-images changes, their
// before-images reach the disk in one log sync before their blocks are
// overwritten, and reads before the commit see the new records. Only blocks
// past the bound of what waits in memory (2 MB) go out ahead of the commit,
// after a log sync of their own.
TEST_F(OrkStorageTest, ACommitSyncsTheLogOnceForAllItsRecords)
{
  std::map<std::string, int>& passes = OrkTestCountCrashPoints();
  const int count = 8000;
  std::vector<long> addresses(count);
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    storage.SetMostAfterImages(0);
    for (long& address : addresses)
      Saved(storage, 40, 1, address);
    ASSERT_TRUE(storage.CommitTransaction());
    const struct
    {
      int records;
      int seed;
      int logSyncs;
    } cases[] = {{20, 2, 1}, {count, 3, 2}};
    for (const auto& c : cases) {
      passes.clear();
      OrkDynBuffer buffer;
      OrkTestFillRecord(buffer, 40, c.seed);
      for (int i = 0; i < c.records; i++)
        ASSERT_TRUE(storage.Update(addresses[i], buffer));
      EXPECT_EQ(OrkTestBufferBytes(buffer), Restored(storage, addresses[c.records - 1])) << "seen before the commit";
      ASSERT_TRUE(storage.CommitTransaction());
      EXPECT_EQ(c.logSyncs, passes["log-synced"]) << c.records;
      EXPECT_EQ(c.logSyncs, passes["pending-written"]) << c.records;
    }
  }
  OrkSetCrashHook(nullptr);
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  OrkDynBuffer expected;
  OrkTestFillRecord(expected, 40, 3);
  for (long address : addresses)
    ASSERT_EQ(OrkTestBufferBytes(expected), Restored(storage, address));
}

TEST_F(OrkStorageTest, CloseMarksTheFileClosedKeepsTheLogAndRemovesTheLock)
{
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    long address;
    Saved(storage, 80, 1, address);
    storage.CommitTransaction();
    Saved(storage, 10, 2, address);
    EXPECT_TRUE(storage.Close());
  }
  std::string file = OrkTestReadFile(DataFile());
  EXPECT_EQ(0, file[109]);
  EXPECT_EQ(static_cast<uint32_t>(BlockAt(64, 3)), OrkTestLE32(file, 88)) << "uncommitted work is kept at close";
  EXPECT_EQ(122u, OrkTestReadFile(LogFile()).size()) << "the log stays for the next open";
  EXPECT_NE(0, access(LockFile().c_str(), F_OK));
}

TEST_F(OrkStorageTest, FilesAreCreatedPrivate)
{
  OrkFileStorage storage;
  CreateStorage(storage, 64);
  for (const std::string& path : {DataFile(), LogFile(), LockFile()}) {
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info)) << path;
    EXPECT_EQ(0600u, info.st_mode & 0777) << path;
  }
}

TEST_F(OrkStorageTest, CreateDoesNotFollowALink)
{
  std::string target = TheDir.File("elsewhere");
  ASSERT_EQ(0, symlink(target.c_str(), DataFile().c_str()));
  OrkFileStorage storage;
  OrkStatus status;
  EXPECT_FALSE(storage.Create(Name().c_str(), status, 64, Ork_OnDisk));
  EXPECT_NE(0, access(target.c_str(), F_OK));
}

TEST_F(OrkStorageTest, CreateOverAnExistingFileIsRefused)
{
  OrkTestWriteFile(DataFile(), "keep me");
  OrkFileStorage storage;
  OrkStatus status;
  EXPECT_FALSE(storage.Create(Name().c_str(), status, 64, Ork_OnDisk));
  EXPECT_EQ(OrkStatus::FileExists, status.Code());
  EXPECT_EQ("keep me", OrkTestReadFile(DataFile()));
}

// Each case damages one header field of a closed file.
TEST_F(OrkStorageTest, WrongFileTypeAndVersionAreRefused)
{
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
  }
  const std::string good = OrkTestReadFile(DataFile());
  const struct {
    const char* what;
    size_t offset;
    uint32_t value;
    OrkOpenModes mode;
    unsigned code;
  } cases[] = {
    {"header size", 0, 113, Ork_Write, OrkStatus::WrongFileType},
    {"block size above 256", 100, 300, Ork_Write, OrkStatus::WrongFileType},
    {"block size below 64", 100, 32, Ork_WriteForced, OrkStatus::WrongFileType},
    {"negative block size", 100, 0xFFFF, Ork_Write, OrkStatus::WrongFileType},
    {"first free address past the end", 88, 112 + 64, Ork_Write, OrkStatus::WrongFileType},
    {"free chain outside the file", 92, 112, Ork_Write, OrkStatus::WrongFileType},
    {"older version, exact", 72, 14, Ork_WriteExactVersion, OrkStatus::WrongVersion},
    {"newer version, exact", 72, 17, Ork_WriteExactVersion, OrkStatus::WrongVersion},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    if (c.offset == 100)
      bad[100] = static_cast<char>(c.value), bad[101] = static_cast<char>(c.value >> 8);
    else
      OrkTestPutLE32(bad, c.offset, c.value);
    OrkTestWriteFile(DataFile(), bad);
    OrkFileStorage storage;
    OrkStatus status;
    EXPECT_FALSE(OpenStorage(storage, status, c.mode)) << c.what;
    EXPECT_EQ(c.code, status.Code()) << c.what;
    EXPECT_FALSE(storage.IsOpen()) << c.what;
    EXPECT_NE(0, access(LockFile().c_str(), F_OK)) << "a refused open leaves no lock: " << c.what;
  }
}

// A data file whose header never reached it (a creation that died) holds
// no database: a reader leaves it, a writer removes it for the creation to
// be made again. A header that fails its checks is refused (above), and so
// is a short file that is no part of a header.
TEST_F(OrkStorageTest, AFileWithoutItsHeaderHoldsNoDatabase)
{
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
  }
  const std::string good = OrkTestReadFile(DataFile());
  for (const std::string& unwritten : {std::string(), good.substr(0, 111), std::string(112, '\0'), std::string(400, '\0')}) {
    for (OrkOpenModes mode : {Ork_ReadOnly, Ork_Write}) {
      OrkTestWriteFile(DataFile(), unwritten);
      OrkFileStorage storage;
      OrkStatus status;
      EXPECT_FALSE(OpenStorage(storage, status, mode)) << unwritten.size();
      EXPECT_EQ(OrkStatus::DatabaseNotFound, status.Code()) << unwritten.size();
      EXPECT_EQ(mode == Ork_ReadOnly, access(DataFile().c_str(), F_OK) == 0) << unwritten.size() << " " << mode;
    }
  }
  OrkTestWriteFile(DataFile(), "not a database");
  OrkFileStorage storage;
  OrkStatus status;
  EXPECT_FALSE(OpenStorage(storage, status));
  EXPECT_EQ(OrkStatus::WrongFileType, status.Code());
  EXPECT_EQ("not a database", OrkTestReadFile(DataFile()));
}

TEST_F(OrkStorageTest, MissingFileSetsNoCode)
{
  OrkFileStorage storage;
  OrkStatus status;
  EXPECT_FALSE(OpenStorage(storage, status));
  EXPECT_TRUE(status.IsOk());
}

TEST_F(OrkStorageTest, OlderVersionIsUpgradedAtTheFirstCommit)
{
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
  }
  std::string file = OrkTestReadFile(DataFile());
  OrkTestPutLE32(file, 72, 14);
  OrkTestWriteFile(DataFile(), file);
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  storage.CommitTransaction();
  EXPECT_EQ(16u, OrkTestLE32(OrkTestReadFile(DataFile()), 72));
}

TEST_F(OrkStorageTest, DamagedRecordsAreReportedNotFollowed)
{
  long looped, longOne, fine;
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    Saved(storage, 109, 1, looped);
    Saved(storage, 20, 2, longOne);
    Saved(storage, 20, 3, fine);
  }
  std::string file = OrkTestReadFile(DataFile());
  OrkTestPutLE32(file, BlockAt(64, 2) + 60, static_cast<uint32_t>(First)); // third block points back to the first
  OrkTestPutLE32(file, longOne, 0x7FFFFFF0);                             // a length far beyond the file
  OrkTestWriteFile(DataFile(), file);
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  OrkDynBuffer buffer;
  EXPECT_FALSE(storage.Restore(looped, buffer));
  EXPECT_EQ(-1, storage.Size(looped));
  EXPECT_FALSE(storage.Delete(looped));
  EXPECT_FALSE(storage.Restore(longOne, buffer));
  EXPECT_LT(buffer.Capacity(), 4096) << "no allocation from a damaged length";
  EXPECT_FALSE(storage.Restore(BlockAt(64, 1), buffer)) << "a continuation block is not a record";
  EXPECT_FALSE(storage.Restore(First + 1, buffer)) << "not a block address";
  EXPECT_FALSE(storage.Restore(BlockAt(64, 50), buffer)) << "beyond the file";
  EXPECT_TRUE(storage.Restore(fine, buffer));
}

// Records read back whole whatever lies where: chains in one piece, longer
// than one read of the file, scattered over blocks freed by others, and
// blocks that wait in memory for the commit inside a run read from the file.
TEST_F(OrkStorageTest, ChainsAreReadBackInRunsWhereverTheirBlocksLie)
{
  OrkFileStorage storage;
  CreateStorage(storage, 64);
  long adjacent, longer, scattered;
  std::string adjacentBytes = Saved(storage, 2000, 1, adjacent);
  std::string longerBytes = Saved(storage, 70000, 2, longer); // 1250 blocks: more than one read
  std::vector<long> small(8);
  for (int i = 0; i < 8; i++)
    Saved(storage, 100, 3 + i, small[i]);
  for (int i = 0; i < 8; i += 2)
    ASSERT_TRUE(storage.Delete(small[i]));
  std::string scatteredBytes = Saved(storage, 1000, 11, scattered); // the 8 freed blocks in pairs, then new ones
  EXPECT_EQ(18, storage.Size(scattered));
  ASSERT_TRUE(storage.CommitTransaction());
  EXPECT_EQ(adjacentBytes, Restored(storage, adjacent));
  EXPECT_EQ(longerBytes, Restored(storage, longer));
  EXPECT_EQ(scatteredBytes, Restored(storage, scattered));

  OrkDynBuffer changed;
  OrkTestFillRecord(changed, 2000, 1);
  changed.SetPos(1000);
  unsigned char other = 0xA5;
  changed.PutAt(&other, 1); // one block in the middle of the chain differs
  ASSERT_TRUE(storage.Update(adjacent, changed));
  EXPECT_EQ(OrkTestBufferBytes(changed), Restored(storage, adjacent)) << "the waiting block is read, not the file's";
}

// A part of a record is the same bytes as the record read whole, wherever
// its chain lies and wherever the part starts and ends: at a block's edge,
// inside one, past the end (cut there) or empty. A block that waits for
// the commit is read in a part too.
TEST_F(OrkStorageTest, PartsOfARecordAreItsBytesWhereverTheChainLies)
{
  OrkFileStorage storage;
  CreateStorage(storage, 64);
  long adjacent, longer, scattered;
  std::string adjacentBytes = Saved(storage, 2000, 1, adjacent);
  std::string longerBytes = Saved(storage, 70000, 2, longer); // more than one read of the file
  std::vector<long> small(8);
  for (int i = 0; i < 8; i++)
    Saved(storage, 100, 3 + i, small[i]);
  for (int i = 0; i < 8; i += 2)
    ASSERT_TRUE(storage.Delete(small[i]));
  std::string scatteredBytes = Saved(storage, 1000, 11, scattered); // freed blocks in pairs, then new ones
  std::vector<std::pair<long, std::string>> records = {
      {adjacent, adjacentBytes}, {longer, longerBytes}, {scattered, scatteredBytes}};
  ASSERT_TRUE(storage.CommitTransaction());
  OrkDynBuffer changed;
  OrkTestFillRecord(changed, 2000, 1);
  changed.SetPos(1000);
  unsigned char other = 0xA5;
  changed.PutAt(&other, 1);
  ASSERT_TRUE(storage.Update(adjacent, changed));
  records[0].second = OrkTestBufferBytes(changed);
  // The first block holds 52 bytes of the record, each other one 56.
  const struct {
    long from, to;
  } parts[] = {{0, LONG_MAX}, {0, 1}, {51, 53}, {52, 108}, {999, 1001}, {500, 1500}, {1999, 2000},
               {1995, 3000}, {2000, 2000}, {0, 0}, {60000, 69999}};
  for (const auto& record : records) {
    const std::string& bytes = record.second;
    for (const auto& part : parts) {
      long from = std::min<long>(part.from, bytes.size()), to = std::min<long>(part.to, bytes.size());
      OrkDynBuffer buffer;
      buffer.Append("x", 1);
      long length = 0;
      ASSERT_TRUE(storage.ReadRecord(record.first, from, part.to, buffer, length)) << from;
      EXPECT_EQ(static_cast<long>(bytes.size()), length);
      EXPECT_TRUE("x" + bytes.substr(from, to - from) == OrkTestBufferBytes(buffer)) << record.first << " " << from;
    }
  }
}

// A chain that leaves the file, ends before its length or goes on after it
// is reported, wherever in the chain the fault lies.
TEST_F(OrkStorageTest, DamagedChainsAreReportedWhereverTheyBreak)
{
  const struct {
    const char* what;
    int block;
    long next;
  } cases[] = {
    {"ends early", 3, 0},
    {"goes on after its length", 9, BlockAt(64, 10)},
    {"loops back", 6, BlockAt(64, 2)},
    {"leaves the file", 3, BlockAt(64, 1000)},
    {"not a block address", 3, First + 1},
    {"skips a block", 3, BlockAt(64, 5)},
    {"jumps into the next record", 3, BlockAt(64, 12)},
  };
  for (const auto& c : cases) {
    long damaged, after;
    std::string afterBytes;
    std::filesystem::remove(DataFile());
    std::filesystem::remove(LogFile());
    {
      OrkFileStorage storage;
      CreateStorage(storage, 64);
      Saved(storage, 540, 1, damaged); // 10 blocks: 52 bytes in the first, 56 in each other
      afterBytes = Saved(storage, 200, 2, after);
    }
    std::string file = OrkTestReadFile(DataFile());
    OrkTestPutLE32(file, BlockAt(64, c.block) + 60, static_cast<uint32_t>(c.next));
    OrkTestWriteFile(DataFile(), file);
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status)) << c.what;
    OrkDynBuffer buffer;
    EXPECT_FALSE(storage.Restore(damaged, buffer)) << c.what;
    long length = 0;
    EXPECT_FALSE(storage.ReadRecord(damaged, 500, 540, buffer, length)) << c.what << ": a part past the fault";
    EXPECT_EQ(-1, storage.Size(damaged)) << c.what;
    EXPECT_EQ(afterBytes, Restored(storage, after)) << c.what;
  }
}

TEST_F(OrkStorageTest, DamagedFreeChainIsCounted)
{
  long address;
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    Saved(storage, 109, 1, address);
    storage.Delete(address);
  }
  std::string file = OrkTestReadFile(DataFile());
  OrkTestPutLE32(file, BlockAt(64, 2) + 60, static_cast<uint32_t>(First)); // the chain's end loops to its head
  OrkTestWriteFile(DataFile(), file);
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  EXPECT_EQ(-1, storage.NumberOfFreeBlocks());
}

TEST_F(OrkStorageTest, RootIsSetOnceWhileCreating)
{
  OrkFileStorage storage;
  CreateStorage(storage, 64);
  EXPECT_EQ(0, storage.Root());
  storage.SetRoot(First);
  EXPECT_EQ(First, storage.MasterObj());
  EXPECT_STOP(storage.SetRoot(First), "Assert exp failed");
}

TEST_F(OrkStorageTest, InMemoryFileReachesTheDiskAtClose)
{
  long address;
  std::string bytes;
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(storage.Create(Name().c_str(), status, 64, Ork_InMemory));
    bytes = Saved(storage, 150, 5, address);
    storage.CommitTransaction();
    EXPECT_EQ(0u, OrkTestReadFile(DataFile()).size()) << "nothing is written before the close";
    EXPECT_NE(0, access(LogFile().c_str(), F_OK)) << "no log in memory";
    EXPECT_TRUE(storage.Close());
  }
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(OpenStorage(storage, status));
  EXPECT_EQ(bytes, Restored(storage, address));
  EXPECT_EQ(0, OrkTestReadFile(DataFile())[109]);
}

TEST_F(OrkStorageTest, CompanionFilesThatCannotBeMadeAreReported)
{
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
  }
  ASSERT_EQ(0, unlink(LogFile().c_str()));
  ASSERT_EQ(0, mkdir(LogFile().c_str(), 0700));
  OrkStatus status;
  {
    OrkFileStorage storage;
    EXPECT_FALSE(OpenStorage(storage, status));
    EXPECT_EQ(OrkStatus::CannotOpenBimLog, status.Code());
    EXPECT_EQ(status.Detail(), LogFile().c_str());
  }
  EXPECT_NE(0, access(LockFile().c_str(), F_OK)) << "the lock goes with the failed open";
  ASSERT_EQ(0, rmdir(LogFile().c_str()));
  ASSERT_EQ(0, symlink(TheDir.File("elsewhere").c_str(), LockFile().c_str()));
  status.Reset();
  OrkFileStorage storage;
  EXPECT_FALSE(OpenStorage(storage, status));
  EXPECT_EQ(OrkStatus::CannotCreateLockFile, status.Code());
  EXPECT_NE(0, access(TheDir.File("elsewhere").c_str(), F_OK));
}

TEST_F(OrkStorageTest, PrintFileStatusShowsTheHeader)
{
  OrkFileStorage storage;
  CreateStorage(storage, 80);
  long address;
  Saved(storage, 10, 1, address);
  storage.Delete(address);
  OrkIofSetInteractive();
  testing::internal::CaptureStdout();
  storage.PrintFileStatus();
  std::string output = testing::internal::GetCapturedStdout();
  const char* lines[] = {"FileStatus:\n",          "Version text   : ORK version 2.22\n", "Version number : 16\n",
                         "First free adr : 192\n", "Number of fblks: 1\n",               "Block size     : 80\n",
                         "Time created   : ",      "Time modified  : ",                  "Last trans numb: 2\n",
                         "Logging is ON.\n"};
  size_t at = 0;
  for (const char* line : lines) {
    at = output.find(line, at);
    EXPECT_NE(std::string::npos, at) << line << " in\n" << output;
  }
}

TEST_F(OrkStorageTest, ReadOnlyOpenNeverWrites)
{
  long address;
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    Saved(storage, 100, 1, address);
  }
  const std::string before = OrkTestReadFile(DataFile());
  const std::string log = OrkTestReadFile(LogFile());
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status, Ork_ReadOnly));
    OrkDynBuffer buffer;
    EXPECT_TRUE(storage.Restore(address, buffer));
    EXPECT_TRUE(storage.CommitTransaction());
    EXPECT_STOP(storage.Save(buffer), "Assert exp failed");
  }
  EXPECT_EQ(before, OrkTestReadFile(DataFile()));
  EXPECT_EQ(log, OrkTestReadFile(LogFile()));
}

// The file's bytes without the times of its last change and open, which a
// close after a cut sets anew: a second may have passed.
static std::string WithoutHeaderTimes(std::string aFile)
{
  OrkTestPutLE32(aFile, 80, 0);
  OrkTestPutLE32(aFile, 84, 0);
  return aFile;
}

// Blocks past the committed end belong to no commit (a change that failed
// or was given up left them): an open for writing cuts them off, one for
// reading leaves the file alone.
TEST_F(OrkStorageTest, AnOpenForWritingCutsTheFileBackToItsCommittedEnd)
{
  long address;
  std::string record;
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    record = Saved(storage, 100, 1, address);
    ASSERT_TRUE(storage.CommitTransaction());
  }
  const std::string committed = OrkTestReadFile(DataFile());
  std::filesystem::resize_file(DataFile(), committed.size() + 64 * 50);
  for (OrkOpenModes mode : {Ork_ReadOnly, Ork_Write}) {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status, mode));
    OrkDynBuffer buffer;
    ASSERT_TRUE(storage.Restore(address, buffer));
    EXPECT_EQ(record, OrkTestBufferBytes(buffer));
    EXPECT_EQ(mode == Ork_ReadOnly ? committed.size() + 64 * 50 : committed.size(),
              std::filesystem::file_size(DataFile()));
  }
  EXPECT_EQ(WithoutHeaderTimes(committed), WithoutHeaderTimes(OrkTestReadFile(DataFile())));
}
