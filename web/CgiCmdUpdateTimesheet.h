// Stores the timesheet form: the normal hours of the week's projects that
// the form offered are replaced by what the form holds.
#ifndef CGICMDUPDATETIMESHEET_H
#define CGICMDUPDATETIMESHEET_H

#include "CgiCommand.h"
#include "OrkTmpArray.h"

#include <vector>

class OrkDate;
class TykMdlProjectOrkHandle;
class TykMdlWeekOrkHandle;

class CgiCmdUpdateTimesheet : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;

private:
  enum class Outcome { Stored, Refused, Stale, Empty, Failed };
  // One row of the form: its project and the hours of its days, read.
  struct Row;

  // Reads and checks the whole form: no field of a row past the rows of the
  // week's form, every row's project one the form may offer and named
  // once, every day's hours legal. False, with the reasons on the page,
  // when anything is refused.
  static bool ReadForm(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek, std::vector<Row>& aRows);
  static bool ReadRow(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek, int aRow,
                      const OrkDString& aId, Row& aOut);
  // Whether the post holds every field (project and days) of each row the
  // week's form can change; false, refused with 400, when not.
  static bool HasEveryRow(const CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek);
  // Whether a field names a row at or past aRows ("p12", "12:3").
  static bool BeyondRows(const CgiArgs& aRequest, int aRows);
  // Adds an emptied row for each week-project the form offered that no row
  // of the form names: the form replaces its normal time too.
  static void AddLeftOutRows(TykMdlWeekOrkHandle& aWeek, std::vector<Row>& aRows);
  static Outcome Update(CgiArgs& aRequest, HtmPage& aPage);
  // The post names the state of the week its page showed, and the week has
  // changed since: nothing may be stored.
  static bool IsStale(const CgiArgs& aRequest, TykMdlWeekOrkHandle& aWeek);
  static Outcome ShowAgain(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek, const OrkDate& aMonday);
};

#endif
