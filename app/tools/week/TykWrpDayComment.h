// The day-comment window: the free-text comment of one day of a week sheet.
#ifndef TYKWRPDAYCOMMENT_H
#define TYKWRPDAYCOMMENT_H

#include "TykMdlWeek.h"
#include "WexWrp.h"

class TykWrpDayComment : public WexWrp
{
public:
  TykWrpDayComment();
  WEX_TYPE_NAMES(TykWrpDayComment, WexWrp)

  // 1 (Monday) to 7 (Sunday); the callbacks answer nothing for another day.
  void SetDay(int aDay) { TheDay = aDay; }

  // Stores the day's comment through aWrapper's commit, only when it
  // differs from the stored one: an unchanged comment changes nothing.
  static void StoreComment(WexWrp& aWrapper, TykMdlWeekOrkHandle& aWeek, int aDay, const OrkDString& aComment);
  // Answers the callback with the day's stored comment.
  static void GiveComment(TykMdlWeekOrkHandle& aWeek, int aDay, WexCBArgs& aArgs);

  void SetComment(WexCBArgs& aArgs);
  void Comment(WexCBArgs& aArgs);
  void DayId(WexCBArgs& aArgs);

private:
  // The bound week when there is one and the day is a day of the week;
  // else false, logged.
  bool BoundWeek(TykMdlWeekOrkHandle& aOut, const char* aMethod);

  int TheDay;
};

WEX_DECLARE_HANDLE(TykWrpDayComment, WexWrpWexHandle);

#endif
