#include "CgiCmdUpdateTimesheet.h"

#include "CgiArgs.h"
#include "CgiCmdFactory.h"
#include "CgiCmdProcessor.h"
#include "CgiCmdTimesheet.h"
#include "HtmPage.h"
#include "OrkDate.h"
#include "TykActCollectWP.h"
#include "TykCgiUtil.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykTransaction.h"

#include <algorithm>

CGI_COMMAND_FACTORY(CgiCmdUpdateTimesheet, UpdateTimesheet);

namespace {
void Illegal(HtmPage& aPage)
{
  TykCgiUtil::AddText(aPage, "Illegal data detected...\n");
}

bool OfferedProject(const OrkDString& aId, TykMdlProjectOrkHandle& aProject)
{
  return TykMdlProject::FindProject(aId, aProject) && TykCgiUtil::IsOfferable(aProject);
}
} // namespace

bool CgiCmdUpdateTimesheet::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  if (!TykCgiUtil::CheckUser(aRequest, aPage))
    return true;
  // The changes are committed before the report reads them back.
  if (!Update(aRequest, aPage)) {
    TykCgiUtil::AddMainMenu(aRequest, aPage);
    return false;
  }
  TykCgiUtil::AddText(aPage, "Week data added successfully...\n\n");
  return CgiCmdProcessor::ExecuteCommand("WeekReport", aRequest, aPage);
}

// A form naming a project it cannot have offered changes nothing at all.
bool CgiCmdUpdateTimesheet::Update(CgiArgs& aRequest, HtmPage& aPage)
{
  TykTransaction transaction;
  TykMdlWeekOrkHandle week;
  OrkDate monday;
  if (!TykCgiUtil::GetWeek(aRequest, aPage, week, monday, true)) {
    aPage.SetTitle("Failed...");
    TykCgiUtil::AddText(aPage, "Failed to add week data...");
    return false;
  }
  longOrkTmpArray rows;
  OrkDStringOrkTmpArray ids;
  if (!ReadRows(aRequest, aPage, week, rows, ids))
    return false;
  TimeRecs replaced;
  CollectOfferedNormalTime(week, replaced);
  bool stored = true;
  for (int i = 0; i < rows.Size(); i++)
    stored = StoreRow(aRequest, aPage, int(rows[i]), ids[i], monday, replaced) && stored;
  for (TykMdlTimeRecOrkHandle& record : replaced)
    record.DeleteObject();
  return stored;
}

// Rows are numbered from 0 with gaps where the form showed a week-project
// without fields; only the rows the form of the week has are read.
bool CgiCmdUpdateTimesheet::ReadRows(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek,
                                     longOrkTmpArray& aRows, OrkDStringOrkTmpArray& aIds)
{
  bool offered = true;
  OrkDString name, id, message;
  int rows = CgiCmdTimesheet::RowCount(aWeek);
  for (int row = 0; row < rows; row++) {
    name.Format("p%d", row);
    if (!aRequest.FindValue(name, id) || id.IsEmpty())
      continue;
    TykMdlProjectOrkHandle project;
    if (!OfferedProject(id, project)) {
      aPage.SetTitle("Failed...");
      message.Format("Project %s not available...\n", static_cast<const char*>(id));
      TykCgiUtil::AddText(aPage, message);
      offered = false;
    }
    aRows.Append(row);
    aIds.Append(id);
  }
  return offered;
}

// Only the week-projects the form offered lose their normal time: the
// hours of projects the user may no longer book on stay, as do overtime,
// paid overtime and the day comments, which the form neither shows nor
// writes.
void CgiCmdUpdateTimesheet::CollectOfferedNormalTime(TykMdlWeekOrkHandle& aWeek, TimeRecs& aOut)
{
  TykActCollectWP weekProjects;
  aWeek->ForEachWeekProject(weekProjects);
  for (int i = 0; i < weekProjects.Count(); i++) {
    TykMdlWeekProjectOrkHandle weekProject;
    weekProjects.GetWP(i, weekProject);
    TykMdlProjectOrkHandle project;
    if (!weekProject->Project(project) || !TykCgiUtil::IsOfferable(project))
      continue;
    for (int day = 1; day <= 7; day++) {
      TykMdlTimeRecOrkHandle record;
      if (weekProject->FindTimeRec(day, 0, record))
        aOut.push_back(record);
    }
  }
}

// A day the form still gives hours keeps its record, and with it the
// record's comment, which the form does not show: only its hours change.
// A record is taken over once; a second row of the same project and day is
// refused, as a second record of the day would be.
bool CgiCmdUpdateTimesheet::StoreDay(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aTenths,
                                     const OrkDString& aHours, TimeRecs& aReplaced)
{
  TykMdlTimeRecOrkHandle record;
  if (TykMdlTimeRec::FindTimeRec(aProject, aDate, 0, record)) {
    auto found = std::find(aReplaced.begin(), aReplaced.end(), record);
    if (found == aReplaced.end())
      return false;
    aReplaced.erase(found);
    return record->Hours() == aTenths || record->SetHours(aHours);
  }
  record.NewObject("TykMdlTimeRec", *aProject.Database());
  if (record->Init(aProject, aDate, 0) && record->SetHours(aHours))
    return true;
  record.DeleteObject();
  return false;
}

// Hours are checked before a record is made, so that a refused field
// leaves no record behind to block the day.
bool CgiCmdUpdateTimesheet::StoreRow(CgiArgs& aRequest, HtmPage& aPage, int aRow, const OrkDString& aId,
                                     const OrkDate& aMonday, TimeRecs& aReplaced)
{
  TykMdlProjectOrkHandle project;
  TykMdlProject::FindProject(aId, project);
  bool stored = true;
  OrkDString name, hours;
  for (int day = 0; day < 7; day++) {
    name.Format("%d:%d", aRow, day);
    int tenths = 0;
    if (!aRequest.FindValue(name, hours) || hours.IsEmpty())
      continue;
    bool valid = TykMdlTimeRec::TextToTenths(hours, tenths);
    if (valid && tenths <= 0)
      continue;
    if (!valid || !StoreDay(project, OrkDate(aMonday).AddDays(day), tenths, hours, aReplaced)) {
      Illegal(aPage);
      stored = false;
    }
  }
  return stored;
}
