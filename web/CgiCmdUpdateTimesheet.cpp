#include "CgiCmdUpdateTimesheet.h"

#include "CgiArgs.h"
#include "CgiCmdProcessor.h"
#include "CgiCmdTimesheet.h"
#include "HtmPage.h"
#include "OrkDate.h"
#include "OrkTransaction.h"
#include "TykActCollectWP.h"
#include "TykCgiUtil.h"
#include "TykDayHours.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"

#include <algorithm>
#include <string>
#include <cctype>
#include <cstdlib>

namespace {
void Illegal(HtmPage& aPage)
{
  TykCgiUtil::AddText(aPage, "Illegal data detected...\n");
}

// Which cell was refused, and why.
// A line of the page about one cell of the form.
void CellLine(HtmPage& aPage, const OrkDString& aId, int aDay, const OrkRefusal& aRefusal)
{
  OrkDString message;
  message.Format("Project %s, %s: %s\n", static_cast<const char*>(aId), CgiCmdTimesheet::DayName(aDay),
                 static_cast<const char*>(aRefusal.Text()));
  TykCgiUtil::AddText(aPage, message);
}

void IllegalCell(HtmPage& aPage, const OrkDString& aId, int aDay, const OrkRefusal& aRefusal)
{
  Illegal(aPage);
  CellLine(aPage, aId, aDay, aRefusal);
}

// Line ends as one LF each: CR LF, CR and LF alike.
std::string WithLfLineEnds(const char* aText)
{
  std::string out;
  for (const char* c = aText; *c; c++) {
    if (*c == '\r' && c[1] == '\n')
      continue;
    out += *c == '\r' ? '\n' : *c;
  }
  return out;
}

// Browsers send every line end of an option's value as CR LF: an id that
// holds one comes back changed, and is found by its text with the line
// ends made alike. Refused in the words of the model's rules: the project
// is not found, or the booking rule refuses it for the week's owner.
OrkRefusal OfferedProject(const OrkDString& aId, TykMdlWeekOrkHandle& aWeek, TykMdlProjectOrkHandle& aProject)
{
  OrkRefusal found = TykMdlProject::Find(aId, aProject);
  if (found.IsOk())
    return TykDayHours::MayBook(aProject, aWeek);
  std::string sent = WithLfLineEnds(aId);
  OrkDStringOrkTmpArray offerable;
  TykCgiUtil::OfferableProjects(offerable);
  for (int i = 0; sent != static_cast<const char*>(aId) && i < offerable.Size(); i++)
    if (WithLfLineEnds(offerable[i]) == sent)
      return TykMdlProject::Find(offerable[i], aProject);
  return found;
}
} // namespace

struct CgiCmdUpdateTimesheet::Row
{
  TykMdlProjectOrkHandle TheProject;
  TykDayHours TheDays[7];
};

bool CgiCmdUpdateTimesheet::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  // The changes are committed before the report reads them back.
  switch (Update(aRequest, aPage)) {
  case Outcome::Stored:
    TykCgiUtil::AddText(aPage, "Week data added successfully...\n\n");
    return CgiCmdProcessor::ExecuteCommand("WeekReport", aRequest, aPage);
  case Outcome::Refused:
  case Outcome::Stale:
    TykCgiUtil::AddMainMenu(aRequest, aPage);
    return false;
  case Outcome::Empty:
    TykCgiUtil::AddText(aPage, "The form holds no hours: nothing was stored.\n");
    TykCgiUtil::AddMainMenu(aRequest, aPage);
    return true;
  case Outcome::Failed:
    break;
  }
  // A sync that failed past the commit point leaves the week as the next
  // open finds it: no page can say stored, nor not stored.
  bool unknown = TykTimeDB.CommitOutcomeUnknown();
  CgiCmdProcessor::Refuse(aPage, "500 Internal Server Error",
                          unknown ? "The week's changes may or may not be stored in the time database."
                                  : "The week's changes could not be stored in the time database.",
                          unknown ? "The week data may or may not be stored: the next request shows which...\n"
                                  : "The week data could not be stored...\n");
  aPage.SetTitle("Failed...");
  return false;
}

// Nothing changes before the whole form has been read and checked.
CgiCmdUpdateTimesheet::Outcome CgiCmdUpdateTimesheet::Update(CgiArgs& aRequest, HtmPage& aPage)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlWeekOrkHandle week;
  OrkDate monday;
  if (!TykCgiUtil::GetWeek(aRequest, aPage, week, monday, false)) {
    aPage.SetTitle("Failed...");
    TykCgiUtil::AddText(aPage, "Failed to add week data...");
    return Outcome::Refused;
  }
  if (IsStale(aRequest, week)) {
    CgiCmdProcessor::Refuse(aPage, "409 Conflict",
                            "This week was changed after this page was made (in another window, or by another "
                            "program): nothing was stored. The week as it is now:");
    CgiCmdTimesheet::AddHeading(aPage, monday);
    CgiCmdTimesheet::AddTimesheetForm(aRequest, aPage, week, monday);
    return Outcome::Stale;
  }
  if (!HasEveryRow(aRequest, aPage, week))
    return Outcome::Refused;
  std::vector<Row> rows;
  if (!ReadForm(aRequest, aPage, week, rows))
    return ShowAgain(aRequest, aPage, week, monday);
  // A form without hours makes no week where there is none.
  if (week.IsNull()) {
    bool none = std::all_of(rows.begin(), rows.end(), [](const Row& aRow) {
      return std::all_of(std::begin(aRow.TheDays), std::end(aRow.TheDays), [](const TykDayHours& aDay) { return aDay.IsNone(); });
    });
    if (none)
      return Outcome::Empty;
    if (!TykMdlWeek::FindWeek(monday, week, true))
      return Outcome::Failed;
  }
  AddLeftOutRows(week, rows);
  for (Row& row : rows) {
    int day = 0;
    OrkRefusal stored = TykDayHours::StoreWeek(row.TheDays, row.TheProject, week, monday, TykNormalTime, day);
    OrkDString id;
    row.TheProject->ProjectId(id);
    if (stored.IsRefused()) {
      IllegalCell(aPage, id, day, stored);
      return ShowAgain(aRequest, aPage, week, monday);
    }
    for (day = 0; day < 7; day++)
      if (row.TheDays[day].RegisteredNothing())
        CellLine(aPage, id, day, TykDayHours::NothingRegistered());
  }
  // From its commit on, an update is answered whole: the server's SIGTERM
  // (a client that went away) waits until the process ends.
  CgiCmdProcessor::HoldTermination();
  return transaction.Commit() ? Outcome::Stored : Outcome::Failed;
}

bool CgiCmdUpdateTimesheet::IsStale(const CgiArgs& aRequest, TykMdlWeekOrkHandle& aWeek)
{
  OrkDString state;
  return aRequest.FindValue(CgiCmdTimesheet::TheStateField, state) && state != CgiCmdTimesheet::WeekState(aWeek);
}

// The week's form once more, with what was typed, to be mended and sent
// again; nothing of it was stored.
CgiCmdUpdateTimesheet::Outcome CgiCmdUpdateTimesheet::ShowAgain(CgiArgs& aRequest, HtmPage& aPage,
                                                                TykMdlWeekOrkHandle& aWeek, const OrkDate& aMonday)
{
  // The refusals above; then the week they are of, in the title too.
  CgiCmdTimesheet::AddHeading(aPage, aMonday);
  TykCgiUtil::AddText(aPage, "Nothing was stored. The form as it was sent:\n");
  CgiCmdTimesheet::AddTimesheetForm(aRequest, aPage, aWeek, aMonday, true);
  return Outcome::Refused;
}

// A browser sends every field of every row of the form; a post that lacks
// a field of a row that shows hours (its project or a day's hours) would
// remove them, and is refused whole.
bool CgiCmdUpdateTimesheet::HasEveryRow(const CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek)
{
  OrkDString lacking, value;
  auto check = [&](const OrkDString& aName) {
    if (aRequest.FindValue(aName, value))
      return;
    lacking += lacking.IsEmpty() ? "" : " ";
    lacking += aName;
  };
  for (int row : CgiCmdTimesheet::ChangeableRows(aWeek)) {
    check(CgiCmdTimesheet::ProjectField(row));
    for (int day = 0; day < 7; day++)
      check(CgiCmdTimesheet::DayField(row, day));
  }
  if (lacking.IsEmpty())
    return true;
  CgiCmdProcessor::Refuse(aPage, "400 Bad Request",
                          OrkRefusal::Format("The form lacks the fields of its rows (%s): nothing was stored.",
                                             static_cast<const char*>(lacking)));
  return false;
}

bool CgiCmdUpdateTimesheet::BeyondRows(const CgiArgs& aRequest, int aRows)
{
  OrkDString name;
  for (int i = 0; i < aRequest.Count(); i++) {
    aRequest.Item(i).GetName(name);
    const char* text = name;
    const char* digits = *text == 'p' ? text + 1 : text;
    char* end = nullptr;
    long row = std::isdigit(static_cast<unsigned char>(*digits)) ? std::strtol(digits, &end, 10) : -1;
    bool rowField = end != nullptr && (*text == 'p' ? *end == '\0' : *end == ':');
    if (rowField && row >= aRows)
      return true;
  }
  return false;
}

// Rows are numbered from 0 with gaps where the form showed a week-project
// without fields; only the rows the form of the week has are read, and a
// form with more is refused.
bool CgiCmdUpdateTimesheet::ReadForm(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek,
                                     std::vector<Row>& aRows)
{
  int rows = CgiCmdTimesheet::RowCount(aWeek);
  bool accepted = !BeyondRows(aRequest, rows);
  if (!accepted)
    Illegal(aPage);
  OrkDString id;
  for (int row = 0; row < rows; row++) {
    if (!aRequest.FindValue(CgiCmdTimesheet::ProjectField(row), id) || id.IsEmpty())
      continue;
    aRows.emplace_back();
    accepted = ReadRow(aRequest, aPage, aWeek, row, id, aRows.back()) && accepted;
    for (size_t other = 0; other + 1 < aRows.size(); other++) {
      if (!aRows.back().TheProject.IsNull() && aRows[other].TheProject == aRows.back().TheProject) {
        Illegal(aPage);
        OrkDString message;
        message.Format("Project %s is chosen in two rows.\n", static_cast<const char*>(id));
        TykCgiUtil::AddText(aPage, message);
        accepted = false;
      }
    }
  }
  return accepted;
}

bool CgiCmdUpdateTimesheet::ReadRow(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek, int aRow,
                                    const OrkDString& aId, Row& aOut)
{
  bool accepted = true;
  OrkRefusal offered = OfferedProject(aId, aWeek, aOut.TheProject);
  if (offered.IsRefused()) {
    aPage.SetTitle("Failed...");
    TykCgiUtil::AddText(aPage, offered.Text() + "\n");
    aOut.TheProject.Release();
    accepted = false;
  }
  OrkDString hours;
  for (int day = 0; day < 7; day++) {
    if (!aRequest.FindValue(CgiCmdTimesheet::DayField(aRow, day), hours))
      continue;
    OrkRefusal read = aOut.TheDays[day].Read(hours);
    if (read.IsRefused()) {
      IllegalCell(aPage, aId, day, read);
      accepted = false;
    }
  }
  return accepted;
}

// Only the week-projects the form offered lose their normal time: the
// hours of projects the user may no longer book on stay, as do overtime,
// paid overtime and the day comments, which the form neither shows nor
// writes.
void CgiCmdUpdateTimesheet::AddLeftOutRows(TykMdlWeekOrkHandle& aWeek, std::vector<Row>& aRows)
{
  TykActCollectWP weekProjects;
  aWeek->ForEachWeekProject(weekProjects);
  for (int i = 0; i < weekProjects.Count(); i++) {
    TykMdlWeekProjectOrkHandle weekProject;
    weekProjects.GetWP(i, weekProject);
    TykMdlProjectOrkHandle project;
    if (!weekProject->Project(project) || !TykCgiUtil::IsOfferable(project))
      continue;
    bool inForm = std::any_of(aRows.begin(), aRows.end(), [&project](const Row& aRow) { return aRow.TheProject == project; });
    if (inForm)
      continue;
    aRows.emplace_back();
    aRows.back().TheProject = project;
  }
}
