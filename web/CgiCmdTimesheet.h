// The form of a week's normal hours: a row per week-project, a project
// choice and seven day fields per row.
#ifndef CGICMDTIMESHEET_H
#define CGICMDTIMESHEET_H

#include "CgiCommand.h"
#include "OrkTmpArray.h"

#include <vector>

class HtmSelect;
class HtmTable;
class OrkDate;
class TykMdlWeekOrkHandle;
class TykMdlWeekProjectOrkHandle;

class CgiCmdTimesheet : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;

  // The empty choice and the projects the current user may book on.
  static void FillProjectSelect(HtmSelect& aSelect, const OrkDStringOrkTmpArray& aOfferable);
  // The rows of the form of a week (null for one without an object): one
  // per week-project and an empty one, at least ten.
  static int RowCount(TykMdlWeekOrkHandle& aWeek);
  // The rows of the form that show a week-project the user may change (its
  // hours go when the row comes back without the project).
  static std::vector<int> ChangeableRows(TykMdlWeekOrkHandle& aWeek);
  // The form of the week; with aTyped, the projects and hours of its
  // editable rows are those a refused form held, not those stored.
  static void AddTimesheetForm(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek,
                               const OrkDate& aDate, bool aTyped = false);
  // What the form of the week shows as stored (each week-project's project
  // and normal hours), as a short digest: the form carries it in
  // TheStateField, so that a post from a page made before the week last
  // changed is known.
  static OrkDString WeekState(TykMdlWeekOrkHandle& aWeek);
  // The week of aDate as the page's title and heading ("Timesheet week 13,
  // 00   000327-000402"), after a line.
  static void AddHeading(HtmPage& aPage, const OrkDate& aDate);
  static constexpr const char* TheStateField = "WeekState";
  // The name of a day of the form, 0 Monday.
  static const char* DayName(int aDay);
  // The names of a row's fields: its project's ("p3") and a day's ("3:0").
  static OrkDString ProjectField(int aRow);
  static OrkDString DayField(int aRow, int aDay);

private:
  static void AddStepForm(CgiArgs& aRequest, HtmPage& aPage, const char* aName, const OrkDate& aDate,
                          const char* aButton);
  static void AddRow(HtmTable& aTable, int aRow, TykMdlWeekProjectOrkHandle& aWeekProject,
                     const OrkDStringOrkTmpArray& aOfferable, const CgiArgs* aTyped);
};

#endif
