/*
 * Adds up a person's hours by project and day for a third of a month and lays them out as a form
 * to sign. SetPeriod comes first: Collect works out its first day from it, and Execute stops
 * without it. Collect looks up three weeks and sends this action over their week-projects; Execute
 * finds or makes the project's row and hands it the time records. GetReport builds its text anew
 * from the rows on each call. Hours are whole tenths until they are printed.
 */
#include "TykActCreateDecenal.h"

#include "OrkDate.h"
#include "TykActCreateTimeSheet.h"
#include "TykActUtil.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"

namespace {
const int TheTextWidth = 96;

// " %4.1f" of a cell, five blanks below a tenth.
void AppendCell(OrkDString& aText, const char* aFormat, int aTenths)
{
  // A value of 75 becomes "7.5" with two blanks before it, five characters like the blanks of an
  // empty cell, so the columns stay in line.
  if (aTenths >= 1)
    aText.AppendFormat(aFormat, aTenths / 10.0);
  else
    aText += "     ";
}
} // namespace

// The -1 marks a period that is not set; Execute tests the decenal for it.
TykActCreateDecenal::TykActCreateDecenal() : TheMonth(-1), TheDecenal(-1), TheYear(-1) {}

TykActCreateDecenal::~TykActCreateDecenal()
{
  for (int i = 0; i < _DecenalProject.Size(); i++)
    delete _DecenalProject[i];
}

void TykActCreateDecenal::SetPeriod(int aDecenal, int aMonth, int aYear)
{
  OrkRequire(aDecenal >= 1 && aDecenal <= 3, "Decenal >= 1 && Decenal <= 3");
  OrkRequire(aMonth >= 1 && aMonth <= 12, "Month >= 1 && Month <= 12");
  TheDecenal = aDecenal;
  TheMonth = aMonth;
  TheYear = aYear;
}

bool TykActCreateDecenal::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlWeekProject",
                     "Illegal object-type in TykActCreateDecenal::Execute.", TykActWexError))
    return true;
  OrkRequire(TheDecenal > 0, "_Decenal > 0");
  TykMdlWeekProjectOrkHandle weekProject = aObj;
  TykMdlProjectOrkHandle project;
  OrkRequire(weekProject->Project(project), "aWP->Project( prj)");
  // The row is made even when the week-project turns out to have no records, so the number of rows
  // does not tell whether there are hours; IsEmpty and GetReport look at the totals instead.
  TykDecenalProject* row = FindDecenalProject(project);
  // The whole week is handed over, whichever of its days belong to the decenal; selecting the days
  // is left to the row.
  for (int day = 1; day <= 7; day++) {
    for (int type = TykNormalTime; type < TykTimeTypeCount; type++) {
      TykMdlTimeRecOrkHandle record;
      if (weekProject->FindTimeRec(day, type, record))
        row->AddTimeRec(record);
    }
  }
  return true;
}

// Three weeks from the one of the decenal's first day always reach past its
// last day; days of other months in them fall outside the decenal's cells.
void TykActCreateDecenal::Collect(const TykMdlPersonOrkHandle& aPerson)
{
  SetPerson(aPerson);
  OrkDString firstDay;
  // The first day is 1, 11 or 21: decenal 2 of month 3 in year 97 gives 2 * 10 - 9 = 11 and the
  // text "970311".
  firstDay.Format("%02d%02d%02d", TheYear, TheMonth, TheDecenal * 10 - 9);
  OrkDate probe;
  if (!probe.SetDate(firstDay))
    return;
  TykMdlPersonOrkHandle person = aPerson;
  // The worst case is a 21st that falls on a Sunday: the first week ends on that day, the second
  // on the 28th, and the third begins on the 29th and so covers the 31st.
  for (int week = 0; week < 3; week++, probe.AddDays(7)) {
    OrkDString key;
    TykMdlWeek::WeekKey(probe, key);
    TykMdlWeekOrkHandle found;
    // A week the person has no entry for is passed over; for the others ForEachWeekProject leads
    // back to Execute.
    if (person->GetLibItemQuiet(key, found))
      found->ForEachWeekProject(*this);
  }
}

TykDecenalProject* TykActCreateDecenal::FindDecenalProject(const OrkHandle& aProject)
{
  for (int i = 0; i < _DecenalProject.Size(); i++) {
    OrkHandle project;
    _DecenalProject[i]->GetProject(project);
    // Rows are matched on the project itself, so a project met in all three weeks still has one
    // row.
    if (project == aProject)
      return _DecenalProject[i];
  }
  TykDecenalProject* row = new TykDecenalProject(TheDecenal, aProject);
  _DecenalProject.Append(row);
  return row;
}

int TykActCreateDecenal::SumTime(int aCell) const
{
  int sum = 0;
  for (int i = 0; i < _DecenalProject.Size(); i++)
    sum += _DecenalProject[i]->SumTime(aCell);
  return sum;
}

bool TykActCreateDecenal::IsEmpty() const
{
  for (int i = 0; i < _DecenalProject.Size(); i++)
    if (_DecenalProject[i]->Total() > 0)
      return false;
  return true;
}

void TykActCreateDecenal::GetReport(OrkDString& aOut) const
{
  JupPageHeads heads;
  GetReport(aOut, heads);
}

void TykActCreateDecenal::GetReport(OrkDString& aOut, JupPageHeads& aHeads) const
{
  // Clears what the caller's object may still hold from an earlier report.
  aHeads = JupPageHeads();
  OrkDString organisation;
  TykActCreateTimeSheet::OrganisationName(organisation);
  aOut = "";
  // Decenal, month and year are run together: decenal 2 of month 3 in year 97 prints as 20397.
  aOut.AppendFormat("%-74s DECENAL REPORT  %d%02d%d\n", (const char*)organisation, TheDecenal,
                  TheMonth, TheYear);
  if (!ThePerson.IsNull()) {
    TykMdlPersonOrkHandle person = ThePerson;
    OrkDString fullName;
    person->FullName(fullName);
    int number = 0;
    person->EmployeeNumber(number);
    aOut.AppendFormat("\n%s (%d)", (const char*)fullName, number);
  }
  aOut += "\n\n";
  // The header starts at the captions, below the title and the name, and takes in the rule under
  // them.
  int columns = aOut.Length();
  AppendCaption(aOut);
  TykAppendRule(aOut, '-', TheTextWidth);
  aHeads.Begin(aOut, columns);
  // Rows without hours are skipped, so the index cannot tell which printed row is the first; this
  // flag keeps the rule strictly between printed rows.
  bool written = false;
  for (int i = 0; i < _DecenalProject.Size(); i++) {
    if (_DecenalProject[i]->Total() <= 0)
      continue;
    if (written)
      TykAppendRule(aOut, '-', TheTextWidth);
    written = true;
    AppendRow(aOut, *_DecenalProject[i]);
  }
  AppendSum(aOut);
}

// The eleventh column is numbered only where the decenal has an 11th day.
void TykActCreateDecenal::AppendCaption(OrkDString& aText) const
{
  aText += "Project        Description         ";
  for (int cell = 1; cell <= TykDecenalProject::Cells; cell++) {
    // Cell 1 of decenal 3 is headed 1 + 2 * 10 = 21. In the first two decenals the last cell would
    // get the number of the next decenal's first day, so it is left blank.
    if (cell == TykDecenalProject::Cells && TheDecenal != 3)
      aText += "     ";
    else
      aText.AppendFormat("%4d ", cell + (TheDecenal - 1) * 10);
  }
  aText += "  sum\n";
}

void TykActCreateDecenal::AppendRow(OrkDString& aText, TykDecenalProject& aRow) const
{
  OrkDString id, description;
  aRow.ProjectTexts(id, description);
  // Both texts are cut as well as padded, so the label fills 15 + 20 = 35 columns, as it does in
  // the overtime lines and the sum line, and the cells line up below each other.
  aText.AppendFormat("%-15.15s%-20.20s", (const char*)id, (const char*)description);
  for (int cell = 1; cell <= TykDecenalProject::Cells; cell++)
    AppendCell(aText, " %4.1f", aRow.NormalTime(cell));
  if (aRow.Total(TykNormalTime) >= 1)
    aText.AppendFormat(" %5.1f", aRow.Total(TykNormalTime) / 10.0);
  else
    aText += "     ";
  aText += "\n";
  AppendTypeLine(aText, aRow, TykOvertime);
  AppendTypeLine(aText, aRow, TykPaidOvertime);
}

void TykActCreateDecenal::AppendTypeLine(OrkDString& aText, TykDecenalProject& aRow,
                                         int aType) const
{
  // A project without hours of this type gets no line for it, so most of the form's length depends
  // on the types in use.
  if (aRow.Total(aType) <= 0)
    return;
  aText.AppendFormat("%15s%-20s", "", aType == TykOvertime ? "overtime" : "paid overtime");
  for (int cell = 1; cell <= TykDecenalProject::Cells; cell++)
    AppendCell(aText, " %4.1f", aType == TykOvertime ? aRow.OverTime(cell) : aRow.PaidOverTime(cell));
  aText.AppendFormat(" %5.1f\n", aRow.Total(aType) / 10.0);
}

void TykActCreateDecenal::AppendSum(OrkDString& aText) const
{
  TykAppendRule(aText, '-', TheTextWidth);
  aText.AppendFormat("%-35s", "Sum");
  int total = 0;
  for (int cell = 1; cell <= TykDecenalProject::Cells; cell++) {
    // This format has no fixed blank in front, unlike the one of the rows, so a column sum of 1000
    // tenths still fits its five characters as "100.0".
    AppendCell(aText, "%5.1f", SumTime(cell));
    total += SumTime(cell);
  }
  aText.AppendFormat(" %5.1f\n", total / 10.0);
  TykAppendRule(aText, '=', TheTextWidth);
  aText += "\n\n\n";
  aText += "Date: __________   Signature: _________________________\n";
  aText += "\n\n\n";
  aText += "Date: __________   Approved:  _________________________\n";
}
