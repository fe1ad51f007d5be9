// The command mode on a year of a whole staff: a generated dump of 200
// persons, 50 projects and about 250,000 time records is loaded into a
// fresh time database, then the project listing (lpt), the week report
// (lwt) and the dump are timed on it. The database size is reported with
// the load. The load is also timed on a quarter of the persons, so that a
// cost growing faster than the data shows in the time per record. The files
// go to a fresh directory under $ZEMTRA_BENCH_DIR (else /tmp), removed at the end.
#include "OrkCmdManager.h"
#include "OrkDatabase.h"
#include "OrkIof.h"
#include "TykBenchDump.h"
#include "TykUtil.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
using namespace TykBench;

std::string TheRoot;

// A fresh, empty time database. Each gets a name of its own: a repeated
// benchmark (--benchmark_repetitions) would otherwise find the last one's
// files and stop.
std::string CreateDatabase(const char* aName)
{
  static int made = 0;
  if (TykTimeDB.IsOpen())
    TykTimeDB.Close();
  std::string base = TheRoot + "/" + aName + "-" + std::to_string(++made);
  OrkStatus status;
  if (!TykTimeDB.CreateDB(base.c_str(), status, 230)) {
    fprintf(stderr, "Cannot create %s\n", base.c_str());
    exit(1);
  }
  return base;
}

long FileSize(const std::string& aPath)
{
  struct stat info;
  return stat(aPath.c_str(), &info) == 0 ? long(info.st_size) : 0;
}

void Command(const std::string& aLine)
{
  OrkGlobalCmdManager.Execute(aLine.c_str());
}

void Setup()
{
  const char* base = getenv("ZEMTRA_BENCH_DIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/zemtra-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    perror("mkdtemp");
    exit(1);
  }
  TheRoot = pattern;
  setenv("TYKDIR", TheRoot.c_str(), 1);
  // Command output would measure the terminal; the commands run silently.
  OrkIofSetBatch();
  TykSetCurrentUser("user0");
}

void BM_Load(benchmark::State& aState)
{
  int persons = int(aState.range(0));
  std::string dump = GenerateDump(TheRoot, persons);
  std::string base;
  for (auto _ : aState) {
    base = CreateDatabase(("load" + std::to_string(persons)).c_str());
    Command("load " + dump);
  }
  int records = Records(persons);
  aState.counters["records"] = records;
  aState.counters["us_per_record"] =
      benchmark::Counter(records, benchmark::Counter::kIsIterationInvariantRate |
                                      benchmark::Counter::kInvert);
  aState.counters["db_bytes"] = double(FileSize(base + ".db"));
}

void BM_ListProjectTime(benchmark::State& aState)
{
  for (auto _ : aState)
    Command("lpt " + ProjectId(0));
}

void BM_ListWeekTime(benchmark::State& aState)
{
  for (auto _ : aState)
    Command("lwt 99-26");
}

void BM_Dump(benchmark::State& aState)
{
  std::string path = TheRoot + "/timed.dmp";
  for (auto _ : aState)
    Command("dump " + path);
  aState.counters["dump_bytes"] = double(FileSize(path));
}

struct TykBenchSetup
{
  TykBenchSetup() { Setup(); }
  ~TykBenchSetup() { std::filesystem::remove_all(TheRoot); }
} TheSetup;
} // namespace

// The last load leaves the full database open for the timings after it.
BENCHMARK(BM_Load)->Arg(ThePersons / 4)->Arg(ThePersons)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ListProjectTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWeekTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dump)->Iterations(1)->Unit(benchmark::kSecond);
