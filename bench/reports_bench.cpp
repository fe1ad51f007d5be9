// The reports on a year of a whole staff: the generated dump of the
// command-mode benchmark is loaded into a fresh time database, then the
// project report of every project over the year and the ten-day form (text
// and PostScript file) of every person are timed. Both run on a quarter of
// the staff and on all of it, so that a cost growing faster than the data
// shows in the time per record and per person. The files go to
// $ZEMTRA_BENCH_DIR (else /tmp) and are removed at the end.
#include "OrkCmdManager.h"
#include "OrkDatabase.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "TykActCreateDecenal.h"
#include "TykActProjectReports.h"
#include "TykBenchDump.h"
#include "TykDecenalReport.h"
#include "TykMdlResource.h"
#include "TykUtil.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
using namespace TykBench;

std::string TheRoot;
int TheLoadedPersons = 0;

// Every person becomes a resource of the projects it works on, so that the
// reports price the hours.
void AdmitStaff(int aPersons)
{
  OrkTransaction transaction(TykTimeDB);
  for (int project = 0; project < TheProjects; project++) {
    TykMdlProjectOrkHandle found;
    TykMdlProject::FindProject(ProjectId(project).c_str(), found);
    for (int i = 0; i < aPersons; i++) {
      if (!WorksOn(i, project))
        continue;
      TykMdlPersonOrkHandle person;
      TykMdlPerson::FindPerson(Login(i).c_str(), person);
      TykMdlResourceOrkHandle resource;
      resource.NewObject(TykTimeDB);
      resource->Link(found, person);
      resource->SetNormalRate(100);
      resource->SetOvertimeRate(150);
    }
  }
  transaction.Commit();
}

// The time database holds the generated year of aPersons persons.
void LoadYear(int aPersons)
{
  if (TheLoadedPersons == aPersons)
    return;
  std::string dump = GenerateDump(TheRoot, aPersons);
  if (TykTimeDB.IsOpen())
    TykTimeDB.Close();
  std::string base = TheRoot + "/reports" + std::to_string(aPersons);
  OrkStatus status;
  if (!TykTimeDB.CreateDB(base.c_str(), status, 230)) {
    fprintf(stderr, "Cannot create %s\n", base.c_str());
    exit(1);
  }
  OrkGlobalCmdManager.Execute(("load " + dump).c_str());
  std::filesystem::remove(dump);
  AdmitStaff(aPersons);
  TheLoadedPersons = aPersons;
}

OrkDate Day(const char* aYYMMDD)
{
  OrkDate date;
  date.SetDate(aYYMMDD);
  return date;
}

void BM_ProjectReports(benchmark::State& aState)
{
  int persons = int(aState.range(0));
  LoadYear(persons);
  size_t length = 0;
  for (auto _ : aState) {
    OrkTransaction transaction(TykTimeDB);
    TykActProjectReports reports;
    reports.SetDateFrom(Day("990101"));
    reports.SetDateTo(Day("991231"));
    WexModelOrkHandle projects;
    TykMdlProject::GetProjectLib(projects);
    projects->ForEachLibItem(reports);
    OrkDString text;
    reports.GetReport(text);
    length = size_t(text.Length());
    transaction.Commit();
  }
  aState.counters["records"] = Records(persons);
  aState.counters["us_per_record"] = benchmark::Counter(
      Records(persons), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  aState.counters["text_bytes"] = double(length);
}

// The second decenal of March: its days lie in three weeks of every person.
void BM_DecenalForms(benchmark::State& aState)
{
  int persons = int(aState.range(0));
  LoadYear(persons);
  std::string file = TheRoot + "/form.ps";
  for (auto _ : aState) {
    OrkTransaction transaction(TykTimeDB);
    for (int i = 0; i < persons; i++) {
      TykMdlPersonOrkHandle person;
      TykMdlPerson::FindPerson(Login(i).c_str(), person);
      TykActCreateDecenal decenal;
      decenal.SetPeriod(2, 3, 99);
      decenal.Collect(person);
      OrkDString text;
      decenal.GetReport(text);
      TykDecenalReport form(&decenal);
      OrkDString reason;
      if (!form.Save(file.c_str(), reason))
        aState.SkipWithError("The form was not saved");
    }
    transaction.Commit();
  }
  aState.counters["persons"] = persons;
  aState.counters["us_per_person"] = benchmark::Counter(
      persons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct TykBenchSetup
{
  TykBenchSetup()
  {
    const char* base = getenv("ZEMTRA_BENCH_DIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/reports-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      perror("mkdtemp");
      exit(1);
    }
    TheRoot = pattern;
    setenv("TYKDIR", TheRoot.c_str(), 1);
    // Command output would measure the terminal; the load runs silently.
    OrkIofSetBatch();
    TykSetCurrentUser("user0");
  }
  ~TykBenchSetup()
  {
    if (TykTimeDB.IsOpen())
      TykTimeDB.Close();
    std::filesystem::remove_all(TheRoot);
  }
} TheSetup;
} // namespace

// Each size is loaded once and serves both timings that follow it.
BENCHMARK(BM_ProjectReports)->Arg(ThePersons / 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecenalForms)->Arg(ThePersons / 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectReports)->Arg(ThePersons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecenalForms)->Arg(ThePersons)->Unit(benchmark::kMillisecond);
