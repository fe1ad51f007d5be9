/*
 * Shows the time report of the requested week as preformatted text. Execute finds the week without
 * making one, lets a TykActCreateTimeSheet visit its week-projects, and puts the finished report
 * on the page.
 */
#include "CgiCmdWeekReport.h"

#include "HtmPage.h"
#include "HtmText.h"
#include "OrkDate.h"
#include "OrkTransaction.h"
#include "TykActCreateTimeSheet.h"
#include "TykCgiUtil.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"

bool CgiCmdWeekReport::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlWeekOrkHandle week;
  OrkDate monday;
  if (!TykCgiUtil::GetWeek(aRequest, aPage, week, monday, false)) {
    TykCgiUtil::AddText(aPage, "Data for selected week not available...");
    return false;
  }
  TykActCreateTimeSheet sheet;
  if (!week.IsNull())
    week->ForEachWeekProject(sheet);
  // Also catches a null week, whose sheet was never filled, so the week may be used without a
  // check below.
  if (sheet.IsEmpty()) {
    aPage.SetTitle("No data");
    TykCgiUtil::AddText(aPage, "No data registered for given week");
    return true;
  }
  sheet.AddFooter();
  OrkDString report, title;
  sheet.GetReport(report);
  title.Format("Week Report %02d, %02d", week->Year(), week->WeekNo());
  aPage.SetTitle(title);
  HtmText* text = new HtmText(report);
  text->SetStyle(HtmText::Preformatted);
  aPage.Add(text);
  return true;
}
