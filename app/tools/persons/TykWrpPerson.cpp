#include "TykWrpPerson.h"

#include "OrkTransaction.h"
#include "OrkUtil.h"
#include "TykActPersonReport.h"
#include "TykIdPerson.h"
#include "TykIdPersonTools.h"
#include "TykMdlPerson.h"
#include "TykModelAccess.h"
#include "TykUtil.h"
#include "TykWrpLibPerson.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpPerson)
WEX_CALLBACK(TykWrpPerson, FirstName);
WEX_CALLBACK(TykWrpPerson, Surname);
WEX_CALLBACK(TykWrpPerson, SetFirstName);
WEX_CALLBACK(TykWrpPerson, SetSurname);
WEX_CALLBACK(TykWrpPerson, EmployeeNumber);
WEX_CALLBACK(TykWrpPerson, SetEmployeeNumber);
WEX_CALLBACK(TykWrpPerson, EmailAddress);
WEX_CALLBACK(TykWrpPerson, SetEmailAddress);
WEX_CALLBACK(TykWrpPerson, RptDirectory);
WEX_CALLBACK(TykWrpPerson, SetRptDirectory);
WEX_CALLBACK(TykWrpPerson, SetPhoneWork);
WEX_CALLBACK(TykWrpPerson, PhoneWork);
WEX_CALLBACK(TykWrpPerson, SetPhonePriv);
WEX_CALLBACK(TykWrpPerson, PhonePriv);
WEX_CALLBACK(TykWrpPerson, GeneReport);
WEX_CALLBACK(TykWrpPerson, GenePhoneList);
WEX_CALLBACK(TykWrpPerson, SetPasswd);
WEX_CALLBACK(TykWrpPerson, SetConfirmPasswd);
WEX_CALLBACK(TykWrpPerson, ChangePasswd);
WEX_CALLBACK(TykWrpPerson, SetCGIFlag);
WEX_CALLBACK(TykWrpPerson, CGIFlag);

namespace {
using PersonAccess = TykModelAccess<TykMdlPersonOrkHandle>;

int EmployeeNumberOf(TykMdlPerson& aPerson)
{
  int number = 0;
  aPerson.EmployeeNumber(number);
  return number;
}
} // namespace

TykWrpPerson::TykWrpPerson()
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpPersonFirstName(self, "TykFirstName"));
  AddCallback(new CBTykWrpPersonSurname(self, "TykSurname"));
  AddCallback(new CBTykWrpPersonSetFirstName(self, "TykSetFirstName"));
  AddCallback(new CBTykWrpPersonSetSurname(self, "TykSetSurname"));
  AddCallback(new CBTykWrpPersonEmployeeNumber(self, "TykEmployeeNumber"));
  AddCallback(new CBTykWrpPersonSetEmployeeNumber(self, "TykSetEmployeeNumber"));
  AddCallback(new CBTykWrpPersonEmailAddress(self, "TykEmailAddress"));
  AddCallback(new CBTykWrpPersonSetEmailAddress(self, "TykSetEmailAddress"));
  AddCallback(new CBTykWrpPersonRptDirectory(self, "TykRptDirectory"));
  AddCallback(new CBTykWrpPersonSetRptDirectory(self, "TykSetRptDirectory"));
  AddCallback(new CBTykWrpPersonSetPhoneWork(self, "TykSetPhoneWork"));
  AddCallback(new CBTykWrpPersonPhoneWork(self, "TykPhoneWork"));
  AddCallback(new CBTykWrpPersonSetPhonePriv(self, "TykSetPhonePriv"));
  AddCallback(new CBTykWrpPersonPhonePriv(self, "TykPhonePriv"));
  AddCallback(new CBTykWrpPersonGeneReport(self, "TykGenPersonReport"));
  AddCallback(new CBTykWrpPersonGenePhoneList(self, "TykGenPhoneList"));
  AddCallback(new CBTykWrpPersonSetPasswd(self, "TykSetPasswd"));
  AddCallback(new CBTykWrpPersonSetConfirmPasswd(self, "TykSetConfirmPasswd"));
  AddCallback(new CBTykWrpPersonChangePasswd(self, "TykChangePasswd"));
  AddCallback(new CBTykWrpPersonSetCGIFlag(self, "TykSetCGIFlag"));
  AddCallback(new CBTykWrpPersonCGIFlag(self, "TykCGIFlag"));
}

void TykWrpPerson::RefreshAttributes()
{
  const WexId* aspects[] = {&TykIdAspectFirstName,    &TykIdAspectSurname,     &TykIdAspectEmployeeNumber,
                            &TykIdAspectRptDirectory, &TykIdAspectEmailAddress, &TykIdAspectPhonePriv,
                            &TykIdAspectPhoneWork,    &TykIdAspectCGIFlag};
  for (const WexId* aspect : aspects)
    NotifyChanged(*aspect);
  TykWrpRpt::RefreshAttributes();
}

void TykWrpPerson::AttachOwnModel()
{
  WexModelOrkHandle model;
  GetModel(model);
  if (!model.IsNull())
    return;
  OrkTransaction transaction(TykTimeDB);
  OrkDString user;
  TykCurrentUser(user);
  TykMdlPersonOrkHandle person;
  if (TykMdlPerson::FindPerson(user, person))
    SetModel(person);
}

void TykWrpPerson::FirstName(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::FirstName);
}

void TykWrpPerson::Surname(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::Surname);
}

void TykWrpPerson::SetFirstName(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetFirstName);
}

void TykWrpPerson::SetSurname(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetSurname);
}

void TykWrpPerson::EmployeeNumber(WexCBArgs& aArgs)
{
  PersonAccess::ReadNumber<TykMdlPerson>(*this, aArgs, EmployeeNumberOf, " %d ");
}

void TykWrpPerson::SetEmployeeNumber(WexCBArgs& aArgs)
{
  PersonAccess::WriteNumber<TykMdlPerson>(*this, aArgs, &TykMdlPerson::SetEmployeeNumber,
                                     TykIdAspectEmployeeNumber);
}

void TykWrpPerson::EmailAddress(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::EmailAddress);
}

void TykWrpPerson::SetEmailAddress(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetEmailAddress);
}

void TykWrpPerson::RptDirectory(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::RptDirectory);
}

void TykWrpPerson::SetRptDirectory(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetRptDirectory);
}

void TykWrpPerson::SetPhoneWork(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetPhoneWork);
}

void TykWrpPerson::PhoneWork(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::PhoneWork);
}

void TykWrpPerson::SetPhonePriv(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetPhonePriv);
}

void TykWrpPerson::PhonePriv(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::PhonePriv);
}

void TykWrpPerson::GeneReport(WexCBArgs& aArgs)
{
  FixPeriod();
  PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) {
    OrkDString login;
    aPerson->UserId(login);
    TykActPersonReport report;
    report.SetDateFrom(TheDateFrom);
    report.SetDateTo(TheDateTo);
    report.CreateReport(aPerson);
    if (report.IsEmpty()) {
      TykSetStatus(aArgs, TykIdWrnNoPersReportForPeriod, 2, "PersonId", login);
      return;
    }
    OrkDString text, name;
    report.GetReport(text);
    name.Format("User_%s_%s-%s", static_cast<const char*>(login),
                static_cast<const char*>(TykDayText(TheDateFrom)), static_cast<const char*>(TykDayText(TheDateTo)));
    TykOpenReport(text, name, "rpt");
  });
}

// The editor shows the phone list of all persons, the one the person list
// makes, under its own file name.
void TykWrpPerson::GenePhoneList(WexCBArgs&)
{
  PersonAccess::With(*this, [](TykMdlPersonOrkHandle&) {
    OrkDString text;
    TykWrpLibPerson::PhoneListText(text);
    TykOpenReport(text, "Phonelist", "txt");
  });
}

void TykWrpPerson::SetPasswd(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheNewPasswd);
}

void TykWrpPerson::SetConfirmPasswd(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheConfirmPasswd);
}

bool TykWrpPerson::MayChangeAccess(TykMdlPerson& aPerson, WexCBArgs& aArgs)
{
  OrkDString login, person;
  OrkUtilUserName(login);
  aPerson.UserId(person);
  if (login == person || TykIsAdministrator())
    return true;
  TykSetStatus(aArgs, TykIdErrNotAdministrator, 3, "PersonId", person);
  return false;
}

// A person without a password loses the web flag: the web login would
// take an empty password.
void TykWrpPerson::ChangePasswd(WexCBArgs& aArgs)
{
  if (TheNewPasswd != TheConfirmPasswd) {
    TykSetStatus(aArgs, TykIdErrNotSamePasswd, 3);
    return;
  }
  bool bound = PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) {
    if (!MayChangeAccess(*aPerson, aArgs))
      return;
    if (!aPerson->SetPasswd(TheNewPasswd)) {
      TykSetStatus(aArgs, TykIdErrIllegalPersPasswd, 3);
      return;
    }
    if (!aPerson->HasPasswd() && aPerson->CGIFlag())
      aPerson->SetCGIFlag(false);
    TheNewPasswd = "";
    TheConfirmPasswd = "";
  });
  if (!bound)
    TykSetStatus(aArgs, TykIdErrNoPersonBound, 3);
}

void TykWrpPerson::SetCGIFlag(WexCBArgs& aArgs)
{
  bool on = false;
  aArgs.GetBoolValue(on);
  PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) {
    // A refused change shows the flag as it stays.
    if (!MayChangeAccess(*aPerson, aArgs)) {
      NotifyChanged(TykIdAspectCGIFlag);
      return;
    }
    if (on && !aPerson->HasPasswd()) {
      OrkDString login;
      aPerson->UserId(login);
      TykSetStatus(aArgs, TykIdErrWebNeedsPasswd, 3, "PersonId", login);
      NotifyChanged(TykIdAspectCGIFlag);
      return;
    }
    aPerson->SetCGIFlag(on);
  });
}

void TykWrpPerson::CGIFlag(WexCBArgs& aArgs)
{
  PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) { aArgs.SetBoolValue(aPerson->CGIFlag()); });
}
