// The week sheet of the real setup data on the display named by DISPLAY:
// opening a sheet of 30 project rows (630 cells) and closing it again,
// against opening an empty top level, and one typed cell's hours reaching
// the row, day and week sums through the queued change notices. The ratio
// of the sheet to the empty top level is printed after the runs.
#include "TykActCollectWP.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"
#include "TykWrpTimeRec.h"
#include "TykWrpWeekProject.h"

#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexSetupManager.h"
#include "WexToolManager.h"

#include "OrkStatus.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"

#include "BenchGui.h"
#include "BenchRatios.h"
#include "BenchSmoke.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
const int TheRows = 30;
// The smoke run keeps two blocks of two opens: the first and the last block
// and the opens between them still compare.
const int TheOpens = BenchCount(30, 1);
const int TheBlocks = BenchCount(10, 2);
const int TheBlockOpens = BenchCount(25, 2);

// The setup database compiled from the project's sources, a time database
// with one week of 30 rows of the login user, and an empty top level that
// stays open.
class WeekBench : public BenchGui
{
public:
  WeekBench() : BenchGui("zemtra-week-bench")
  {
    Start("week_bench", "WeekBench", [this] { return Compile() && MakeWeek(); }, "BenchEmpty");
  }

  TykMdlWeekOrkHandle& Week() { return TheWeek; }

  // The sheet opens on the week as the week list opens it.
  void OpenSheet(WexHandle& aOut)
  {
    OrkTransaction transaction(&TykTimeDB);
    OrkHandle week = TheWeek;
    WexHandle none;
    WexToolMgr->OpenToolOn(week, none);
    WexToolMgr->GetLastTool(aOut);
    XSync(WexToolMgr->GetDisplay(), False);
    transaction.Commit();
  }

private:
  bool Compile()
  {
    std::string empty = (TheDir / "empty.td").string();
    std::ofstream(empty) << "% TopLevel: BenchEmpty { title = \"Empty\"; }\n";
    OrkTransaction transaction(WexGetSetupDatabase());
    bool ok = WexSetupMgr->LoadSource(empty.c_str());
    for (const auto& entry : std::filesystem::directory_iterator(ZEMTRA_SOURCE_DIR "/setup"))
      ok = WexSetupMgr->LoadSource(entry.path().c_str()) && ok;
    return transaction.Commit() && ok;
  }

  bool MakeWeek()
  {
    OrkStatus status;
    if (!TykTimeDB.CreateDB((TheDir / "tramvok").c_str(), status, 230))
      return false;
    OrkTransaction transaction(&TykTimeDB);
    OrkDString login;
    OrkUtilUserName(login);
    WexModelOrkHandle persons, projects;
    TykMdlPerson::GetPersonLib(persons);
    TykMdlProject::GetProjectLib(projects);
    TykMdlPersonOrkHandle person;
    person.NewObject(TykTimeDB);
    persons->AddLibItemQuiet(login, person);
    OrkDate monday;
    TykWeekIdToDate("26-51", monday);
    TykMdlWeek::FindWeek(monday, TheWeek, true);
    for (int i = 0; i < TheRows; i++) {
      OrkDString id;
      id.Format("P%02d", i);
      TykMdlProjectOrkHandle project;
      project.NewObject(TykTimeDB);
      projects->AddLibItemQuiet(id, project);
      TykMdlResourceOrkHandle resource;
      resource.NewObject(TykTimeDB);
      resource->Link(project, person);
      TykMdlWeekProjectOrkHandle row;
      TheWeek->FindWeekProject(project, row, true);
    }
    return transaction.Commit();
  }

  TykMdlWeekOrkHandle TheWeek;
};

WeekBench& Bench()
{
  static WeekBench bench;
  return bench;
}

void BM_OpenEmptyTopLevel(benchmark::State& aState)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY and the setup sources");
    return;
  }
  for (auto _ : aState)
    Bench().OpenAndClose("BenchEmpty");
}

void BM_OpenWeekSheet30Rows(benchmark::State& aState)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY and the setup sources");
    return;
  }
  for (auto _ : aState) {
    WexHandle tool;
    Bench().OpenSheet(tool);
    Bench().Close(tool);
  }
}

// Milliseconds of wall and of processor time per open and close of a block.
struct BlockTimes
{
  double Wall;
  double Cpu;
};
std::vector<BlockTimes> TheBlockTimes;
double TheMegabytesAfterFirstBlock = 0;
double TheMegabytesAfterLast = 0;

// What the tool manager holds after a close: every later open and change
// notice walks these lists.
struct ListSizes
{
  int Tools;
  int Registrations;
};
ListSizes TheListsAfterFirst = {0, 0};
ListSizes TheListsAfterLast = {0, 0};

ListSizes CurrentListSizes()
{
  return {WexToolMgr->ToolListSize(), WexToolMgr->RegistrySize()};
}

double ProcessCpuSeconds()
{
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ResidentMegabytes()
{
  long size = 0, resident = 0;
  if (FILE* statm = fopen("/proc/self/statm", "r")) {
    if (fscanf(statm, "%ld %ld", &size, &resident) != 2)
      resident = 0;
    fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// TheBlocks blocks of TheBlockOpens opens and closes of the sheet (ten of 25), one after the other in
// this process, each block timed on its own; the resident memory after the
// first block and after the last, the list sizes after the first close and
// after the last.
void BM_OpenWeekSheetInBlocks(benchmark::State& aState)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY and the setup sources");
    return;
  }
  for (auto _ : aState) {
    TheBlockTimes.clear();
    int opened = 0;
    for (int block = 0; block < TheBlocks; block++) {
      auto wallStart = std::chrono::steady_clock::now();
      double cpuStart = ProcessCpuSeconds();
      for (int i = 0; i < TheBlockOpens; i++) {
        WexHandle tool;
        Bench().OpenSheet(tool);
        Bench().Close(tool);
        if (++opened == 1)
          TheListsAfterFirst = CurrentListSizes();
      }
      std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - wallStart;
      double cpu = (ProcessCpuSeconds() - cpuStart) * 1000;
      TheBlockTimes.push_back({wall.count() / TheBlockOpens, cpu / TheBlockOpens});
      if (block == 0)
        TheMegabytesAfterFirstBlock = ResidentMegabytes();
    }
    TheMegabytesAfterLast = ResidentMegabytes();
    TheListsAfterLast = CurrentListSizes();
  }
}

void PrintBlocks()
{
  if (TheBlockTimes.empty())
    return;
  printf("\nThe 30-row sheet, %d blocks of %d opens and closes in one process (ms per open):\n", TheBlocks,
         TheBlockOpens);
  printf("  block    wall     cpu\n");
  for (size_t i = 0; i < TheBlockTimes.size(); i++)
    printf("  %5zu %7.1f %7.1f\n", i + 1, TheBlockTimes[i].Wall, TheBlockTimes[i].Cpu);
  const BlockTimes& first = TheBlockTimes.front();
  const BlockTimes& last = TheBlockTimes.back();
  printf("Last block against the first: wall %.2f, cpu %.2f.\n", last.Wall / first.Wall, last.Cpu / first.Cpu);
  int between = (TheBlocks - 1) * TheBlockOpens;
  double perOpen = (TheMegabytesAfterLast - TheMegabytesAfterFirstBlock) * 1024 / between;
  printf("Resident memory after %d opens %.1f MB, after %d opens %.1f MB: %.1f KB per open between (%s 2 KB).\n",
         TheBlockOpens, TheMegabytesAfterFirstBlock, TheBlocks * TheBlockOpens, TheMegabytesAfterLast, perOpen,
         perOpen <= 2 ? "within" : "over");
  printf("Tool list %d and registrations %d after the first close, %d and %d after the last (%s).\n",
         TheListsAfterFirst.Tools, TheListsAfterFirst.Registrations, TheListsAfterLast.Tools,
         TheListsAfterLast.Registrations,
         TheListsAfterFirst.Tools == TheListsAfterLast.Tools &&
                 TheListsAfterFirst.Registrations == TheListsAfterLast.Registrations
             ? "as long"
             : "grown");
}

// With the sheet open, a cell of the first row is typed (8 hours, then 7)
// and the queued notices refresh the cell, the row and the sheet's sums.
void BM_TypedCellReachesTheSums(benchmark::State& aState)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY and the setup sources");
    return;
  }
  WexHandle tool;
  Bench().OpenSheet(tool);
  TykWrpWeekProjectWexHandle row;
  row.Create();
  {
    OrkTransaction transaction(&TykTimeDB);
    TykActCollectWP rows;
    Bench().Week()->ForEachWeekProject(rows);
    TykMdlWeekProjectOrkHandle first;
    rows.GetWP(0, first);
    row->SetModel(first);
    transaction.Commit();
  }
  WexCBArgs cellArgs;
  cellArgs.SetArgs(0, "wed");
  std::unique_ptr<WexCallback> handOut(row->FindCallback("TykTimeRec"));
  {
    OrkTransaction transaction(&TykTimeDB);
    handOut->Call(cellArgs);
    transaction.Commit();
  }
  WexHandle held;
  cellArgs.GetValue(held);
  TykWrpTimeRecWexHandle cell = held;
  std::unique_ptr<WexCallback> setHours(cell->FindCallback("TykSetHours"));
  bool eight = true;
  for (auto _ : aState) {
    WexCBArgs args;
    args.SetValue(eight ? "8" : "7");
    eight = !eight;
    setHours->Call(args);
    while (WexToolMgr->NumberOfDelayedActions() > 0)
      WexToolMgr->RunDelayedAction();
    XSync(WexToolMgr->GetDisplay(), False);
  }
  cell.Delete();
  row.Delete();
  Bench().Close(tool);
}

BENCHMARK(BM_OpenEmptyTopLevel)->Iterations(TheOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWeekSheet30Rows)->Iterations(TheOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWeekSheetInBlocks)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedCellReachesTheSums)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return BenchMain(argc, argv, [](const BenchRatioReporter& aTimes) {
    const char* sheet = "BM_OpenWeekSheet30Rows/iterations:30";
    double ratio = aTimes.Ratio(sheet, "BM_OpenEmptyTopLevel/iterations:30");
    if (ratio > 0)
      printf("\nOpening and closing the 30-row week sheet (%.1f ms) costs %.0f opens of an empty top level.\n",
             aTimes.Seconds(sheet) * 1000, ratio);
    PrintBlocks();
  });
}
