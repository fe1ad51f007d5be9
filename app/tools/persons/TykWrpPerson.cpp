/*
 * Connects the fields of the person editor with the person model. Reading and setting go through
 * PersonAccess, which runs the work in a transaction and does nothing when no person is bound. The
 * two password texts are the exception: they wait in members of the wrapper until ChangePasswd
 * compares them and hands one to the model. The reports are built as text and opened in the text
 * window.
 */
#include "TykWrpPerson.h"

#include "OrkRefusal.h"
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

namespace {
using PersonAccess = TykModelAccess<TykMdlPersonOrkHandle>;

// Turns the model's getter, which answers through a reference, into the plain function returning
// an int that ReadNumber expects.
int EmployeeNumberOf(TykMdlPerson& aPerson)
{
  int number = 0;
  aPerson.EmployeeNumber(number);
  return number;
}
} // namespace

TykWrpPerson::TykWrpPerson()
{
  WEX_CALLBACKS(TykWrpPerson,
    WEX_ON("TykPersonLogin", Login),
    WEX_ON("TykFirstName", FirstName),
    WEX_ON("TykSurname", Surname),
    WEX_ON("TykSetFirstName", SetFirstName),
    WEX_ON("TykSetSurname", SetSurname),
    WEX_ON("TykEmployeeNumber", EmployeeNumber),
    WEX_ON("TykSetEmployeeNumber", SetEmployeeNumber),
    WEX_ON("TykEmailAddress", EmailAddress),
    WEX_ON("TykSetEmailAddress", SetEmailAddress),
    WEX_ON("TykRptDirectory", RptDirectory),
    WEX_ON("TykSetRptDirectory", SetRptDirectory),
    WEX_ON("TykSetPhoneWork", SetPhoneWork),
    WEX_ON("TykPhoneWork", PhoneWork),
    WEX_ON("TykSetPhonePriv", SetPhonePriv),
    WEX_ON("TykPhonePriv", PhonePriv),
    WEX_ON("TykGenPersonReport", GeneReport),
    WEX_ON("TykGenPhoneList", GenePhoneList),
    WEX_ON("TykSetPasswd", SetPasswd),
    WEX_ON("TykSetConfirmPasswd", SetConfirmPasswd),
    WEX_ON("TykChangePasswd", ChangePasswd),
    WEX_ON("TykSetCGIFlag", SetCGIFlag),
    WEX_ON("TykCGIFlag", CGIFlag));
}

// Announces each editable field of the person and the web flag, then lets the base class refresh
// its own. A new field needs its aspect in this list, or it keeps showing the old value after a
// refresh.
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
  // A window opened on a chosen person keeps it; the current user is looked up only when there is
  // no model yet. If the login is no person, the window stays unbound.
  if (!model.IsNull())
    return;
  OrkTransaction transaction(TykTimeDB);
  OrkDString user;
  TykCurrentUser(user);
  TykMdlPersonOrkHandle person;
  if (TykMdlPerson::FindPerson(user, person))
    SetModel(person);
}

void TykWrpPerson::Login(WexCBArgs& aArgs)
{
  PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) {
    OrkDString login, text;
    aPerson->UserId(login);
    text.Format("Login: %s", static_cast<const char*>(login));
    aArgs.SetValue(text);
  });
}

void TykWrpPerson::FirstName(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::FirstName);
}

void TykWrpPerson::Surname(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::Surname);
}

// No getter of the stored text is passed here or in the other text setters, so a field left
// unchanged also reaches the model's setter. A refused text is replaced in the field by the stored
// one, by way of the aspect.
void TykWrpPerson::SetFirstName(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetFirstName, TykIdAspectFirstName);
}

void TykWrpPerson::SetSurname(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetSurname, TykIdAspectSurname);
}

void TykWrpPerson::EmployeeNumber(WexCBArgs& aArgs)
{
  PersonAccess::ReadNumber<TykMdlPerson>(*this, aArgs, EmployeeNumberOf, " %d ");
}

// The field shows 42 as " 42 "; the blanks are trimmed when the text comes back, so it reads as 42
// again. "42a" is refused before the setter is asked.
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
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetEmailAddress, TykIdAspectEmailAddress);
}

void TykWrpPerson::RptDirectory(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::RptDirectory);
}

void TykWrpPerson::SetRptDirectory(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetRptDirectory, TykIdAspectRptDirectory);
}

void TykWrpPerson::SetPhoneWork(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetPhoneWork, TykIdAspectPhoneWork);
}

void TykWrpPerson::PhoneWork(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::PhoneWork);
}

void TykWrpPerson::SetPhonePriv(WexCBArgs& aArgs)
{
  PersonAccess::WriteText(*this, aArgs, &TykMdlPerson::SetPhonePriv, TykIdAspectPhonePriv);
}

void TykWrpPerson::PhonePriv(WexCBArgs& aArgs)
{
  PersonAccess::ReadText(*this, aArgs, &TykMdlPerson::PhonePriv);
}

void TykWrpPerson::GeneReport(WexCBArgs& aArgs)
{
  // Has to come before the dates are read: the report, its file name and the warning all rest on
  // the period as it stands after this call.
  FixPeriod();
  PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) {
    OrkDString login;
    aPerson->UserId(login);
    TykActPersonReport report;
    report.SetDateFrom(TheDateFrom);
    report.SetDateTo(TheDateTo);
    report.CreateReport(aPerson);
    // The return leaves only the body passed to With, which still commits afterwards. No text
    // window opens for an empty period.
    if (report.IsEmpty()) {
      TykSetStatus(aArgs, TykIdWrnNoPersReportForPeriod, WexSeverity::Warning, "PersonId", login);
      return;
    }
    OrkDString text, name;
    report.GetReport(text);
    JupPageHeads heads;
    report.GetPageHeads(heads);
    // Login and both day texts go into the name, so reports of different persons or periods get
    // different names: for the login anna it begins with "User_anna_", followed by the first and
    // last day joined by a dash.
    name.Format("User_%s_%s-%s", static_cast<const char*>(login),
                static_cast<const char*>(TykDayText(TheDateFrom)), static_cast<const char*>(TykDayText(TheDateTo)));
    TykOpenReport(text, name, "rpt", heads);
  });
}

// The editor shows the phone list of all persons, the one the person list
// makes, under its own file name.
void TykWrpPerson::GenePhoneList(WexCBArgs&)
{
  // The person is not used; With serves here for its check that one is bound and for the
  // transaction that the list and the text window need.
  PersonAccess::With(*this, [](TykMdlPersonOrkHandle&) {
    OrkDString text;
    TykWrpLibPerson::PhoneListText(text);
    TykOpenReport(text, "Phonelist", "txt");
  });
}

// Only keeps the text. The model hears of it in ChangePasswd, so the order in which the two fields
// are filled does not matter.
void TykWrpPerson::SetPasswd(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheNewPasswd);
}

void TykWrpPerson::SetConfirmPasswd(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheConfirmPasswd);
}

// The person's setter asks who may change them; a removed password takes
// the web flag with it. Stored or refused, the typed texts go: the dialog empties
// its fields with them.
void TykWrpPerson::ChangePasswd(WexCBArgs& aArgs)
{
  // The members are copied and emptied before anything can return, so no way out of the method
  // leaves a typed password behind in the wrapper.
  OrkDString typed = TheNewPasswd, confirmed = TheConfirmPasswd;
  TheNewPasswd = "";
  TheConfirmPasswd = "";
  // Two empty fields are equal and pass on to the setter as an empty password.
  if (typed != confirmed) {
    TykSetStatus(aArgs, TykIdErrNotSamePasswd, WexSeverity::Error);
    return;
  }
  bool bound = PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) {
    // The setter's answer goes into the block, where the controller of the password dialog reads
    // it to decide whether the dialog closes.
    TykSetStatus(aArgs, aPerson->SetPasswd(typed));
  });
  // With tells by false that its body never ran; without this status the caller would take the
  // missing error for success.
  if (!bound)
    TykSetStatus(aArgs, TykIdErrNoPersonBound, WexSeverity::Error);
}

void TykWrpPerson::SetCGIFlag(WexCBArgs& aArgs)
{
  bool on = false;
  aArgs.GetBoolValue(on);
  // Without a person nothing happens and, unlike in ChangePasswd, no status is set.
  PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) {
    OrkRefusal refusal = aPerson->SetWebAccess(on);
    // A refused change shows the flag as it stays.
    if (refusal.IsRefused())
      NotifyChanged(TykIdAspectCGIFlag);
    TykSetStatus(aArgs, refusal);
  });
}

void TykWrpPerson::CGIFlag(WexCBArgs& aArgs)
{
  PersonAccess::With(*this, [&](TykMdlPersonOrkHandle& aPerson) { aArgs.SetBoolValue(aPerson->CGIFlag()); });
}
