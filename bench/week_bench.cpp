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

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {
const int TheRows = 30;
const int TheOpens = 30;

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
  });
}
