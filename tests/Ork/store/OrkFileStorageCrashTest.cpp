// A child process changes a database in transactions and dies at a random
// moment: killed from outside, or ending itself at a chosen point inside a
// block write, the commit (by before-images or by after-images), putting
// after-images into the file, or the rollback. The parent then opens a copy of
// the files and must find exactly the state of the last commit (or of the
// commit that was under way when the child died), whole and consistent.
// ZEMTRA_CRASH_ROUNDS sets the number of rounds for a longer soak run.
#include "FileStatus.h"
#include "OrkCrashPoint.h"
#include "OrkIof.h"
#include "OrkStorageTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {
const char* const TheCrashPoints[] = {"block-written",         "log-synced",           "marked-open",
                                      "commit-start",          "commit-data-synced",   "commit-header-synced",
                                      "commit-log-reset",      "log-emptied",          "log-made",
                                      "rollback-block",        "rollback-replayed",    "rollback-header-written",
                                      "pending-written",       "log-taken-over",       "after-images-written",
                                      "after-images-synced",   "after-images-applied", "applied-header-synced"};
const int TheCrashPointCount = sizeof TheCrashPoints / sizeof TheCrashPoints[0];

struct Entry
{
  uint32_t address;
  uint32_t id;
  uint32_t version;
  uint32_t length;
};

// The database's own description of what it holds: stored in the root
// record, so that every state can be checked against itself.
struct Directory
{
  uint32_t transaction = 0;
  uint32_t nextId = 1;
  std::vector<Entry> entries;

  void Encode(OrkDynBuffer& aBuffer) const
  {
    aBuffer.Clear();
    aBuffer.Put(static_cast<unsigned int>(transaction));
    aBuffer.Put(static_cast<unsigned int>(nextId));
    for (const Entry& e : entries)
      for (uint32_t field : {e.address, e.id, e.version, e.length})
        aBuffer.Put(static_cast<unsigned int>(field));
  }

  bool Decode(OrkDynBuffer& aBuffer)
  {
    if (aBuffer.Size() < 8 || (aBuffer.Size() - 8) % 16 != 0)
      return false;
    aBuffer.SetPos(0);
    unsigned int value;
    aBuffer.Get(value), transaction = value;
    aBuffer.Get(value), nextId = value;
    entries.clear();
    while (!aBuffer.AtEnd()) {
      Entry e;
      for (uint32_t* field : {&e.address, &e.id, &e.version, &e.length})
        aBuffer.Get(value), *field = value;
      entries.push_back(e);
    }
    return true;
  }

  uint64_t Digest() const
  {
    OrkDynBuffer buffer;
    Encode(buffer);
    uint64_t hash = 1469598103934665603ULL;
    for (int i = 0; i < buffer.Size(); i++)
      hash = (hash ^ buffer.Data()[i]) * 1099511628211ULL;
    return hash;
  }
};

void RecordBytes(OrkDynBuffer& aBuffer, uint32_t aId, uint32_t aVersion, uint32_t aLength)
{
  aBuffer.Clear();
  for (uint32_t i = 0; i < aLength; i++) {
    unsigned char byte = static_cast<unsigned char>((aId * 31 + aVersion * 17 + i * 7 + (i >> 8)) & 0xFF);
    aBuffer.Append(&byte, 1);
  }
}

// ---- the child -------------------------------------------------------------

const char* TheTargetPoint = nullptr;
int TheCountdown = 0;
bool TheKillSelf = false;

void CrashHook(const char* aPoint)
{
  if (!TheTargetPoint || strcmp(aPoint, TheTargetPoint) != 0 || --TheCountdown > 0)
    return;
  if (TheKillSelf)
    raise(SIGKILL);
  _exit(0);
}

struct Report
{
  char kind; // 'B' commit begins, 'C' commit done
  uint32_t transaction;
  uint64_t digest;
};

void Send(int aPipe, char aKind, const Directory& aDirectory)
{
  Report report = {aKind, aDirectory.transaction, aDirectory.Digest()};
  if (write(aPipe, &report, sizeof report) != sizeof report)
    _exit(3);
}

void ChangeOnce(OrkFileStorage& aStorage, Directory& aDirectory, std::mt19937& aRandom)
{
  OrkDynBuffer buffer;
  int kind = aRandom() % 3;
  uint32_t length = aRandom() % 8 == 0 ? aRandom() % 1500 : aRandom() % 300;
  if (aDirectory.entries.empty() || (kind == 0 && aDirectory.entries.size() < 40)) {
    Entry e = {0, aDirectory.nextId++, 1, length};
    RecordBytes(buffer, e.id, e.version, e.length);
    // As new objects are stored: the address first, the record at its first update.
    bool reserve = aRandom() % 2 == 0;
    e.address = static_cast<uint32_t>(reserve ? aStorage.Reserve() : aStorage.Save(buffer));
    if (reserve && !aStorage.Update(e.address, buffer))
      _exit(4);
    aDirectory.entries.push_back(e);
    return;
  }
  size_t index = aRandom() % aDirectory.entries.size();
  Entry& e = aDirectory.entries[index];
  if (kind == 1) {
    e.version++;
    e.length = length;
    RecordBytes(buffer, e.id, e.version, e.length);
    if (!aStorage.Update(e.address, buffer))
      _exit(4);
  } else {
    if (!aStorage.Delete(e.address))
      _exit(4);
    aDirectory.entries.erase(aDirectory.entries.begin() + index);
  }
}

[[noreturn]] void RunChild(const std::string& aName, unsigned aSeed, int aReport)
{
  OrkIofSetBatch();
  std::mt19937 random(aSeed);
  TheKillSelf = random() % 2;
  if (random() % 4 != 0) {
    TheTargetPoint = TheCrashPoints[random() % TheCrashPointCount];
    TheCountdown = 1 + random() % 12;
    OrkSetCrashHook(CrashHook);
  }
  OrkFileStorage* storage = new OrkFileStorage;
  OrkStatus status;
  if (!storage->Open(aName.c_str(), status, Ork_Write, Ork_OnDisk))
    _exit(5);
  // Commits by before-images in a third of the children, else by
  // after-images, but for those that pass a small bound.
  storage->SetMostAfterImages(random() % 3 == 0 ? 0 : 1 + random() % 40);
  OrkDynBuffer buffer;
  Directory directory;
  if (!storage->Restore(storage->Root(), buffer) || !directory.Decode(buffer))
    _exit(6);
  int transactions = 1 + random() % 12;
  for (int t = 0; t < transactions; t++) {
    int changes = 1 + random() % 5;
    for (int c = 0; c < changes; c++)
      ChangeOnce(*storage, directory, random);
    directory.transaction++;
    directory.Encode(buffer);
    if (!storage->Update(storage->Root(), buffer))
      _exit(7);
    Send(aReport, 'B', directory);
    storage->CommitTransaction();
    Send(aReport, 'C', directory);
  }
  // Ends in the middle of one more transaction, so that the next open has
  // something to roll back.
  ChangeOnce(*storage, directory, random);
  _exit(0);
}

// ---- the parent ------------------------------------------------------------

class OrkCrashTest : public OrkStorageTest
{
protected:
  void SetUp() override
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    OrkDynBuffer buffer;
    TheCommitted.Encode(buffer);
    storage.SetRoot(storage.Save(buffer));
    ASSERT_TRUE(storage.CommitTransaction());
  }

  // Runs one child to its death and returns what it reported.
  void RunRound(unsigned aSeed)
  {
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      RunChild(Name(), aSeed, ends[1]);
    }
    close(ends[1]);
    std::mt19937 random(aSeed ^ 0x5bd1e995u);
    bool killFromOutside = random() % 3 == 0;
    if (killFromOutside) {
      usleep(random() % 30000);
      kill(child, SIGKILL);
    }
    Report report;
    ThePending = false;
    while (read(ends[0], &report, sizeof report) == sizeof report) {
      if (report.kind == 'B') {
        ThePending = true;
        ThePendingReport = report;
      } else {
        ThePending = false;
        TheCommittedTransaction = report.transaction;
        TheCommittedDigest = ThePendingReport.digest;
      }
    }
    close(ends[0]);
    int status;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0) << "child failed with " << WEXITSTATUS(status);
  }

  // Opens a copy of the crashed files, so that the next child meets the
  // rollback itself (and may die inside it).
  void CheckCopy(unsigned aSeed)
  {
    std::string copy = TheDir.File("copy");
    for (const char* suffix : {".db", ".bim"}) {
      std::filesystem::remove(copy + suffix);
      if (std::filesystem::exists(Name() + suffix))
        std::filesystem::copy_file(Name() + suffix, copy + suffix);
    }
    testing::internal::CaptureStdout();
    OrkFileStorage storage;
    OrkStatus status;
    bool opened = storage.Open(copy.c_str(), status, Ork_Write, Ork_OnDisk);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(opened) << "seed " << aSeed << ": status " << status.Code();
    OrkDynBuffer buffer;
    Directory found;
    ASSERT_TRUE(storage.Restore(storage.Root(), buffer) && found.Decode(buffer)) << "seed " << aSeed;
    bool isCommitted = found.transaction == TheCommittedTransaction && found.Digest() == TheCommittedDigest;
    bool isPending = ThePending && found.transaction == ThePendingReport.transaction &&
                     found.Digest() == ThePendingReport.digest;
    ASSERT_TRUE(isCommitted || isPending) << "seed " << aSeed << ": found transaction " << found.transaction
                                          << ", last commit " << TheCommittedTransaction;
    CheckRecords(storage, found, aSeed);
    TheCommittedTransaction = found.transaction;
    TheCommittedDigest = found.Digest();
  }

  // Every record reads back as written, and the blocks of the records and
  // of the free chain add up to the file: none lost, none used twice.
  void CheckRecords(OrkFileStorage& aStorage, const Directory& aDirectory, unsigned aSeed)
  {
    long blocks = aStorage.Size(aStorage.Root());
    OrkDynBuffer expected;
    OrkDynBuffer found;
    for (const Entry& e : aDirectory.entries) {
      RecordBytes(expected, e.id, e.version, e.length);
      ASSERT_TRUE(aStorage.Restore(e.address, found)) << "seed " << aSeed;
      ASSERT_EQ(OrkTestBufferBytes(expected), OrkTestBufferBytes(found)) << "seed " << aSeed << " record " << e.id;
      blocks += aStorage.Size(e.address);
    }
    FileStatus header;
    aStorage.Status(header);
    ASSERT_EQ(header.NumberOfFreeBlocks, aStorage.NumberOfFreeBlocks()) << "seed " << aSeed;
    EXPECT_EQ(header.NumberOfBlocks(), blocks + header.NumberOfFreeBlocks) << "seed " << aSeed;
  }

  Directory TheCommitted;
  uint32_t TheCommittedTransaction = 0;
  uint64_t TheCommittedDigest = Directory().Digest();
  bool ThePending = false;
  Report ThePendingReport = {0, 0, 0};
};

} // namespace

TEST_F(OrkCrashTest, EveryCrashLeavesTheLastCommit)
{
  unsigned base = OrkTestCrashSeed();
  for (int round = 0; round < OrkTestCrashRounds(30) && !HasFatalFailure(); round++) {
    unsigned seed = base + round;
    RunRound(seed);
    CheckCopy(seed);
  }
}
