// One typed cell of the week sheet as a process of its own, for
// bench/scaling_e2e.py: the databases of $TYKDIR open as zemtra opens them,
// the login user's sheet of the week WEEK (e.g. 99-52) opens on the display
// named by DISPLAY, and the cell of DAY (mon to sun) in the sheet's first row
// takes HOURS through the callback a typed cell calls when it loses the
// focus, its notices reaching the row and the sums. The change alone is
// measured: it runs in BenchChangeCell (callgrind can count that function
// only, --toggle-collect=*BenchChangeCell*), and its wall time in
// microseconds and the bytes the process handed to write calls meanwhile
// are printed on one line.
//
//     week_cell_change WEEK DAY HOURS
#include "TykActCollectWP.h"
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

#include "OrkArgs.h"
#include "OrkDate.h"
#include "OrkTransaction.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {
long long BytesWritten()
{
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "wchar:")
      return value;
  }
  return -1;
}

bool Fail(const char* aWhat)
{
  fprintf(stderr, "week_cell_change: %s\n", aWhat);
  return false;
}

// The sheet of the week, open on the display, and a handle on its tool.
bool OpenSheet(const char* aWeek, TykMdlWeekOrkHandle& aWeekOut, WexHandle& aTool)
{
  OrkTransaction transaction(&TykTimeDB);
  OrkDate monday;
  if (!TykWeekIdToDate(aWeek, monday) || !TykMdlWeek::FindWeek(monday, aWeekOut, false))
    return Fail("no such week of the login user");
  OrkHandle week = aWeekOut;
  WexHandle none;
  WexToolMgr->OpenToolOn(week, none);
  WexToolMgr->GetLastTool(aTool);
  XSync(WexToolMgr->GetDisplay(), False);
  return transaction.Commit() || Fail("the sheet's transaction failed");
}

// The cell of aDay in the sheet's first row, handed out as the row hands
// out its cells.
bool FirstRowCell(TykMdlWeekOrkHandle& aWeek, const char* aDay, TykWrpWeekProjectWexHandle& aRow,
                  TykWrpTimeRecWexHandle& aCell)
{
  OrkTransaction transaction(&TykTimeDB);
  TykActCollectWP rows;
  aWeek->ForEachWeekProject(rows);
  TykMdlWeekProjectOrkHandle first;
  rows.GetWP(0, first);
  if (first.IsNull())
    return Fail("the week has no rows");
  aRow.Create();
  aRow->SetModel(first);
  WexCBArgs args;
  args.SetArgs(0, aDay);
  std::unique_ptr<WexCallback> handOut(aRow->FindCallback("TykTimeRec"));
  handOut->Call(args);
  WexHandle held;
  args.GetValue(held);
  aCell = held;
  return transaction.Commit() || Fail("the row's transaction failed");
}
} // namespace

// Not inlined: callgrind counts the instructions of this call alone.
__attribute__((noinline)) void BenchChangeCell(WexCallback& aSetHours, const char* aHours)
{
  WexCBArgs args;
  args.SetValue(aHours);
  aSetHours.Call(args);
  while (WexToolMgr->NumberOfDelayedActions() > 0)
    WexToolMgr->RunDelayedAction();
  XSync(WexToolMgr->GetDisplay(), False);
}

int main(int argc, char** argv)
{
  if (argc != 4) {
    fprintf(stderr, "usage: %s WEEK DAY HOURS\n", argv[0]);
    return 2;
  }
  WexSetupMgr = new WexSetupManager;
  WexToolMgr = new WexToolManager;
  WexAppMgr = WexCreateAppManager();
  OrkDString appName, appClass, setupFile, error;
  WexAppMgr->GetAppName(appName);
  WexAppMgr->GetAppClass(appClass);
  WexAppMgr->GetSetupFileName(setupFile);
  int displayArgc = 1;
  const char* displayArgv[] = {argv[0], nullptr};
  OrkArgs args(displayArgc, displayArgv);
  if (!OpenSetupDatabase(setupFile, error, false, false) ||
      !WexToolMgr->OpenDisplay(displayArgc, const_cast<char**>(displayArgv), appName, appClass) ||
      !WexSetupMgr->Initialize() || !WexAppMgr->Initialize(args, error)) {
    fprintf(stderr, "week_cell_change: cannot start: %s\n", static_cast<const char*>(error));
    return 1;
  }
  TykMdlWeekOrkHandle week;
  WexHandle tool;
  TykWrpWeekProjectWexHandle row;
  TykWrpTimeRecWexHandle cell;
  if (!OpenSheet(argv[1], week, tool) || !FirstRowCell(week, argv[2], row, cell))
    return 1;
  std::unique_ptr<WexCallback> setHours(cell->FindCallback("TykSetHours"));
  long long before = BytesWritten();
  auto start = std::chrono::steady_clock::now();
  BenchChangeCell(*setHours, argv[3]);
  auto took = std::chrono::steady_clock::now() - start;
  long long written = BytesWritten() - before;
  printf("%lld %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()),
         written);
  return 0;
}
