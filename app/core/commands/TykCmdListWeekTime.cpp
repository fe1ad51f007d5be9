#include "TykCmdListWeekTime.h"

#include "OrkArgs.h"
#include "OrkDate.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "TykActCreateTimeSheet.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdListWeekTime, "lwt", "List time used for specified week.",
                     "This command lists the time used for a specific week.\n"
                     "Usage: lwt <week number>");

// The key is the week's library key as it is: "99-05", not "99-5"; a key
// that names no week is refused in the words of every front end.
int TykCmdListWeekTime::Execute(OrkArgs& aArgs)
{
  OrkTransaction transaction(TykTimeDB);
  OrkDString key;
  if (!aArgs.GetString("Week id <year-weekno>: ", key, nullptr) || !aArgs.TakesAll("lwt"))
    return Failed;
  OrkDate monday;
  if (!TykWeekIdToDate(key, monday) || TykMdlWeek::MayKeepWeekOf(monday).IsRefused())
    return Answer(TykMdlWeek::NoWeek(key));
  WexModelOrkHandle weeks;
  TykMdlWeek::GetWeekLib(weeks);
  TykMdlWeekOrkHandle week;
  if (weeks.IsNull() || !weeks->GetLibItemQuiet(key, week)) {
    OrkIofPrintf("Week not found.\n");
    return Failed;
  }
  TykActCreateTimeSheet sheet;
  week->ForEachWeekProject(sheet);
  sheet.AddFooter();
  OrkDString report;
  sheet.GetReport(report);
  OrkIofPrintf("%s", (const char*)report);
  return Done;
}
