#include "TykActSumWeekTime.h"

#include "TykActUtil.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeekProject.h"

TykWeekHours::TykWeekHours() : TheHours{} {}

void TykWeekHours::Read(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  for (int type = TykNormalTime; type < TykTimeTypeCount; type++) {
    for (int day = 1; day <= 7; day++) {
      TykMdlTimeRecOrkHandle record;
      TheHours[type][day - 1] =
          aWeekProject->FindTimeRec(day, type, record) ? record->Hours() : 0;
    }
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
