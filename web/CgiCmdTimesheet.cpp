/*
 * Builds the page on which a week's normal hours are edited, and supplies the row count, field
 * names and state digest that the update command needs to read the form back. Execute settles on a
 * week, then adds the week chooser, the steps to the neighbouring weeks, the heading and the form
 * itself. Rows are numbered by the position of their week-project in the TykActCollectWP walk, and
 * that number goes into each field name. RowCount, ChangeableRows, WeekState and AddTimesheetForm
 * must therefore walk the week in the same way, or posted fields would be matched to the wrong
 * week-project.
 */
#include "CgiCmdTimesheet.h"

#include "CgiArgs.h"
#include "HtmForm.h"
#include "HtmInput.h"
#include "HtmLine.h"
#include "HtmPage.h"
#include "HtmSelect.h"
#include "HtmTable.h"
#include "HtmText.h"
#include "OrkDate.h"
#include "OrkTransaction.h"
#include "TykActCollectWP.h"
#include "TykCgiUtil.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"

#include <nettle/sha2.h>

#include <cstdio>
#include <string>

namespace {
const int TheMinimumRows = 10;
const char* const TheDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

void AddColumnHeading(HtmTable& aTable, const char* aText)
{
  HtmText* text = new HtmText(aText);
  text->SetStyle(3);
  aTable.Add(text);
}

// The normal hours of the day (1 Monday) as the form shows them.
void DayHours(TykMdlWeekProjectOrkHandle& aWeekProject, int aDay, OrkDString& aOut)
{
  // Cleared first because callers reuse one string for cell after cell: a day without a record
  // must not show the hours of the day before.
  aOut = "";
  TykMdlTimeRecOrkHandle record;
  if (!aWeekProject.IsNull() && aWeekProject->FindTimeRec(aDay, TykNormalTime, record))
    record->HoursText(aOut);
}

// A week nobody has booked in yet has no object: its form is empty.
void CollectWeekProjects(TykMdlWeekOrkHandle& aWeek, TykActCollectWP& aOut)
{
  if (!aWeek.IsNull())
    aWeek->ForEachWeekProject(aOut);
}
} // namespace

bool CgiCmdTimesheet::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlWeekOrkHandle week;
  OrkDate date;
  // Without a week the form is that of the current week.
  OrkDString named;
  // An empty Week value counts as none given, so it leads to the current week and not to a
  // refusal.
  if (!aRequest.FindValue("Week", named) || named.IsEmpty()) {
    date.SetNow();
    // With false no week is made: looking at the form stores nothing, and the handle may stay
    // null, which the functions below accept.
    TykMdlWeek::FindWeek(date, week, false);
  } else if (!TykCgiUtil::GetWeek(aRequest, aPage, week, date, false)) {
    TykCgiUtil::AddMainMenu(aRequest, aPage);
    return false;
  }
  TykCgiUtil::AddText(aPage, "Choose week to edit:\n");
  TykCgiUtil::AddWeekChooser(aRequest, aPage, "Timesheet", 8);
  // AddDays changes the date it is called on, so each step works on a copy and the heading and
  // form below still get the chosen week.
  AddStepForm(aRequest, aPage, "PrevWeek", OrkDate(date).AddDays(-7), "Previous week");
  AddStepForm(aRequest, aPage, "NextWeek", OrkDate(date).AddDays(7), "Next week");
  AddHeading(aPage, date);
  AddTimesheetForm(aRequest, aPage, week, date);
  TykCgiUtil::AddMainMenu(aRequest, aPage);
  return true;
}

void CgiCmdTimesheet::FillProjectSelect(HtmSelect& aSelect, const OrkDStringOrkTmpArray& aOfferable)
{
  // Choosing the empty option is how a row is taken out: the update skips a row with an empty
  // project, and then empties the normal time of the week-project that no row names any more.
  aSelect.AddOption("");
  for (int i = 0; i < aOfferable.Size(); i++)
    aSelect.AddOption(aOfferable[i]);
}

// A full form keeps one empty row, so that another project can always be
// added.
int CgiCmdTimesheet::RowCount(TykMdlWeekOrkHandle& aWeek)
{
  TykActCollectWP weekProjects;
  CollectWeekProjects(aWeek, weekProjects);
  // Nine week-projects give 10 rows, one of them empty; ten give 11, again with one empty.
  return weekProjects.Count() >= TheMinimumRows ? weekProjects.Count() + 1 : TheMinimumRows;
}

std::vector<int> CgiCmdTimesheet::ChangeableRows(TykMdlWeekOrkHandle& aWeek)
{
  TykActCollectWP weekProjects;
  CollectWeekProjects(aWeek, weekProjects);
  std::vector<int> rows;
  for (int row = 0; row < weekProjects.Count(); row++) {
    TykMdlWeekProjectOrkHandle weekProject;
    TykMdlProjectOrkHandle project;
    weekProjects.GetWP(row, weekProject);
    // A week-project without a project counts as changeable, just as AddRow makes its row
    // editable. The two tests must agree: the update refuses a post that lacks the fields of a row
    // listed here.
    if (!weekProject->Project(project) || TykCgiUtil::IsOfferable(project))
      rows.push_back(row);
  }
  return rows;
}

// Weeks are stepped by calendar days, so that a change to or from summer
// time never skips or repeats a week.
void CgiCmdTimesheet::AddStepForm(CgiArgs& aRequest, HtmPage& aPage, const char* aName, const OrkDate& aDate,
                                  const char* aButton)
{
  // Two digits name the years up to 2069 only: past the last week they
  // name, there is no step.
  OrkDString key;
  TykMdlWeek::WeekKey(aDate, key);
  OrkDate named, monday;
  // The key is read back and compared with the Monday it was made from. If the two-digit year is
  // taken for one in another century, the dates differ and the button is left out.
  monday.SetWeek(aDate.Week(), aDate.WeekYear());
  if (!TykCgiUtil::IsWeekKey(key, named) || named != monday)
    return;
  HtmForm* form = new HtmForm;
  form->SetName(aName);
  aPage.Add(form);
  TykCgiUtil::AddHiddenFields(aRequest, *form, "Timesheet");
  form->Add(HtmInput::New(HtmInput::Hidden, "Week", key));
  form->Add(HtmInput::New(HtmInput::Submit, "", aButton));
}

void CgiCmdTimesheet::AddHeading(HtmPage& aPage, const OrkDate& aDate)
{
  OrkDate monday;
  // Uses the year the week belongs to, which around New Year can differ from the calendar year of
  // aDate.
  monday.SetWeek(aDate.Week(), aDate.WeekYear());
  OrkDate sunday = monday;
  sunday.AddDays(6);
  OrkDString from, to, heading;
  monday.Format(from, "${year}${month}${date}");
  sunday.Format(to, "${year}${month}${date}");
  heading.Format("Timesheet week %d, %02d   %s-%s\n", aDate.Week(), aDate.WeekYear(), static_cast<const char*>(from),
                 static_cast<const char*>(to));
  aPage.SetTitle(heading);
  aPage.Add(new HtmLine);
  HtmText* text = new HtmText(heading);
  text->SetStyle(1);
  aPage.Add(text);
}

OrkDString CgiCmdTimesheet::WeekState(TykMdlWeekOrkHandle& aWeek)
{
  TykActCollectWP weekProjects;
  CollectWeekProjects(aWeek, weekProjects);
  std::string shown;
  // The order of the rows is part of the digest, as it must be: the field names carry row numbers,
  // so a post made for another order would put hours on the wrong project.
  for (int row = 0; row < weekProjects.Count(); row++) {
    TykMdlWeekProjectOrkHandle weekProject;
    TykMdlProjectOrkHandle project;
    OrkDString id, hours;
    weekProjects.GetWP(row, weekProject);
    if (weekProject->Project(project))
      project->ProjectId(id);
    // The zero byte ends each value, so that neighbouring values cannot run together: hours "1"
    // and "2" give other bytes than "12" and an empty day.
    shown += std::string(id) + '\0';
    // Time records count days from 1 to 7, while the form's field names count them from 0 to 6.
    for (int day = 1; day <= 7; day++) {
      DayHours(weekProject, day, hours);
      shown += std::string(hours) + '\0';
    }
    shown += '\n';
  }
  struct sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, shown.size(), reinterpret_cast<const uint8_t*>(shown.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  OrkDString state;
  // Eight bytes of the digest make a state of 16 hex digits. IsStale compares it as text, so a
  // change to this format makes forms already open in a browser count as stale.
  for (int i = 0; i < 8; i++)
    state.AppendFormat("%02x", digest[i]);
  return state;
}

const char* CgiCmdTimesheet::DayName(int aDay)
{
  // There is no range check: aDay must be 0 to 6, not the 1 to 7 of the time records.
  return TheDayNames[aDay];
}

OrkDString CgiCmdTimesheet::ProjectField(int aRow)
{
  OrkDString name;
  name.Format("p%d", aRow);
  return name;
}

// The update command's BeyondRows takes both kinds of name apart again, "p" and a number or a
// number and a colon, so a change of format here has to be made there too.
OrkDString CgiCmdTimesheet::DayField(int aRow, int aDay)
{
  OrkDString name;
  name.Format("%d:%d", aRow, aDay);
  return name;
}

void CgiCmdTimesheet::AddTimesheetForm(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek,
                                       const OrkDate& aDate, bool aTyped)
{
  HtmForm* form = new HtmForm;
  form->SetName("MainMenu");
  aPage.Add(form);
  TykCgiUtil::AddHiddenFields(aRequest, *form, "UpdateTimesheet");
  OrkDString key;
  TykMdlWeek::WeekKey(aDate, key);
  form->Add(HtmInput::New(HtmInput::Hidden, "Week", key));
  // Taken from the same week, in the caller's transaction, as the rows below, so the digest
  // describes what this page shows.
  form->Add(HtmInput::New(HtmInput::Hidden, TheStateField, WeekState(aWeek)));
  form->Add(new HtmText("\n"));
  // One column for the project and seven for the days. Cells are added one after another, so each
  // row has to add exactly eight or the later ones shift.
  HtmTable* table = new HtmTable(8);
  form->Add(table);
  AddColumnHeading(*table, "Project id");
  for (const char* day : TheDayNames)
    AddColumnHeading(*table, day);
  OrkDStringOrkTmpArray offerable;
  TykCgiUtil::OfferableProjects(offerable);
  TykActCollectWP weekProjects;
  CollectWeekProjects(aWeek, weekProjects);
  int rows = RowCount(aWeek);
  for (int row = 0; row < rows; row++) {
    TykMdlWeekProjectOrkHandle weekProject;
    // Rows past the last week-project keep a null handle, which AddRow turns into an empty
    // editable row.
    if (row < weekProjects.Count())
      weekProjects.GetWP(row, weekProject);
    AddRow(*table, row, weekProject, offerable, aTyped ? &aRequest : nullptr);
  }
  form->Add(new HtmText("\n"));
  form->Add(HtmInput::New(HtmInput::Submit, "", "Submit timesheet"));
  form->Add(HtmInput::New(HtmInput::Reset, "", "Reset timesheet"));
}

// A week-project whose project the user may no longer book on is shown
// without fields: the form can neither change nor remove its hours. A form
// shown again after a refusal gives back what was typed in the fields.
void CgiCmdTimesheet::AddRow(HtmTable& aTable, int aRow, TykMdlWeekProjectOrkHandle& aWeekProject,
                             const OrkDStringOrkTmpArray& aOfferable, const CgiArgs* aTyped)
{
  TykMdlProjectOrkHandle project;
  OrkDString id, name, hours;
  if (!aWeekProject.IsNull() && aWeekProject->Project(project))
    project->ProjectId(id);
  // No project means either a spare row or a week-project without one; both can be filled in.
  bool editable = project.IsNull() || TykCgiUtil::IsOfferable(project);
  if (editable) {
    HtmSelect* select = new HtmSelect;
    name = ProjectField(aRow);
    select->SetName(name);
    // When the field was sent, FindValue puts the typed project in place of the stored one; when
    // it was not, the stored one is cleared so that it does not pass for typed input.
    if (aTyped && !aTyped->FindValue(name, id))
      id = "";
    FillProjectSelect(*select, aOfferable);
    select->SetSelected(id);
    aTable.Add(select);
  } else {
    aTable.Add(new HtmText(id));
  }
  for (int day = 0; day < 7; day++) {
    // The loop counts days from 0 as the field names do, so day 0 (Monday) reads the records of
    // day 1.
    DayHours(aWeekProject, day + 1, hours);
    name = DayField(aRow, day);
    if (editable && aTyped && !aTyped->FindValue(name, hours))
      hours = "";
    if (!editable) {
      // The hours still take up a cell, as plain text without a field, so the browser sends
      // nothing back for them.
      aTable.Add(new HtmText(hours));
      continue;
    }
    HtmInput* input = new HtmInput(HtmInput::Text);
    input->SetName(name);
    input->SetSize(4);
    input->SetMaxLength(4);
    input->SetValue(hours);
    aTable.Add(input);
  }
}
