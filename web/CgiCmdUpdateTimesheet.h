// Stores the timesheet form: the normal hours of the week's projects that
// the form offered are replaced by what the form holds.
#ifndef CGICMDUPDATETIMESHEET_H
#define CGICMDUPDATETIMESHEET_H

#include "CgiCommand.h"
#include "OrkTmpArray.h"

class OrkDate;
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
  static void RemoveOfferedNormalTime(TykMdlWeekOrkHandle& aWeek);
  // False when a day field was refused.
  static bool StoreRow(CgiArgs& aRequest, HtmPage& aPage, int aRow, const OrkDString& aId, const OrkDate& aMonday);
  static bool Update(CgiArgs& aRequest, HtmPage& aPage);
};

#endif
