// The week sheet: one person's calendar week with its project rows, the
// sums per day and kind of time, the day comments, the week report and
// diary, and the walk to the neighbour weeks. Also the item wrapper of the
// week list, answering for the selected week.
#ifndef TYKWRPWEEK_H
#define TYKWRPWEEK_H

#include "JupPageHeads.h"
#include "TykActSumWeekTime.h"
#include "TykMdlWeek.h"
#include "WexWrp.h"

#include "OrkDate.h"

#include <functional>

class TykWrpWeek : public WexWrp
{
public:
  TykWrpWeek();
  WEX_TYPE_NAMES(TykWrpWeek, WexWrp)

  // Follows the week's Monday, and hears the owner's week library (weeks
  // created or deleted change the neighbours): one registration per
  // wrapper, moved when the owner changes.
  void SetModel(const OrkHandle& aModel) override;
  // Runs the action over the bound week's week-projects.
  void IterateWP(OrkAction& aAction);

  void WeekId(WexCBArgs& aArgs);
  void SumTime(WexCBArgs& aArgs);
  void SumNormalTime(WexCBArgs& aArgs);
  void SumOverTime(WexCBArgs& aArgs);
  void SumPaidOverTime(WexCBArgs& aArgs);
  void AddWeekProject(WexCBArgs& aArgs);
  // The ids of the projects "TykAddProject" would take: open to the week's
  // owner and not in the week yet, in library order.
  void AddableProjects(WexCBArgs& aArgs);
  void WeekProjects(WexCBArgs& aArgs);
  void UserName(WexCBArgs& aArgs);
  void FromDate(WexCBArgs& aArgs);
  void ToDate(WexCBArgs& aArgs);
  void GenerateReport(WexCBArgs& aArgs);
  void GenerateDiary(WexCBArgs& aArgs);
  void HasPreviousWeek(WexCBArgs& aArgs);
  void HasNextWeek(WexCBArgs& aArgs);
  void GetPreviousWeek(WexCBArgs& aArgs);
  void GetNextWeek(WexCBArgs& aArgs);
  void WeekDayComment(WexCBArgs& aArgs);
  void SetWeekDayComment(WexCBArgs& aArgs);
  void EditDayComment(WexCBArgs& aArgs);
  void DefineNextWeek(WexCBArgs& aArgs);

  // The name offered for saving a report of the week ("Week_%02d-%02d" or
  // "Diary_%02d-%02d" of year and week) in the current user's report
  // directory; needs a transaction.
  static void ReportFileName(const char* aBaseFormat, int aYear, int aWeek, OrkDString& aOut);

private:
  // The bound week; false when there is none, with the line
  // "TykWrpWeek::<method> no model." logged when a method is named.
  bool BoundWeek(TykMdlWeekOrkHandle& aOut, const char* aMethod);
  // The week sums reset and run over the rows.
  void RunSums();
  // The owner's week holding the Monday moved by the days; false when the
  // owner has none or no week is bound.
  bool NeighbourWeek(int aDays, TykMdlWeekOrkHandle& aOut);
  void HasNeighbourWeek(WexCBArgs& aArgs, int aDays);
  // Shows the owner's week aDays away, when there is one; otherwise the
  // status says so when aReportMissing.
  void GoToNeighbourWeek(WexCBArgs& aArgs, int aDays, bool aReportMissing);
  // The day 1..7 of a plain day key; -1, logged, for any other key.
  static int CommentDay(const OrkDString& aKey, const char* aMethod);
  void DateOf(int aOffset, WexCBArgs& aArgs, const char* aMethod);
  // Runs the action over the week's projects and opens the text it makes
  // in the text-file tool under the report file name, with the headers of
  // its columns; when it makes none, the warning of the id is handed back.
  void ShowReport(WexCBArgs& aArgs, OrkAction& aAction,
                  const std::function<bool(OrkDString&, JupPageHeads&)>& aText,
                  const WexId& aNothing, const char* aBaseFormat);

  TykActSumWeekTime TheWeekSums;
  OrkDate TheWeekStart;
  WexModelOrkHandle TheOwnerLib;
};

WEX_DECLARE_HANDLE(TykWrpWeek, WexWrpWexHandle);

#endif
