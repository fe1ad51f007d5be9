#include "CgiCmdShowWeek.h"

#include "CgiCmdFactory.h"
#include "HtmPage.h"
#include "TykCgiUtil.h"
#include "TykTransaction.h"

CGI_COMMAND_FACTORY(CgiCmdShowWeek, ShowWeek);

bool CgiCmdShowWeek::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  if (!TykCgiUtil::CheckUser(aRequest, aPage))
    return true;
  TykTransaction transaction;
  aPage.SetTitle("Show week");
  TykCgiUtil::AddText(aPage, "Choose week:\n");
  TykCgiUtil::AddWeekChooser(aRequest, aPage, "WeekReport", 16);
  TykCgiUtil::AddMainMenu(aRequest, aPage);
  return true;
}
