// The week list: the weeks of the current user, creating a week from its
// id, deleting an empty week, opening the week sheet on the selected week,
// and switching the current user.
#ifndef TYKWRPLIBWEEK_H
#define TYKWRPLIBWEEK_H

#include "WexWrp.h"

class TykWrpLibWeek : public WexWrp
{
public:
  TykWrpLibWeek();
  WEX_TYPE_NAMES(TykWrpLibWeek, WexWrp)

  // Binds the current user's person, the library of the weeks.
  void AttachOwnModel() override;

  void CreateWeek(WexCBArgs& aArgs);
  void ChangeUser(WexCBArgs& aArgs);
  void UserId(WexCBArgs& aArgs);
  void UserFullName(WexCBArgs& aArgs);
  void DeleteWeek(WexCBArgs& aArgs);
  // The ids of the weeks around today, from four weeks back to eight ahead,
  // that the current user has not defined yet: what "New week" offers.
  void OfferedWeeks(WexCBArgs& aArgs);
  // The weeks in the order of time, with the current week as the one to
  // bring into view.
  void GetLibItemList(WexCBArgs& aArgs) override;

  // Whether the real user may make the login the current user: his own
  // login, or anyone's for a member of the administrators group.
  static bool MayActAs(const OrkDString& aLogin);
  // True when the login is a person of the time database.
  static bool IsPerson(const OrkDString& aLogin);

private:
  void BindCurrentUser();
};

WEX_DECLARE_HANDLE(TykWrpLibWeek, WexWrpWexHandle);

#endif
