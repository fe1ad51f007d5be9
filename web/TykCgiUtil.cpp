#include "TykCgiUtil.h"

#include "CgiArgs.h"
#include "CgiCmdProcessor.h"
#include "CgiLoginToken.h"
#include "CgiTrace.h"
#include "HtmForm.h"
#include "HtmInput.h"
#include "HtmLine.h"
#include "HtmPage.h"
#include "HtmSelect.h"
#include "HtmText.h"
#include "OrkCompare.h"
#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkSortArray.h"
#include "OrkTransaction.h"
#include "TykAppManager.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"
#include "WexAppManager.h"

OrkDString TykCgiUtil::TheToken;

namespace {
// Slows down guessing: a refused login is answered after this wait.
const unsigned TheFailedLoginDelay = 1000;

// Serialises the waits of failed logins; beside the databases, so that it
// is shared by every request of the installation.
const char* const TheLoginLockFile = "zemtra_login.lock";

// A login or password never holds a control character: one that does (a
// NUL arrives as one) could only match by being cut or mangled.
bool HasControlCharacter(const OrkDString& aText)
{
  for (int i = 0; i < aText.Length(); i++) {
    unsigned char c = static_cast<unsigned char>(aText[i]);
    if (c < 0x20 || c == 0x7f)
      return true;
  }
  return false;
}

// A person without a password cannot log in through the web: an empty
// password would be a login that checks nothing. A valid token is carried
// on as it is, so that its expiry counts from the login with the password.
bool MayLogIn(const OrkDString& aUser, const OrkDString& aPasswd, OrkDString& aToken)
{
  if (HasControlCharacter(aUser) || HasControlCharacter(aPasswd))
    return false;
  OrkTransaction transaction(TykTimeDB);
  TykMdlPersonOrkHandle person;
  if (!TykMdlPerson::FindPerson(aUser, person) || !person->CGIFlag() || !person->HasPasswd())
    return false;
  time_t now = time(nullptr);
  if (CgiLoginToken::Verify(aUser, person->PasswdHash(), aPasswd, now)) {
    aToken = aPasswd;
    return true;
  }
  return person->CheckPasswd(aPasswd) && CgiLoginToken::Issue(aUser, person->PasswdHash(), now, aToken);
}

// Exactly "YY-WW", naming a week of that year.
bool IsWeekKey(const OrkDString& aKey, OrkDate& aDate)
{
  auto digit = [&aKey](int aAt) { return aKey[aAt] >= '0' && aKey[aAt] <= '9'; };
  return aKey.Length() == 5 && digit(0) && digit(1) && aKey[2] == '-' && digit(3) && digit(4) &&
         TykWeekIdToDate(aKey, aDate);
}
} // namespace

bool TykCgiUtil::CheckUser(CgiArgs& aRequest, HtmPage& aPage)
{
  if (!aRequest.IsPost()) {
    CgiCmdProcessor::Refuse(aPage, "405 Method Not Allowed",
                            "Logins and the pages behind them take POST requests only.");
    return false;
  }
  OrkDString user, passwd;
  aRequest.FindValue("User", user);
  aRequest.FindValue("Passwd", passwd);
  CgiTrace("Enter TykCgiUtil::CheckUser, user=%s\n", static_cast<const char*>(user));
  bool accepted = !user.IsEmpty() && MayLogIn(user, passwd, TheToken);
  CgiTrace("Access=%s\n", accepted ? "OK" : "Denied");
  if (accepted) {
    TykSetCurrentUser(user);
    return true;
  }
  if (!TykWithoutBlanks(user, false).IsEmpty()) {
    AddText(aPage, "Invalid login...");
    // The wait must not keep other requests from the database, and nothing
    // after a refused login reads it.
    TykTimeDB.Close();
    OrkDString lock;
    TykAppManager::DataFileName(TheLoginLockFile, lock);
    CgiCmdProcessor::DelayAnswer(TheFailedLoginDelay, lock);
  }
  CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
  return false;
}

void TykCgiUtil::AddHiddenFields(CgiArgs& aRequest, HtmForm& aForm, const char* aCommand)
{
  OrkDString value;
  aRequest.ScriptName(value);
  aForm.SetAction(value);
  if (aRequest.FindValue("User", value))
    aForm.Add(HtmInput::New(HtmInput::Hidden, "User", value));
  if (aRequest.FindValue("Passwd", value))
    aForm.Add(HtmInput::New(HtmInput::Hidden, "Passwd", TheToken));
  if (aCommand)
    aForm.Add(HtmInput::New(HtmInput::Hidden, "cmd", aCommand));
}

void TykCgiUtil::AddMainMenu(CgiArgs& aRequest, HtmPage& aPage)
{
  aPage.Add(new HtmLine);
  HtmForm* form = new HtmForm;
  form->SetName("MainMenu");
  aPage.Add(form);
  AddHiddenFields(aRequest, *form, nullptr);
  OrkDString name, login, text;
  TykCurrentUserFullName(name);
  TykCurrentUser(login);
  text.Format("\nCurrent user: %s (%s)\n", static_cast<const char*>(name), static_cast<const char*>(login));
  form->Add(new HtmText(text));
  form->Add(new HtmText("\nChoose function:\n"));
  HtmSelect* select = new HtmSelect;
  select->SetName("cmd");
  for (const char* command : {"ShowWeek", "ShowProjects", "Timesheet", "Login"})
    select->AddOption(command);
  form->Add(select);
  form->Add(HtmInput::New(HtmInput::Submit, "", "Execute"));
  aPage.Add(new HtmLine);
  OrkDString version;
  WexAppMgr->GetAppVersion(version);
  HtmText* versionText = new HtmText(version);
  versionText->SetItalic(true);
  versionText->SetSize(-2);
  aPage.Add(versionText);
}

bool TykCgiUtil::GetWeek(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek, OrkDate& aDate,
                         bool aCreate)
{
  aWeek.Release();
  OrkDString key;
  aRequest.FindValue("Week", key);
  if (!IsWeekKey(key, aDate)) {
    CgiCmdProcessor::Refuse(aPage, "400 Bad Request", "The week is not named as YY-WW, a week of that year.");
    return false;
  }
  return TykMdlWeek::FindWeek(aDate, aWeek, aCreate) || !aCreate;
}

bool TykCgiUtil::IsOfferable(TykMdlProjectOrkHandle& aProject)
{
  OrkDString user;
  TykCurrentUser(user);
  TykMdlResourceOrkHandle resource;
  return !aProject->ClosedFlag() && aProject->FindResource(user, resource) && !resource->ClosedFlag();
}

void TykCgiUtil::OfferableProjects(OrkDStringOrkTmpArray& aOut)
{
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  OrkDStringOrkTmpArray ids;
  library->GetLibItemNames(ids);
  aOut.SetSize(0);
  for (int i = 0; i < ids.Size(); i++) {
    TykMdlProjectOrkHandle project;
    if (TykMdlProject::FindProject(ids[i], project) && IsOfferable(project))
      aOut.Append(ids[i]);
  }
}

void TykCgiUtil::AddWeekChooser(CgiArgs& aRequest, HtmPage& aPage, const char* aCommand, int aSize)
{
  HtmForm* form = new HtmForm;
  aPage.Add(form);
  AddHiddenFields(aRequest, *form, aCommand);
  HtmSelect* select = new HtmSelect;
  select->SetName("Week");
  select->SetSize(aSize);
  OrkDStringOrkSortArray keys;
  WexModelOrkHandle weeks;
  TykMdlWeek::GetWeekLib(weeks);
  if (!weeks.IsNull())
    weeks->GetLibItemNames(keys);
  keys.Sort(OrkUtilCompareDescending);
  if (keys.Size() == 0)
    select->AddOption("");
  for (int i = 0; i < keys.Size(); i++)
    select->AddOption(keys[i]);
  form->Add(select);
  form->Add(HtmInput::New(HtmInput::Submit, "", "GO"));
}

void TykCgiUtil::AddText(HtmPage& aPage, const char* aText)
{
  aPage.Add(new HtmText(aText));
}
