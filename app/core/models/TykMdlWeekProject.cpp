/*
 * Files the time records of one project and week under a key made of weekday and time type, and
 * adds up their hours. Filing, finding and summing share TimeRecKey, so a record is found only
 * under the day and type it was filed with. A changed record is announced here first and then to
 * the week.
 */
#include "TykMdlWeekProject.h"

#include "OrkDate.h"
#include "OrkPersProvider.h"
#include "TykAssocDefs.h"
#include "TykDayHours.h"
#include "TykIdTimeRec.h"
#include "TykIdWeekProject.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykModelUtil.h"

#include <charconv>

ORK_STORED_CLASS(TykMdlWeekProject, WexModel);

void TykMdlWeekProject::Attributes(OrkSaveDevice& aDevice)
{
  TykVersionedAttributes(*this, "TykMdlWeekProject", 0, aDevice, [](short) {});
}

void TykMdlWeekProject::NotifyChanged(const WexId& aAspect)
{
  if (aAspect != TykIdAspectTimeRec) {
    WexModel::NotifyChanged(aAspect);
    return;
  }
  WexModel::NotifyChanged(TykIdAspectWeekProjectSum);
  TykMdlWeekOrkHandle week;
  // A row not yet linked to a week has only its own watchers to tell.
  if (Week(week)) {
    week->NotifyChanged(TykIdAspectWeekProjectSum);
    week->NotifyChanged(TykIdAspectTimeRec);
  }
}

// Every look-up of a day's record makes its key: written without a format.
void TykMdlWeekProject::TimeRecKey(int aDay, int aType, OrkDString& aOut)
{
  char key[16];
  // An int takes at most 11 characters and 14 are offered, so the number always fits; the 2 held
  // back are for the dash and the letter.
  char* end = std::to_chars(key, key + sizeof key - 2, aDay).ptr;
  *end++ = '-';
  if (TykIsTimeType(aType))
    *end++ = TykMdlTimeRec::TypeLetter(aType);
  aOut = "";
  aOut.AppendBytes(key, static_cast<int>(end - key));
}

bool TykMdlWeekProject::SetProject(TykMdlProjectOrkHandle& aProject)
{
  return SetAssoc(TykAssocProject, aProject);
}

bool TykMdlWeekProject::Project(TykMdlProjectOrkHandle& aOut)
{
  return GetAssoc(TykAssocProject, aOut);
}

bool TykMdlWeekProject::Week(TykMdlWeekOrkHandle& aOut)
{
  return GetAssoc(TykAssocWeek, aOut);
}

bool TykMdlWeekProject::AddTimeRec(TykMdlTimeRecOrkHandle& aRec)
{
  OrkDate date;
  aRec->Date(date);
  OrkDString key;
  // The key is made from the record as it is now, so its date and type must be set before.
  TimeRecKey(date.WeekDay(), aRec->Type(), key);
  return AddLibItemQuiet(key, aRec);
}

bool TykMdlWeekProject::FindTimeRec(int aDay, int aType, TykMdlTimeRecOrkHandle& aOut)
{
  aOut.Release();
  OrkDString key;
  TimeRecKey(aDay, aType, key);
  return GetLibItemQuiet(key, aOut);
}

int TykMdlWeekProject::SumNormalTime()
{
  return SumOfType(TykNormalTime);
}

int TykMdlWeekProject::SumOverTime()
{
  return SumOfType(TykOvertime);
}

int TykMdlWeekProject::SumPaidOverTime()
{
  return SumOfType(TykPaidOvertime);
}

OrkRefusal TykMdlWeekProject::MayDelete()
{
  TykMdlProjectOrkHandle project;
  TykMdlWeekOrkHandle week;
  // A row without hours or without a project has nothing for the booking rule to judge.
  if (SumNormalTime() + SumOverTime() + SumPaidOverTime() == 0 || !Project(project))
    return OrkRefusal();
  Week(week);
  return TykDayHours::MayBook(project, week);
}

int TykMdlWeekProject::SumOfType(int aType)
{
  int sum = 0;
  for (int day = 1; day <= 7; day++) {
    TykMdlTimeRecOrkHandle rec;
    // A day without a record adds nothing. Records of 80 and 75 give 155, which is 15.5 hours.
    if (FindTimeRec(day, aType, rec))
      sum += rec->Hours();
  }
  return sum;
}
