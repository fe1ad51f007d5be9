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
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"
#include "WexAppManager.h"

#include <cstdlib>

OrkDString TykCgiUtil::TheToken;

namespace {
// Slows down guessing: a refused login is answered after this wait.
const unsigned TheFailedLoginDelay = 1000;

// A person without a password cannot log in through the web: an empty
// password would be a login that checks nothing.
bool MayLogIn(const OrkDString& aUser, const OrkDString& aPasswd, OrkDString& aToken)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlPersonOrkHandle person;
  time_t now = time(nullptr);
  return TykMdlPerson::FindPerson(aUser, person) && person->CGIFlag() && person->HasPasswd() &&
         (CgiLoginToken::Verify(aUser, aPasswd, now) || person->CheckPasswd(aPasswd)) &&
         CgiLoginToken::Issue(aUser, now, aToken);
}
} // namespace

bool TykCgiUtil::CheckUser(CgiArgs& aRequest, HtmPage& aPage)
{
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
    CgiCmdProcessor::DelayAnswer(TheFailedLoginDelay);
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

bool TykCgiUtil::GetWeek(CgiArgs& aRequest, TykMdlWeekOrkHandle& aWeek, OrkDate& aDate)
{
  aWeek.Release();
  OrkDString key;
  if (!aRequest.FindValue("Week", key) || key.Length() != 5 || key[2] != '-')
    return false;
  OrkDString year, week;
  key.SubString(year, 0, 2);
  key.SubString(week, 3, 2);
  if (!aDate.SetWeek(int(strtol(week, nullptr, 10)), int(strtol(year, nullptr, 10))))
    return false;
  return TykMdlWeek::FindWeek(aDate, aWeek, true);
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
