// The stored-object layer against SQLite doing the same work with indexes:
// creating 10,000 named objects that are all members of one association,
// loading them all with a cold object cache (freshly opened database),
// looking objects up by name, and walking the association of 10,000
// members. After the runs the Ork/SQLite time ratio of each pair is printed
// (below 1: the object layer is faster). The files go to $ZEMTRA_BENCH_DIR
// (else /tmp).
#include "OrkAction.h"
#include "OrkAssociable.h"
#include "OrkDatabase.h"
#include "OrkMasterObject.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

#include "BenchRatios.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Both builders create this many members besides the hub, and the creation, load and walk rates
// divide by it, so the hub is left out of the items counted.
const int TheCount = 10000;
const int TheLookups = 1000;

class BenchItem : public OrkAssociable
{
  ORK_PERSISTENT_DECLARE;

public:
  // The base class describes its own attributes inside this class's BeginClass and EndClass,
  // before the two values added here.
  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass("BenchItem");
    OrkAssociable::Attributes(aDevice);
    // The version is a local set to 0 on each call, so the object itself keeps no version.
    short version = 0;
    aDevice.Attribute("_theVersion", version);
    aDevice.Attribute("TheValue", TheValue);
    aDevice.Attribute("TheText", TheText);
    aDevice.EndClass();
  }

  long TheValue = 0;
  OrkDString TheText;
};

ORK_STORED_CLASS(BenchItem, OrkAssociable);
ORK_DECLARE_HANDLE(BenchItem, OrkAssociableOrkHandle);

// Seen from the hub: many members, each with one hub. BuildOrk links with this descriptor and the
// walk follows the same one.
const OrkAssocDescr TheMembers("BenchMembers", asMany, "BenchHub", asOne);

// The directories of the databases that the runs share, removed at exit.
struct SharedDirectories
{
  // Runs at normal exit and also after exit(1), since TheShared is a static object.
  ~SharedDirectories()
  {
    for (const std::string& directory : TheList)
      std::filesystem::remove_all(directory);
  }
  std::vector<std::string> TheList;
} TheShared;

std::string NewDirectory()
{
  const char* base = getenv("ZEMTRA_BENCH_DIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/objects-bench-XXXXXX";
  // mkdtemp replaces the six X in place and creates the directory, so pattern holds the real name
  // afterwards. The X must stay at the end of the string.
  if (mkdtemp(pattern.data()) == nullptr) {
    perror("mkdtemp");
    exit(1);
  }
  return pattern;
}

std::string ItemName(int aIndex)
{
  return "item" + std::to_string(aIndex);
}

// ---- the object layer

void BuildOrk(const std::string& aName)
{
  OrkDatabase db;
  OrkStatus status;
  if (!db.CreateDB(aName.c_str(), status)) {
    status.Print();
    exit(1);
  }
  // The hub, all members, their names and their links go into one transaction, so a build pays for
  // a single commit, as BuildSqlite does.
  db.StartTransaction();
  BenchItemOrkHandle hub;
  hub.NewObject(db);
  db.NameObject("hub", hub);
  for (int i = 0; i < TheCount; i++) {
    BenchItemOrkHandle item;
    item.NewObject(db);
    item->TheValue = i;
    item->TheText = "a member of the association";
    db.NameObject(ItemName(i).c_str(), item);
    hub->AddAssoc(TheMembers, item);
  }
  db.CommitTransaction();
}

// One database built once and opened by each run that reads it.
const std::string& OrkFile()
{
  static std::string name;
  if (name.empty()) {
    // The directory is listed before the build starts, so it is removed even when BuildOrk ends
    // the process. The build happens at the first call only; later calls just return the name.
    TheShared.TheList.push_back(NewDirectory());
    name = TheShared.TheList.back() + "/db";
    BuildOrk(name);
  }
  return name;
}

void Open(OrkDatabase& aDb)
{
  OrkStatus status;
  if (!aDb.OpenDB(OrkFile().c_str(), status, Ork_ReadOnly)) {
    status.Print();
    exit(1);
  }
}

class SumAction : public OrkAction
{
public:
  bool Execute(OrkHandle& aObject) override
  {
    BenchItemOrkHandle item(aObject);
    // Reading the value makes the walk touch each member. A full walk sums 0 to 9999, which is
    // 49,995,000.
    TheSum += item->TheValue;
    return true;
  }
  long TheSum = 0;
};

// Times building a database in a fresh directory; the directory is made and
// removed outside the timing.
void TimeCreation(benchmark::State& aState, void (*aBuild)(const std::string&), const char* aFile)
{
  for (auto _ : aState) {
    aState.PauseTiming();
    std::string directory = NewDirectory();
    aState.ResumeTiming();
    // aFile is appended as it is and so must begin with a slash, as "/db" does.
    aBuild(directory + aFile);
    aState.PauseTiming();
    std::filesystem::remove_all(directory);
    aState.ResumeTiming();
  }
  aState.SetItemsProcessed(aState.iterations() * TheCount);
}

void BM_OrkCreate(benchmark::State& aState)
{
  TimeCreation(aState, BuildOrk, "/db");
}

void BM_OrkColdLoad(benchmark::State& aState)
{
  // Builds the shared database before the timed loop; otherwise the first iteration would include
  // the build.
  OrkFile();
  for (auto _ : aState) {
    // A new database object for each iteration starts with an empty object cache. Opening and
    // destroying it are part of the time; the operating system may still hold the file's pages.
    OrkDatabase db;
    Open(db);
    db.StartTransaction();
    OrkMasterObjectOrkHandle master;
    db.MasterObj(master);
    OrkHandle object;
    for (master->FirstObject(object); !object.IsNull(); master->NextObject(object))
      benchmark::DoNotOptimize(object->ClassName());
    db.CommitTransaction();
  }
  aState.SetItemsProcessed(aState.iterations() * TheCount);
}

void BM_OrkLookupByName(benchmark::State& aState)
{
  OrkDatabase db;
  Open(db);
  int next = 0;
  for (auto _ : aState) {
    db.StartTransaction();
    // 7919 shares no factor with 10,000, so the steps 0, 7919, 5838, 3757 and so on reach every
    // name once before any repeats. As next lives outside the timed loop, ten iterations of 1,000
    // lookups cover all names. A new TheCount must keep this property.
    for (int i = 0; i < TheLookups; i++, next = (next + 7919) % TheCount) {
      BenchItemOrkHandle item;
      db.Lookup(ItemName(next).c_str(), item);
      benchmark::DoNotOptimize(item->TheValue);
    }
    db.CommitTransaction();
  }
  aState.SetItemsProcessed(aState.iterations() * TheLookups);
}

void BM_OrkWalkAssociation(benchmark::State& aState)
{
  OrkDatabase db;
  Open(db);
  for (auto _ : aState) {
    aState.PauseTiming();
    // Drops the objects cached by the previous iteration, outside the timing. Finding the hub by
    // name is timed, as it is in the SQLite query.
    db.ClearCache();
    aState.ResumeTiming();
    db.StartTransaction();
    BenchItemOrkHandle hub;
    db.Lookup("hub", hub);
    SumAction sum;
    hub->ForEachAssoc(sum, TheMembers);
    benchmark::DoNotOptimize(sum.TheSum);
    db.CommitTransaction();
  }
  aState.SetItemsProcessed(aState.iterations() * TheCount);
}

// ---- SQLite with the indexes the same questions need

void Exec(sqlite3* aDb, const char* aSql)
{
  char* error = nullptr;
  if (sqlite3_exec(aDb, aSql, nullptr, nullptr, &error) != SQLITE_OK) {
    fprintf(stderr, "%s: %s\n", aSql, error);
    exit(1);
  }
}

sqlite3* OpenSqlite(const std::string& aName)
{
  sqlite3* db = nullptr;
  if (sqlite3_open(aName.c_str(), &db) != SQLITE_OK)
    exit(1);
  return db;
}

void BuildSqlite(const std::string& aName)
{
  sqlite3* db = OpenSqlite(aName);
  // With FULL, SQLite syncs to disk at the commit, and creation includes that cost. The setting
  // has to come before BEGIN, because it cannot change inside a transaction.
  Exec(db, "PRAGMA synchronous=FULL");
  // UNIQUE gives the name column an index, which the lookup and the search for the hub use.
  Exec(db, "CREATE TABLE item (id INTEGER PRIMARY KEY, value INTEGER, text TEXT, name TEXT UNIQUE)");
  Exec(db, "CREATE TABLE member (hub INTEGER, item INTEGER)");
  Exec(db, "CREATE INDEX member_hub ON member (hub)");
  // Serves the opposite question, which hub an item belongs to. Its upkeep counts in the creation
  // time.
  Exec(db, "CREATE INDEX member_item ON member (item)");
  Exec(db, "BEGIN");
  Exec(db, "INSERT INTO item (id, value, text, name) VALUES (0, 0, '', 'hub')");
  sqlite3_stmt* item;
  sqlite3_stmt* link;
  sqlite3_prepare_v2(db, "INSERT INTO item (id, value, text, name) VALUES (?1, ?2, ?3, ?4)", -1, &item, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO member (hub, item) VALUES (0, ?1)", -1, &link, nullptr);
  for (int i = 0; i < TheCount; i++) {
    std::string name = ItemName(i);
    // Id 0 is the hub, so members start at 1: item0 has id 1 and item9999 has id 10000. The link
    // below must use the same shift.
    sqlite3_bind_int(item, 1, i + 1);
    sqlite3_bind_int(item, 2, i);
    sqlite3_bind_text(item, 3, "a member of the association", -1, SQLITE_STATIC);
    // SQLite copies the name because the string dies at the end of each pass, while the binding
    // outlives the reset. The literal above lives on and needs no copy.
    sqlite3_bind_text(item, 4, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(item);
    sqlite3_reset(item);
    sqlite3_bind_int(link, 1, i + 1);
    sqlite3_step(link);
    sqlite3_reset(link);
  }
  // Both statements must be finalized first: sqlite3_close refuses to close a connection that
  // still has open statements.
  sqlite3_finalize(item);
  sqlite3_finalize(link);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

const std::string& SqliteFile()
{
  static std::string name;
  if (name.empty()) {
    TheShared.TheList.push_back(NewDirectory());
    name = TheShared.TheList.back() + "/db.sqlite";
    BuildSqlite(name);
  }
  return name;
}

// Runs a prepared query to its end, summing the first column.
long SumRows(sqlite3_stmt* aStatement)
{
  long sum = 0;
  while (sqlite3_step(aStatement) == SQLITE_ROW)
    sum += sqlite3_column_int(aStatement, 0);
  // The reset lets the caller bind new values and run the same statement again.
  sqlite3_reset(aStatement);
  return sum;
}

void BM_SqliteCreate(benchmark::State& aState)
{
  TimeCreation(aState, BuildSqlite, "/db.sqlite");
}

void BM_SqliteColdLoad(benchmark::State& aState)
{
  SqliteFile();
  for (auto _ : aState) {
    sqlite3* db = OpenSqlite(SqliteFile());
    sqlite3_stmt* all;
    // The hub's row comes back too, but its value 0 leaves the sum unchanged.
    sqlite3_prepare_v2(db, "SELECT value, text, name FROM item", -1, &all, nullptr);
    benchmark::DoNotOptimize(SumRows(all));
    sqlite3_finalize(all);
    sqlite3_close(db);
  }
  aState.SetItemsProcessed(aState.iterations() * TheCount);
}

void BM_SqliteLookupByName(benchmark::State& aState)
{
  sqlite3* db = OpenSqlite(SqliteFile());
  sqlite3_stmt* byName;
  // Prepared once, so parsing the SQL is not timed. Names are unique, so the sum is the value of
  // the one row found.
  sqlite3_prepare_v2(db, "SELECT value FROM item WHERE name = ?1", -1, &byName, nullptr);
  int next = 0;
  for (auto _ : aState) {
    // The same sequence of names as in BM_OrkLookupByName; change both together.
    for (int i = 0; i < TheLookups; i++, next = (next + 7919) % TheCount) {
      std::string name = ItemName(next);
      sqlite3_bind_text(byName, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      benchmark::DoNotOptimize(SumRows(byName));
    }
  }
  sqlite3_finalize(byName);
  sqlite3_close(db);
  aState.SetItemsProcessed(aState.iterations() * TheLookups);
}

void BM_SqliteWalkAssociation(benchmark::State& aState)
{
  sqlite3* db = OpenSqlite(SqliteFile());
  sqlite3_stmt* walk;
  // The name leads to the hub's id, member_hub to its links, and the primary key to each item. The
  // sum equals that of SumAction.
  sqlite3_prepare_v2(db,
                     "SELECT i.value FROM item h JOIN member m ON m.hub = h.id JOIN item i ON i.id = m.item "
                     "WHERE h.name = 'hub'",
                     -1, &walk, nullptr);
  for (auto _ : aState)
    benchmark::DoNotOptimize(SumRows(walk));
  sqlite3_finalize(walk);
  sqlite3_close(db);
  aState.SetItemsProcessed(aState.iterations() * TheCount);
}

// The partners of a pair differ only in Ork or Sqlite, the words given to PrintPairs in main, and
// share a time unit.
BENCHMARK(BM_OrkCreate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteCreate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrkColdLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteColdLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrkLookupByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteLookupByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrkWalkAssociation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteWalkAssociation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return BenchMain(argc, argv, [](const BenchRatioReporter& aTimes) {
    printf("\nOrk/SQLite time ratio (below 1: the object layer is faster)\n");
    aTimes.PrintPairs("Ork", "Sqlite");
  });
}
