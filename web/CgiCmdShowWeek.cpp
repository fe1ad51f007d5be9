/*
 * Answers with a week chooser that leads to the WeekReport command, followed by the main menu, all
 * inside one transaction.
 */
#include "CgiCmdShowWeek.h"

#include "HtmPage.h"
#include "OrkTransaction.h"
#include "TykCgiUtil.h"
#include "TykUtil.h"

bool CgiCmdShowWeek::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  OrkTransaction transaction(TykTimeDB);
  aPage.SetTitle("Show week");
  TykCgiUtil::AddText(aPage, "Choose week:\n");
  TykCgiUtil::AddWeekChooser(aRequest, aPage, "WeekReport", 16);
  TykCgiUtil::AddMainMenu(aRequest, aPage);
  return true;
}
