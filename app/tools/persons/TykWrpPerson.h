// The person editor: the fields of one person, the web flag, the password
// change in three steps (type, confirm, change) and the person's report over
// the window's period. Everybody may change the own password; another
// person's password and web flag only an administrator.
#ifndef TYKWRPPERSON_H
#define TYKWRPPERSON_H

#include "TykWrpRpt.h"

class OrkRefusal;

class TykWrpPerson : public TykWrpRpt
{
public:
  TykWrpPerson();
  WEX_TYPE_NAMES(TykWrpPerson, TykWrpRpt)
  void RefreshAttributes() override;
  // Opened by name ("My data"), the editor shows the current user's
  // person.
  void AttachOwnModel() override;

  // "Login: <login>", so the window says whose data it edits.
  void Login(WexCBArgs& aArgs);
  void FirstName(WexCBArgs& aArgs);
  void Surname(WexCBArgs& aArgs);
  void SetFirstName(WexCBArgs& aArgs);
  void SetSurname(WexCBArgs& aArgs);
  void EmployeeNumber(WexCBArgs& aArgs);
  void SetEmployeeNumber(WexCBArgs& aArgs);
  void EmailAddress(WexCBArgs& aArgs);
  void SetEmailAddress(WexCBArgs& aArgs);
  void RptDirectory(WexCBArgs& aArgs);
  void SetRptDirectory(WexCBArgs& aArgs);
  void SetPhoneWork(WexCBArgs& aArgs);
  void PhoneWork(WexCBArgs& aArgs);
  void SetPhonePriv(WexCBArgs& aArgs);
  void PhonePriv(WexCBArgs& aArgs);
  void GeneReport(WexCBArgs& aArgs);
  void GenePhoneList(WexCBArgs& aArgs);
  void SetPasswd(WexCBArgs& aArgs);
  void SetConfirmPasswd(WexCBArgs& aArgs);
  // Both typed texts are forgotten once the change is stored.
  void ChangePasswd(WexCBArgs& aArgs);
  void SetCGIFlag(WexCBArgs& aArgs);
  void CGIFlag(WexCBArgs& aArgs);

private:
  OrkDString TheNewPasswd;
  OrkDString TheConfirmPasswd;
};

WEX_DECLARE_HANDLE(TykWrpPerson, TykWrpRptWexHandle);

#endif
