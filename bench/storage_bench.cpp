// The database files against SQLite doing the same work with the same
// durability (synchronous=FULL, rollback journal): commits of one small
// record, of a record spanning many blocks, of a new small record, of
// twenty records by before-images (as a commit too large for after-images
// makes them), of one small record after such a commit in the same open,
// of thousands of records in one transaction (as a load or an import makes,
// with more blocks than the waiting images may take, so that they are
// written ahead of the commit), of one 64 KB record (as a project's record
// grows with its history), of 25,000 new small records in one commit (a
// load of a year's time records),
// and reads of every record with the file dropped from the page cache first.
// After the runs the Ork/SQLite time ratio of each pair is printed (below 1:
// the database files are faster). The files go to $ZEMTRA_BENCH_DIR (else
// /tmp): put it on the disk whose durability is to be measured. Disk sync
// times vary with the machine's other work; steadier figures come from
//   storage_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//                 --benchmark_report_aggregates_only=true
#include "OrkDynBuffer.h"
#include "OrkFileStorage.h"
#include "OrkIof.h"
#include "OrkStatus.h"

#include "BenchRatios.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {
const int TheSmallSize = 40;
const int TheLargeSize = 2000;
const int TheRecords = 1000;
const int TheLargeRecords = 100;
const int TheReadSize = 200;
// Records changed by one commit of the batch update, as a timesheet update
// changes several.
const int TheBatch = 20;
// The block size a new database gets by default.
const int TheBlockSize = 100;
// Records of TheReadSize (three blocks each) that one commit of the large
// update changes: 9,000 blocks, more than the waiting images may take.
const int TheManyRecords = 3000;
// A record of 64 KB, 690 blocks, of a few such records.
const int TheHugeSize = 64 * 1024;
const int TheHugeRecords = 10;
// New records of TheSmallSize that one commit of the bulk insert makes.
const int TheBulkInserts = 25000;

std::string NewDirectory()
{
  const char* base = getenv("ZEMTRA_BENCH_DIR");
  std::string pattern = std::string(base ? base : "/tmp") + "/storage-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    perror("mkdtemp");
    exit(1);
  }
  return pattern;
}

void Fill(std::string& aBytes, int aSize, int aSeed)
{
  aBytes.resize(aSize);
  for (int i = 0; i < aSize; i++)
    aBytes[i] = static_cast<char>(i * 7 + aSeed);
}

// The seed of the bytes of the update numbered aUpdate, so that every
// update changes every byte of its record (a store may skip what did not
// change): the first round's seeds are one above those the records were
// made with, and a record's seed grows by the record count (never a
// multiple of 256) from round to round.
int UpdateSeed(int aUpdate)
{
  return aUpdate + 1;
}

// Makes the next reads of the file come from the disk.
void DropFromCache(const std::string& aPath)
{
  int descriptor = open(aPath.c_str(), O_RDONLY);
  if (descriptor >= 0) {
    fdatasync(descriptor);
    posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    close(descriptor);
  }
}

// ---- the database files ------------------------------------------------------

class OrkBench
{
public:
  explicit OrkBench(int aRecords, int aSize) : TheDirectory(NewDirectory()), TheName(TheDirectory + "/db")
  {
    OrkIofSetBatch();
    OrkStatus status;
    if (!TheStorage->Create(TheName.c_str(), status, TheBlockSize, Ork_OnDisk))
      exit(1);
    std::string bytes;
    for (int i = 0; i < aRecords; i++) {
      Fill(bytes, aSize, i);
      TheAddresses.push_back(Save(bytes));
    }
    Commit();
  }

  ~OrkBench()
  {
    delete TheStorage;
    std::filesystem::remove_all(TheDirectory);
  }

  long Save(const std::string& aBytes)
  {
    TheBuffer.Clear();
    TheBuffer.Append(aBytes.data(), static_cast<int>(aBytes.size()));
    long address = TheStorage->Save(TheBuffer);
    if (address <= 0)
      Failed("save");
    return address;
  }

  void Update(long aAddress, const std::string& aBytes)
  {
    TheBuffer.Clear();
    TheBuffer.Append(aBytes.data(), static_cast<int>(aBytes.size()));
    if (!TheStorage->Update(aAddress, TheBuffer))
      Failed("update");
  }

  // A benchmark whose work fails times nothing: it stops the program.
  void Commit()
  {
    if (!TheStorage->CommitTransaction())
      Failed("commit");
  }

  static void Failed(const char* aWhat)
  {
    fprintf(stderr, "The %s failed\n", aWhat);
    exit(1);
  }

  void Reopen(OrkOpenModes aMode)
  {
    delete TheStorage;
    DropFromCache(TheName + ".db");
    TheStorage = new OrkFileStorage;
    OrkStatus status;
    if (!TheStorage->Open(TheName.c_str(), status, aMode, Ork_OnDisk))
      exit(1);
  }

  std::string TheDirectory;
  std::string TheName;
  OrkFileStorage* TheStorage = new OrkFileStorage;
  std::vector<long> TheAddresses;
  OrkDynBuffer TheBuffer;
};

void UpdateCommits(benchmark::State& aState, OrkBench& aBench, int aSize, int aPerCommit = 1)
{
  std::string bytes;
  int i = 0;
  for (auto _ : aState) {
    for (int k = 0; k < aPerCommit; k++) {
      Fill(bytes, aSize, UpdateSeed(i));
      aBench.Update(aBench.TheAddresses[i++ % aBench.TheAddresses.size()], bytes);
    }
    aBench.Commit();
  }
  aState.SetItemsProcessed(aState.iterations());
}

void BM_OrkCommitSmallUpdate(benchmark::State& aState)
{
  OrkBench bench(TheRecords, TheSmallSize);
  UpdateCommits(aState, bench, TheSmallSize);
}

void BM_OrkCommitLargeUpdate(benchmark::State& aState)
{
  OrkBench bench(TheLargeRecords, TheLargeSize);
  UpdateCommits(aState, bench, TheLargeSize);
}

void BM_OrkCommitBatchUpdate(benchmark::State& aState)
{
  OrkBench bench(TheRecords, TheSmallSize);
  UpdateCommits(aState, bench, TheSmallSize, TheBatch);
}

void BM_OrkCommitByBeforeImages(benchmark::State& aState)
{
  OrkBench bench(TheRecords, TheSmallSize);
  bench.TheStorage->SetMostAfterImages(0);
  UpdateCommits(aState, bench, TheSmallSize, TheBatch);
}

void BM_OrkCommitSmallAfterALargeOne(benchmark::State& aState)
{
  OrkBench bench(TheRecords, TheSmallSize);
  bench.TheStorage->SetMostAfterImages(0);
  std::string bytes;
  Fill(bytes, TheSmallSize, -1);
  for (long address : bench.TheAddresses)
    bench.Update(address, bytes);
  bench.Commit();
  bench.TheStorage->SetMostAfterImages(TheRecords);
  UpdateCommits(aState, bench, TheSmallSize);
}

void BM_OrkCommitManyBlocks(benchmark::State& aState)
{
  OrkBench bench(TheManyRecords, TheReadSize);
  UpdateCommits(aState, bench, TheReadSize, TheManyRecords);
}

void BM_OrkCommitHugeUpdate(benchmark::State& aState)
{
  OrkBench bench(TheHugeRecords, TheHugeSize);
  UpdateCommits(aState, bench, TheHugeSize);
}

void BM_OrkCommitBulkInsert(benchmark::State& aState)
{
  OrkBench bench(TheRecords, TheSmallSize);
  std::string bytes;
  int i = 0;
  for (auto _ : aState) {
    for (int k = 0; k < TheBulkInserts; k++) {
      Fill(bytes, TheSmallSize, i++);
      bench.Save(bytes);
    }
    bench.Commit();
  }
  aState.SetItemsProcessed(aState.iterations());
}

void BM_OrkCommitSmallInsert(benchmark::State& aState)
{
  OrkBench bench(TheRecords, TheSmallSize);
  std::string bytes;
  int i = 0;
  for (auto _ : aState) {
    Fill(bytes, TheSmallSize, i++);
    bench.Save(bytes);
    bench.Commit();
  }
  aState.SetItemsProcessed(aState.iterations());
}

void BM_OrkColdReadAll(benchmark::State& aState)
{
  OrkBench bench(TheRecords, TheReadSize);
  std::vector<long> order = bench.TheAddresses;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (auto _ : aState) {
    aState.PauseTiming();
    bench.Reopen(Ork_ReadOnly);
    aState.ResumeTiming();
    for (long address : order)
      if (!bench.TheStorage->Restore(address, bench.TheBuffer))
        OrkBench::Failed("read");
  }
  aState.SetItemsProcessed(aState.iterations() * TheRecords);
}

// ---- SQLite ------------------------------------------------------------------

class SqliteBench
{
public:
  SqliteBench(int aRecords, int aSize) : TheDirectory(NewDirectory()), TheName(TheDirectory + "/db.sqlite")
  {
    Open();
    Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, data BLOB)");
    Exec("BEGIN");
    std::string bytes;
    for (int i = 0; i < aRecords; i++) {
      Fill(bytes, aSize, i);
      Write("INSERT INTO t(id, data) VALUES(?2, ?1)", bytes, i + 1);
    }
    Exec("COMMIT");
    TheRecords = aRecords;
  }

  ~SqliteBench()
  {
    sqlite3_close(TheDb);
    std::filesystem::remove_all(TheDirectory);
  }

  void Open()
  {
    if (sqlite3_open(TheName.c_str(), &TheDb) != SQLITE_OK)
      exit(1);
    Exec("PRAGMA journal_mode=DELETE");
    Exec("PRAGMA synchronous=FULL");
  }

  void Exec(const char* aSql)
  {
    if (sqlite3_exec(TheDb, aSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      fprintf(stderr, "%s: %s\n", aSql, sqlite3_errmsg(TheDb));
      exit(1);
    }
  }

  void Write(const char* aSql, const std::string& aBytes, long aId)
  {
    sqlite3_stmt* statement;
    sqlite3_prepare_v2(TheDb, aSql, -1, &statement, nullptr);
    sqlite3_bind_blob(statement, 1, aBytes.data(), static_cast<int>(aBytes.size()), SQLITE_STATIC);
    if (aId > 0)
      sqlite3_bind_int64(statement, 2, aId);
    if (sqlite3_step(statement) != SQLITE_DONE)
      exit(1);
    sqlite3_finalize(statement);
  }

  // One statement in its own transaction, as the database files commit.
  void Commit(const char* aSql, const std::string& aBytes, long aId)
  {
    Exec("BEGIN");
    Write(aSql, aBytes, aId);
    Exec("COMMIT");
  }

  std::string TheDirectory;
  std::string TheName;
  sqlite3* TheDb = nullptr;
  int TheRecords = 0;
};

void SqliteUpdateCommits(benchmark::State& aState, int aRecords, int aSize, int aPerCommit = 1)
{
  SqliteBench bench(aRecords, aSize);
  std::string bytes;
  int i = 0;
  for (auto _ : aState) {
    bench.Exec("BEGIN");
    for (int k = 0; k < aPerCommit; k++) {
      Fill(bytes, aSize, UpdateSeed(i));
      bench.Write("UPDATE t SET data = ?1 WHERE id = ?2", bytes, i++ % aRecords + 1);
    }
    bench.Exec("COMMIT");
  }
  aState.SetItemsProcessed(aState.iterations());
}

void BM_SqliteCommitSmallUpdate(benchmark::State& aState)
{
  SqliteUpdateCommits(aState, TheRecords, TheSmallSize);
}

void BM_SqliteCommitLargeUpdate(benchmark::State& aState)
{
  SqliteUpdateCommits(aState, TheLargeRecords, TheLargeSize);
}

void BM_SqliteCommitBatchUpdate(benchmark::State& aState)
{
  SqliteUpdateCommits(aState, TheRecords, TheSmallSize, TheBatch);
}

void BM_SqliteCommitByBeforeImages(benchmark::State& aState)
{
  SqliteUpdateCommits(aState, TheRecords, TheSmallSize, TheBatch);
}

void BM_SqliteCommitSmallAfterALargeOne(benchmark::State& aState)
{
  SqliteUpdateCommits(aState, TheRecords, TheSmallSize);
}

void BM_SqliteCommitManyBlocks(benchmark::State& aState)
{
  SqliteUpdateCommits(aState, TheManyRecords, TheReadSize, TheManyRecords);
}

void BM_SqliteCommitHugeUpdate(benchmark::State& aState)
{
  SqliteUpdateCommits(aState, TheHugeRecords, TheHugeSize);
}

// One prepared statement for all the inserts, as a bulk load would make them.
void BM_SqliteCommitBulkInsert(benchmark::State& aState)
{
  SqliteBench bench(TheRecords, TheSmallSize);
  std::string bytes;
  int i = 0;
  sqlite3_stmt* statement;
  sqlite3_prepare_v2(bench.TheDb, "INSERT INTO t(data) VALUES(?1)", -1, &statement, nullptr);
  for (auto _ : aState) {
    bench.Exec("BEGIN");
    for (int k = 0; k < TheBulkInserts; k++) {
      Fill(bytes, TheSmallSize, i++);
      sqlite3_bind_blob(statement, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
      if (sqlite3_step(statement) != SQLITE_DONE)
        exit(1);
      sqlite3_reset(statement);
    }
    bench.Exec("COMMIT");
  }
  sqlite3_finalize(statement);
  aState.SetItemsProcessed(aState.iterations());
}

void BM_SqliteCommitSmallInsert(benchmark::State& aState)
{
  SqliteBench bench(TheRecords, TheSmallSize);
  std::string bytes;
  int i = 0;
  for (auto _ : aState) {
    Fill(bytes, TheSmallSize, i++);
    bench.Commit("INSERT INTO t(data) VALUES(?1)", bytes, 0);
  }
  aState.SetItemsProcessed(aState.iterations());
}

void BM_SqliteColdReadAll(benchmark::State& aState)
{
  SqliteBench bench(TheRecords, TheReadSize);
  std::vector<int> order;
  for (int i = 1; i <= TheRecords; i++)
    order.push_back(i);
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (auto _ : aState) {
    aState.PauseTiming();
    sqlite3_close(bench.TheDb);
    DropFromCache(bench.TheName);
    aState.ResumeTiming();
    bench.Open();
    sqlite3_stmt* statement;
    sqlite3_prepare_v2(bench.TheDb, "SELECT data FROM t WHERE id = ?1", -1, &statement, nullptr);
    for (int id : order) {
      sqlite3_bind_int(statement, 1, id);
      if (sqlite3_step(statement) != SQLITE_ROW)
        exit(1);
      benchmark::DoNotOptimize(sqlite3_column_blob(statement, 0));
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
  }
  aState.SetItemsProcessed(aState.iterations() * TheRecords);
}

BENCHMARK(BM_OrkCommitSmallUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitSmallUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OrkCommitLargeUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitLargeUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OrkCommitBatchUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitBatchUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OrkCommitByBeforeImages)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitByBeforeImages)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OrkCommitSmallAfterALargeOne)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitSmallAfterALargeOne)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OrkCommitManyBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitManyBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrkCommitHugeUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitHugeUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OrkCommitBulkInsert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitBulkInsert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrkCommitSmallInsert)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteCommitSmallInsert)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OrkColdReadAll)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteColdReadAll)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  return BenchMain(argc, argv, [](const BenchRatioReporter& aTimes) {
    printf("\nOrk/SQLite time ratio (below 1: the database files are faster)\n");
    aTimes.PrintPairs("Ork", "Sqlite");
  });
}
