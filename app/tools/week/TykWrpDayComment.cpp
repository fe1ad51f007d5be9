/*
 * Answers the window's callbacks for one day of the bound week. Each callback gets its week from
 * BoundWeek, which also checks TheDay, so SetDay has to come first. Reading and storing are static
 * and take week and day as arguments, so another wrapper can use them without this window's state.
 */
#include "TykWrpDayComment.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"

#include "OrkDate.h"
#include "OrkTransaction.h"
#include "TykIdWeek.h"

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
  if (!GetModelAs(aOut)) {
    WexError("TykWrpDayComment::%s no model.", aMethod);
    return false;
  }
  // The constructor's 0 fails here until SetDay has given a day.
  if (TheDay < 1 || TheDay > 7) {
    WexError("TykWrpDayComment::%s: %d is not a day of the week.", aMethod, TheDay);
    return false;
  }
  return true;
}

void TykWrpDayComment::StoreComment(WexWrp& aWrapper, TykMdlWeekOrkHandle& aWeek, int aDay,
                                    const OrkDString& aComment)
{
  OrkTransaction transaction(aWeek.Database());
  OrkDString old;
  aWeek->DayComment(aDay, old);
  if (old == aComment)
    return;
  OrkRefusal text = aWeek->SetDayComment(aDay, aComment);
  if (text.IsRefused()) {
    aWrapper.ShowRefusal(text);
    // Nothing was stored, so the notice lets the field read the stored comment again; returning
    // here also skips the commit.
    aWrapper.NotifyChanged(TykIdAspectWeekDayComment);
    return;
  }
  aWrapper.CommitChange(transaction);
}

void TykWrpDayComment::GiveComment(TykMdlWeekOrkHandle& aWeek, int aDay, WexCBArgs& aArgs)
{
  OrkTransaction transaction(aWeek.Database());
  OrkDString comment;
  aWeek->DayComment(aDay, comment);
  aArgs.SetValue(comment);
}

void TykWrpDayComment::SetComment(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "SetComment"))
    return;
  OrkDString comment;
  aArgs.GetValue(comment);
  StoreComment(*this, week, TheDay, comment);
}

void TykWrpDayComment::Comment(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (BoundWeek(week, "Comment"))
    GiveComment(week, TheDay, aArgs);
}

void TykWrpDayComment::DayId(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "DayId"))
    return;
  OrkTransaction transaction(week.Database());
  OrkDate day;
  day.SetWeek(week->WeekNo(), week->Year());
  // SetWeek gives the Monday: day 1 adds nothing, day 7 adds six days and reaches Sunday.
  day.AddDays(TheDay - 1);
  OrkDString text;
  aArgs.SetValue(day.Format(text, "${wday} ${date} ${tmonth} ${fullyear}"));
}
