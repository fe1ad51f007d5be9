// Stores the timesheet form: the normal hours of the week's projects that
// the form offered are replaced by what the form holds.
#ifndef CGICMDUPDATETIMESHEET_H
#define CGICMDUPDATETIMESHEET_H

#include "CgiCommand.h"
#include "OrkTmpArray.h"
#include "TykMdlTimeRec.h"

#include <vector>

class OrkDate;
class TykMdlProjectOrkHandle;
class TykMdlWeekOrkHandle;

class CgiCmdUpdateTimesheet : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;

private:
  // The rows of the week's form that name a project, as row numbers and
  // project ids; false, with a message per id on the page, when one is not
  // a project the form may offer.
  static bool ReadRows(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek, longOrkTmpArray& aRows,
                       OrkDStringOrkTmpArray& aIds);
  using TimeRecs = std::vector<TykMdlTimeRecOrkHandle>;

  // The normal-time records of the week-projects the form offered: what the
  // form replaces. Those that no row takes over are deleted.
  static void CollectOfferedNormalTime(TykMdlWeekOrkHandle& aWeek, TimeRecs& aOut);
  // False when a day field was refused.
  static bool StoreRow(CgiArgs& aRequest, HtmPage& aPage, int aRow, const OrkDString& aId, const OrkDate& aMonday,
                       TimeRecs& aReplaced);
  // Stores valid hours above zero of a project's day; false when the day
  // cannot take them.
  static bool StoreDay(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aTenths,
                       const OrkDString& aHours, TimeRecs& aReplaced);
  static bool Update(CgiArgs& aRequest, HtmPage& aPage);
};

#endif
