/*
 * Writes a person's week sheet as text: a header, a block of lines per project and a footer with
 * the sums of the days and the week. Execute reads the hours of a week-project into TheRow, adds
 * them to TheWeekSums and writes the block if there are hours. The first call also writes the
 * header from its own week and person, so one object serves one sheet. AddFooter has to be called
 * by the user of the class after the last week-project, because it prints the sums gathered so
 * far.
 */
#include "TykActCreateTimeSheet.h"

#include "OrkDate.h"
#include "OrkInStream.h"
#include "TykActUtil.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"

#include <cstring>

namespace {
const int TheReportWidth = 102;

// What a row prints of its values: only cells of a tenth or more.
int PrintedTotal(const int* aTenths)
{
  int total = 0;
  // Cells of 80, 0 and 75 tenths give 155. Leaving out what AppendCells shows as blank keeps the
  // total equal to the sum of the cells a reader sees.
  for (int day = 0; day < 7; day++)
    if (aTenths[day] >= 1)
      total += aTenths[day];
  return total;
}
} // namespace

TykActCreateTimeSheet::TykActCreateTimeSheet() : TheHeaderWritten(false) {}

TykActCreateTimeSheet::~TykActCreateTimeSheet() {}

bool TykActCreateTimeSheet::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlWeekProject",
                     "Illegal object-type in TykActCreateTimeSheet::Execute.", TykActWexError))
    return true;
  TykMdlWeekProjectOrkHandle weekProject = aObj;
  // A fresh value, so that no hours of the previous project can carry over into this row.
  TheRow = TykWeekHours();
  if (!TheHeaderWritten) {
    TheHeaderWritten = true;
    WriteHeader(weekProject);
  }
  AddTimes(weekProject);
  // The header is already written at this point, so a week without hours still has one; only the
  // project's block is left out.
  if (HasNormalTime() || HasOverTime() || HasPaidOverTime())
    WriteRow(weekProject);
  return true;
}

bool TykActCreateTimeSheet::IsEmpty() const
{
  for (int type = TykNormalTime; type < TykTimeTypeCount; type++)
    for (int day = 0; day < 7; day++)
      if (TheWeekSums.TheHours[type][day] != 0)
        return false;
  return true;
}

void TykActCreateTimeSheet::OrganisationName(OrkDString& aOut)
{
  // Emptied first, so the name is empty when the file cannot be opened or has no line. The decenal
  // form takes its title from here too.
  aOut = "";
  OrkDString fileName;
  TykDataFileName("organisation", fileName);
  OrkInStream file;
  if (file.Open(fileName) && file.ReadLine())
    file.GetLine(aOut);
}

void TykActCreateTimeSheet::WriteHeader(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  TykMdlWeekOrkHandle week;
  aWeekProject->Week(week);
  TykMdlPersonOrkHandle person;
  week->Person(person);
  OrkDate monday, sunday;
  week->Days(monday, sunday);
  OrkDString organisation, mondayText, sundayText, fullName;
  OrganisationName(organisation);
  monday.Format(mondayText, "${year}${month}${date}");
  sunday.Format(sundayText, "${year}${month}${date}");
  person->FullName(fullName);
  int employeeNumber = 0;
  person->EmployeeNumber(employeeNumber);
  TheReport.AppendFormat("%-78s TIME REPORT week %2.2d, %d\n", (const char*)organisation,
               week->WeekNo(), week->Year());
  TheReport.AppendFormat("%-78s %s-%s\n\n", "", (const char*)mondayText,
               (const char*)sundayText);
  TheReport.AppendFormat("%s (%d)\n\n", (const char*)fullName, employeeNumber);
  int columns = TheReport.Length();
  TheReport.AppendFormat("Projno.         Description%-19s", "");
  TheReport += "   Mon   Tue   Wed   Thu   Fri   Sat   Sun\n";
  AppendRule('=');
  TheReport += "\n";
  // Called after the rule and its line end, so that they belong to the repeated header as well.
  TheHeads.Begin(TheReport, columns);
}

void TykActCreateTimeSheet::AddTimes(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  TheRow.Read(aWeekProject);
  TheWeekSums.Add(TheRow);
}

void TykActCreateTimeSheet::WriteRow(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  TykMdlProjectOrkHandle project;
  aWeekProject->Project(project);
  OrkDString projectId, description;
  project->ProjectId(projectId);
  project->Description(description);
  // The label fills 15 + 1 + 30 = 46 columns. The overtime label (16 + 9 + 21) and the paid one
  // (16 + 14 + 16) come to the same 46, so the day cells start in one column on every line; change
  // one and the others must follow.
  TheReport.AppendFormat("%-15.15s %-30.30s", (const char*)projectId,
               (const char*)description);
  // Written even without normal hours, because this line carries the project and has to be ended
  // before the overtime lines.
  WriteRowCells(TykNormalTime);
  if (HasOverTime()) {
    TheReport.AppendFormat("                overtime %21s", " ");
    WriteRowCells(TykOvertime);
  }
  if (HasPaidOverTime()) {
    TheReport.AppendFormat("                paid overtime %16s", " ");
    WriteRowCells(TykPaidOvertime);
  }
  AppendRule('-');
  TheReport += "\n";
}

// Normal totals end in column 96, the others in column 102; a row
// without hours of the type ends after its cells.
void TykActCreateTimeSheet::WriteRowCells(int aType)
{
  const int* tenths = TheRow.TheHours[aType];
  AppendCells(tenths);
  int total = PrintedTotal(tenths);
  // The label and seven cells of 6 reach column 88; a width of 8 then ends in column 96 and one of
  // 14 in column 102, so overtime totals stand apart from the normal ones.
  if (total > 0)
    TykMdlTimeRec::AppendTenthsText(total, TheReport, aType == TykNormalTime ? 8 : 14);
  TheReport += "\n";
}

void TykActCreateTimeSheet::AppendCells(const int* aTenths)
{
  for (int day = 0; day < 7; day++) {
    if (aTenths[day] >= 1)
      TykMdlTimeRec::AppendTenthsText(aTenths[day], TheReport, 6);
    else
      TheReport += "      ";
  }
}

void TykActCreateTimeSheet::AddFooter()
{
  // The line for normal time is written in any case, the other two only when the week has such
  // hours. The widths are those of WriteRowCells, so the sums stand under the rows' totals.
  WriteFooterLine("Sum normal time", TykNormalTime, 8);
  if (TheWeekSums.Sum(TykOvertime) > 0)
    WriteFooterLine("Sum overtime", TykOvertime, 14);
  if (TheWeekSums.Sum(TykPaidOvertime) > 0)
    WriteFooterLine("Sum paid overtime", TykPaidOvertime, 14);
  AppendRule('-');
  TheReport += "\n\n\n\n";
  TheReport += "Date: __________   Signature: _________________________\n";
  TheReport += "\n\n\n";
  TheReport += "Date: __________   Approved:  _________________________\n";
}

// The week's total is printed even when it is 0.
void TykActCreateTimeSheet::WriteFooterLine(const char* aTitle, int aType, int aTotalWidth)
{
  TheReport.AppendFormat("%-46s", aTitle);
  AppendCells(TheWeekSums.TheHours[aType]);
  TykMdlTimeRec::AppendTenthsText(TheWeekSums.Sum(aType), TheReport, aTotalWidth);
  TheReport += "\n";
}

void TykActCreateTimeSheet::AppendRule(char aCharacter)
{
  char rule[TheReportWidth];
  // The buffer has no closing zero, so it is appended by its length and not as a string. The line
  // end is left to the caller.
  memset(rule, aCharacter, sizeof rule);
  TheReport.AppendBytes(rule, TheReportWidth);
}
