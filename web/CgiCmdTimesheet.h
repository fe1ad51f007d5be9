// The form of a week's normal hours: one row per week-project (at least
// ten), a project choice and seven day fields per row.
#ifndef CGICMDTIMESHEET_H
#define CGICMDTIMESHEET_H

#include "CgiCommand.h"

class HtmSelect;
class HtmTable;
class OrkDate;
class TykMdlWeekOrkHandle;
class TykMdlWeekProjectOrkHandle;

class CgiCmdTimesheet : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;

  // The empty choice and every project the current user may book on.
  static void FillProjectSelect(HtmSelect& aSelect);

private:
  static void AddStepForm(CgiArgs& aRequest, HtmPage& aPage, const char* aName, const OrkDate& aDate,
                          const char* aButton);
  static void AddHeading(HtmPage& aPage, const OrkDate& aDate);
  static void AddTimesheetForm(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek,
                               const OrkDate& aDate);
  static void AddRow(HtmTable& aTable, int aRow, TykMdlWeekProjectOrkHandle& aWeekProject);
};

#endif
