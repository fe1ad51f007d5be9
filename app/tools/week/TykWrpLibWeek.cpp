/*
 * Runs the week list on a model that stands for the current user's weeks. AttachOwnModel binds it
 * if none is bound yet; ChangeUser switches the current user and binds again, because the library
 * is looked up for whoever is current. Creating and deleting make their checks inside a
 * transaction and commit through CommitChange, while a refusal leaves by a status without reaching
 * it.
 */
#include "TykWrpLibWeek.h"

#include "TykIdWeek.h"
#include "TykIdWeekTools.h"
#include "TykMdlPerson.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"

#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexProvider.h"

#include "OrkDate.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"

WEX_PROVIDER(TykWrpLibWeek)

TykWrpLibWeek::TykWrpLibWeek()
{
  InitLibProtocol("TykWrpWeek");
  WEX_CALLBACKS(TykWrpLibWeek,
    WEX_ON("TykCreateWeek", CreateWeek),
    WEX_ON("TykChangeUser", ChangeUser),
    WEX_ON("TykUserId", UserId),
    WEX_ON("TykUserFullName", UserFullName),
    WEX_ON("TykDeleteWeek", DeleteWeek),
    WEX_ON("TykOfferedWeeks", OfferedWeeks));
}

void TykWrpLibWeek::BindCurrentUser()
{
  OrkTransaction transaction(&TykTimeDB);
  WexModelOrkHandle person;
  TykMdlWeek::GetWeekLib(person);
  SetModel(person);
  CommitChange(transaction);
}

void TykWrpLibWeek::AttachOwnModel()
{
  WexModelOrkHandle model;
  GetModel(model);
  // A model already bound is kept; only ChangeUser replaces it.
  if (model.IsNull())
    BindCurrentUser();
}

void TykWrpLibWeek::CreateWeek(WexCBArgs& aArgs)
{
  OrkDString id;
  aArgs.GetValue(id);
  OrkTransaction transaction(&TykTimeDB);
  OrkDate monday;
  TykMdlWeekOrkHandle week;
  WexModelOrkHandle model;
  GetModel(model);
  // The order matters: the id must give a Monday before any lookup, and the lookup with false must
  // come before the one with true, which makes the week. Otherwise a week already there would pass
  // as newly created.
  if (!TykWeekIdToDate(id, monday))
    TykSetStatus(aArgs, TykMdlWeek::NoWeek(id));
  else if (model.IsNull())
    return;
  else if (TykMdlWeek::FindWeek(monday, week, false))
    TykSetStatus(aArgs, TykIdErrWeekExists, WexSeverity::Error, "WeekId", id);
  else if (TykMdlWeek::FindWeek(monday, week, true))
    CommitChange(transaction);
}

bool TykWrpLibWeek::MayActAs(const OrkDString& aLogin)
{
  OrkDString real;
  OrkUtilUserName(real);
  // Compared with the login of the real user, not the current one, so after a switch he can still
  // return to his own weeks.
  return aLogin == real || TykIsAdministrator();
}

bool TykWrpLibWeek::IsPerson(const OrkDString& aLogin)
{
  OrkTransaction transaction(&TykTimeDB);
  TykMdlPersonOrkHandle person;
  return TykMdlPerson::FindPerson(aLogin, person);
}

// Working on another person's weeks is an administrator's right; the
// window's access control may hide the field, but the right is checked
// here, where the switch happens. A login that is no person has no weeks:
// the list stays on the person it showed.
void TykWrpLibWeek::ChangeUser(WexCBArgs& aArgs)
{
  OrkDString login;
  aArgs.GetValue(login);
  const WexId* refusal = nullptr;
  // The right is tested before the person, so someone who may not switch gets the same refusal
  // whether or not the login exists.
  if (!MayActAs(login))
    refusal = &TykIdErrChangeUserRefused;
  else if (!IsPerson(login))
    refusal = &TykIdErrWeeksOfNoPerson;
  if (refusal) {
    TykSetStatus(aArgs, *refusal, WexSeverity::Error, "UserId", login);
    // The fields read again and show the user kept, not the refused login.
    NotifyChanged(WexIdAspectInitialize);
    return;
  }
  // The one at the screen stays who a refusal addresses as "you".
  OrkDString me;
  OrkUtilUserName(me);
  TykSetActingUser(me);
  TykSetCurrentUser(login);
  // Has to follow TykSetCurrentUser; bound earlier, the list would stay on the previous person's
  // weeks.
  BindCurrentUser();
  NotifyChanged(WexIdAspectInitialize);
}

void TykWrpLibWeek::UserId(WexCBArgs& aArgs)
{
  aArgs.SetValueFrom(TykCurrentUser);
}

void TykWrpLibWeek::UserFullName(WexCBArgs& aArgs)
{
  aArgs.SetValueFrom(TykCurrentUserFullName);
}

void TykWrpLibWeek::DeleteWeek(WexCBArgs& aArgs)
{
  WexModelOrkHandle model, item;
  GetModel(model);
  GetCurrentItem(item);
  if (model.IsNull() || item.IsNull())
    return;
  OrkDString key;
  CurrentLibItemName(key);
  OrkTransaction transaction(model.Database());
  TykMdlWeekOrkHandle week;
  week = item;
  // Asked before the item is removed; a refusal returns with the list and the database unchanged.
  if (!week->CanDelete()) {
    TykSetStatus(aArgs, TykIdErrCannotDeleteWeek, WexSeverity::Error, "WeekId", key);
    return;
  }
  DeleteCurrentLibItem(aArgs);
  CommitChange(transaction);
}

void TykWrpLibWeek::GetLibItemList(WexCBArgs& aArgs)
{
  WexWrp::GetLibItemList(aArgs);
  OrkDStringOrkTmpArray weeks;
  // The inherited method has put the keys into the argument block; they are taken out, sorted and
  // put back.
  aArgs.GetValueList(weeks);
  TykMdlWeek::SortKeys(weeks);
  aArgs.SetValueList(weeks);
  OrkDate today;
  today.SetNow();
  OrkDate monday;
  OrkDString id;
  // Week and WeekYear belong together: in ISO numbering 30 December 2024 lies in week 1 of 2025,
  // so the calendar year would name another week.
  if (monday.SetWeek(today.Week(), today.WeekYear()))
    TykMdlWeek::WeekKey(monday, id);
  aArgs.SetShownValue(id);
}

void TykWrpLibWeek::OfferedWeeks(WexCBArgs& aArgs)
{
  OrkDStringOrkTmpArray ids;
  WexModelOrkHandle model;
  GetModel(model);
  if (!model.IsNull()) {
    OrkTransaction transaction(TykTimeDB);
    OrkDate today;
    today.SetNow();
    // Thirteen candidates, each today moved by whole weeks: -4 goes back 28 days, 8 goes ahead 56.
    for (int weeks = -4; weeks <= 8; weeks++) {
      OrkDate day = today;
      day.AddDays(7 * weeks);
      OrkDate monday;
      TykMdlWeekOrkHandle week;
      // The lookup with false only asks, so offering a week does not create it; weeks already
      // there are left out.
      if (!monday.SetWeek(day.Week(), day.WeekYear()) || TykMdlWeek::FindWeek(monday, week, false))
        continue;
      OrkDString id;
      TykMdlWeek::WeekKey(monday, id);
      ids.Append(id);
    }
  }
  // Without a model the list is set empty.
  aArgs.SetValueList(ids);
}
