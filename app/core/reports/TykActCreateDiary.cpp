/*
 * Builds the text diary of one week, ordered by day although the input comes project by project.
 * Execute writes the heading at the first week-project and then adds the comments of each one to
 * the seven sections in TheDays; GetDiary joins the sections behind the heading. The sections are
 * needed because one week-project can have comments on several days. Person and week of the
 * heading come from the first week-project alone, so an object should be run over a single week.
 */
#include "TykActCreateDiary.h"

#include "OrkDate.h"
#include "TykActUtil.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykRptText.h"
#include "WexTextFormatter.h"

TykActCreateDiary::TykActCreateDiary() : TheHeaderWritten(false), TheEmpty(true) {}

TykActCreateDiary::~TykActCreateDiary() {}

bool TykActCreateDiary::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlWeekProject",
                     "Illegal object-type in TykActCreateDiary::Execute.", TykActWexError))
    return true;
  TykMdlWeekProjectOrkHandle weekProject = aObj;
  if (!TheHeaderWritten)
    WriteHeader(weekProject);
  AddWeekProject(weekProject);
  return true;
}

void TykActCreateDiary::GetDiary(OrkDString& aOut)
{
  for (int day = 0; day < 7; day++) {
    // The blank line goes before a day that has text, so days without comments leave no gaps.
    if (day > 0 && !TheDays[day].IsEmpty())
      TheDiary += "\n";
    TheDiary += TheDays[day];
  }
  aOut = TheDiary;
}

void TykActCreateDiary::WriteHeader(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  // Set at once, so that later week-projects add to the sections without a second heading.
  TheHeaderWritten = true;
  TykMdlWeekOrkHandle week;
  aWeekProject->Week(week);
  TykMdlPersonOrkHandle person;
  week->Person(person);
  OrkDString fullName;
  person->FullName(fullName);
  OrkDate monday, sunday;
  week->Days(monday, sunday);
  TheDiary.AppendFormat("Diary for %s week %2d, %d", (const char*)fullName, week->WeekNo(),
                  week->Year());
  TheDiary.AppendFormat("  (%s-%s)\n\n", (const char*)TykRptDay(monday),
                  (const char*)TykRptDay(sunday));
}

// A day comment is written by the first week-project that reaches its day
// while the day has nothing yet, so once per week.
void TykActCreateDiary::AddWeekProject(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  TykMdlWeekOrkHandle week;
  aWeekProject->Week(week);
  WexTextFormatter formatter;
  formatter.SetRightMargin(72);
  for (int day = 1; day <= 7; day++) {
    OrkDString comment;
    week->DayComment(day, comment);
    OrkDString& section = TheDays[day - 1];
    // Tested before AddRecords touches the section, so the day comment stands above the comments
    // of this week-project's records, and the next week-project finds the section filled and does
    // not repeat it.
    if (!comment.IsEmpty() && section.IsEmpty()) {
      // Has to be set for each day, because AddRecords leaves the same formatter at its deeper
      // indent of 12.
      formatter.SetIndent(6);
      WriteDayHeading(day, section);
      formatter.Format(comment);
      section += comment;
      section += "\n";
    }
    AddRecords(aWeekProject, day, formatter);
  }
}

void TykActCreateDiary::AddRecords(TykMdlWeekProjectOrkHandle& aWeekProject, int aDay,
                                   WexTextFormatter& aFormatter)
{
  aFormatter.SetIndent(12);
  OrkDString& section = TheDays[aDay - 1];
  for (int type = TykNormalTime; type < TykTimeTypeCount; type++) {
    TykMdlTimeRecOrkHandle record;
    // The record is asked for its comment only after FindTimeRec has found it; hours without a
    // comment do not appear in the diary.
    if (!aWeekProject->FindTimeRec(aDay, type, record) || !record->HasComment())
      continue;
    // Called for each commented record, but the day's name is written only while the section is
    // empty.
    WriteDayHeading(aDay, section);
    WriteProjectLine(aWeekProject, section);
    OrkDString comment;
    record->Comment(comment);
    aFormatter.Format(comment);
    section += comment;
    section += "\n";
  }
}

void TykActCreateDiary::WriteDayHeading(int aDay, OrkDString& aSection)
{
  static const char* const Names[] = {"Monday",   "Tuesday", "Wednesday", "Thursday",
                                      "Friday",   "Saturday", "Sunday"};
  if (aSection.IsEmpty()) {
    aSection = aDay >= 1 && aDay <= 7 ? Names[aDay - 1] : "???";
    aSection += "\n";
  }
  // Cleared here and not in WriteHeader, so a diary that has nothing but its heading still counts
  // as empty.
  TheEmpty = false;
}

void TykActCreateDiary::WriteProjectLine(TykMdlWeekProjectOrkHandle& aWeekProject,
                                         OrkDString& aSection)
{
  TykMdlProjectOrkHandle project;
  aWeekProject->Project(project);
  OrkDString id, description;
  project->ProjectId(id);
  project->Description(description);
  aSection.AppendFormat("%12s %s\n", (const char*)id, (const char*)description);
}
