#include "TykWrpDayComment.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"

#include "OrkDate.h"
#include "OrkTransaction.h"

WEX_PROVIDER(TykWrpDayComment)

TykWrpDayComment::TykWrpDayComment() : TheDay(0)
{
  WEX_CALLBACKS(TykWrpDayComment,
    WEX_ON("TykSetDayComment", SetComment),
    WEX_ON("TykDayComment", Comment),
    WEX_ON("TykDayId", DayId));
}

bool TykWrpDayComment::BoundWeek(TykMdlWeekOrkHandle& aOut, const char* aMethod)
{
  WexModelOrkHandle model;
  GetModel(model);
  aOut = model;
  if (aOut.IsNull()) {
    WexError("TykWrpDayComment::%s no model.", aMethod);
    return false;
  }
  if (TheDay < 1 || TheDay > 7) {
    WexError("TykWrpDayComment::%s: %d is not a day of the week.", aMethod, TheDay);
    return false;
  }
  return true;
}

void TykWrpDayComment::SetComment(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "SetComment"))
    return;
  OrkDString comment, old;
  aArgs.GetValue(comment);
  OrkTransaction transaction(week.Database());
  week->DayComment(TheDay, old);
  if (old != comment) {
    week->SetDayComment(TheDay, comment);
    CommitChange(transaction);
  }
}

void TykWrpDayComment::Comment(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "Comment"))
    return;
  OrkTransaction transaction(week.Database());
  OrkDString comment;
  week->DayComment(TheDay, comment);
  aArgs.SetValue(comment);
}

void TykWrpDayComment::DayId(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "DayId"))
    return;
  OrkTransaction transaction(week.Database());
  OrkDate day;
  day.SetWeek(week->WeekNo(), week->Year());
  day.AddDays(TheDay - 1);
  OrkDString text;
  aArgs.SetValue(day.Format(text, "${wday} ${tmonth} ${date}  ${year}"));
}
