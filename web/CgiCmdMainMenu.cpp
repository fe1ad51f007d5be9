/*
 * Puts a title, a heading and the menu on the page, which CgiCmdProcessor::ExecuteCommand prints
 * once Execute returns.
 */
#include "CgiCmdMainMenu.h"

#include "CgiTrace.h"
#include "HtmPage.h"
#include "HtmText.h"
#include "TykCgiUtil.h"

bool CgiCmdMainMenu::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  CgiTrace("Enter MainMenu...\n");
  aPage.SetTitle("Zemtra Main Menu");
  HtmText* heading = new HtmText("Zemtra Main Menu");
  heading->SetStyle(1);
  aPage.Add(heading);
  TykCgiUtil::AddMainMenu(aRequest, aPage);
  CgiTrace("Leave MainMenu...\n");
  // ExecuteCommand passes this result on to its caller.
  return true;
}
