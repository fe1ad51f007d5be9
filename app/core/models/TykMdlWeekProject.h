// One project on one week sheet: the library of its time records, at most
// one per day and type, keyed "<day>-<type letter>".
#ifndef TYKMDLWEEKPROJECT_H
#define TYKMDLWEEKPROJECT_H

#include "OrkRefusal.h"
#include "WexModel.h"

ORK_DECLARE_HANDLE(TykMdlWeekProject, WexModelOrkHandle);
class TykMdlProjectOrkHandle;
class TykMdlTimeRecOrkHandle;
class TykMdlWeekOrkHandle;

class TykMdlWeekProject : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  // A change of a record's hours is a change of this sum and the week's.
  void NotifyChanged(const WexId& aAspect) override;

  // "3-o" for Wednesday overtime; a type outside 0..2 adds no letter.
  static void TimeRecKey(int aDay, int aType, OrkDString& aOut);

  // False when the project is in as many weeks as it can be.
  bool SetProject(TykMdlProjectOrkHandle& aProject);
  bool Project(TykMdlProjectOrkHandle& aOut);
  bool Week(TykMdlWeekOrkHandle& aOut);
  // Files the record under its day and type; false when that key is taken.
  bool AddTimeRec(TykMdlTimeRecOrkHandle& aRec);
  bool FindTimeRec(int aDay, int aType, TykMdlTimeRecOrkHandle& aOut);
  // Tenths of an hour over Monday to Sunday.
  int SumNormalTime();
  int SumOverTime();
  int SumPaidOverTime();
  // Whether the row may be deleted: one that holds hours deletes them,
  // which the booking rule (TykDayHours::MayBook, for the week's owner)
  // decides as for any other change of them; an empty row goes freely.
  OrkRefusal MayDelete();

private:
  int SumOfType(int aType);
};

#endif
