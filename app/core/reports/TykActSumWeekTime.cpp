#include "TykActSumWeekTime.h"

#include "TykActUtil.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeekProject.h"
#include "WexAssocDefs.h"

TykWeekHours::TykWeekHours() : TheHours{} {}

// The week-project's records are the items of its library, each named by
// its day and type (TykMdlWeekProject::TimeRecKey): they are read once
// each, where a look-up of the 21 names reads the database's name table
// for each, also for the days and types without hours.
void TykWeekHours::Read(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  *this = TykWeekHours();
  OrkHandleOrkTmpArray items;
  int count = aWeekProject->GetAssocs(WexAssocChild, items);
  for (int i = 0; i < count; i++) {
    TykMdlTimeRecOrkHandle record = items[i];
    if (record.IsNull())
      continue;
    OrkDate date;
    record->Date(date);
    // A record the store could not read stands in without a day: its read
    // failure fails the command, and it adds no hours meanwhile.
    int day = date.WeekDay();
    if (TykIsTimeType(record->Type()) && day >= 1 && day <= 7)
      TheHours[record->Type()][day - 1] = record->Hours();
  }
}

void TykWeekHours::Add(const TykWeekHours& aOther)
{
  for (int type = TykNormalTime; type < TykTimeTypeCount; type++)
    for (int day = 0; day < 7; day++)
      TheHours[type][day] += aOther.TheHours[type][day];
}

int TykWeekHours::Sum(int aType) const
{
  int sum = 0;
  for (int day = 0; day < 7; day++)
    sum += TheHours[aType][day];
  return sum;
}

TykActSumWeekTime::TykActSumWeekTime()
{
  Reset();
}

TykActSumWeekTime::~TykActSumWeekTime() {}

bool TykActSumWeekTime::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlWeekProject",
                     "Illegal object-type in TykActSumWeekTime::Execute.", TykActWexError))
    return true;
  TykMdlWeekProjectOrkHandle weekProject = aObj;
  TykWeekHours hours;
  hours.Read(weekProject);
  TheSums.Add(hours);
  return true;
}

void TykActSumWeekTime::Reset()
{
  TheSums = TykWeekHours();
}

int TykActSumWeekTime::DaySum(int aType, int aDay) const
{
  OrkRequire(aDay >= 1 && aDay <= 7, "Day >= 1 && Day <= 7");
  return TheSums.TheHours[aType][aDay - 1];
}
