/*
 * Supplies the parts that web commands build their pages from, and checks the week and projects a
 * request may use. CheckUser has to run before any form is built, because it passes TheToken to
 * the login and AddHiddenFields later writes that token into the forms. The menu and the week
 * chooser both go through AddHiddenFields, so the login travels with whatever the person sends
 * next.
 */
#include "TykCgiUtil.h"

#include "CgiArgs.h"
#include "CgiCmdLogin.h"
#include "CgiCmdProcessor.h"
#include "HtmForm.h"
#include "HtmInput.h"
#include "HtmLine.h"
#include "HtmPage.h"
#include "HtmSelect.h"
#include "HtmText.h"
#include "OrkDate.h"
#include "TykDayHours.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"
#include "WexAppManager.h"

#include <cstdio>

// Shared by all calls: handed to Admit in CheckUser, read in AddHiddenFields.
OrkDString TykCgiUtil::TheToken;


// Exactly "YY-WW", naming a week of that year.
bool TykCgiUtil::IsWeekKey(const OrkDString& aKey, OrkDate& aDate)
{
  // The length is tested before any digit, which keeps the indexes 0 to 4 inside the key. "24-7"
  // fails on length; "24-07" has the right shape and goes on to TykWeekIdToDate.
  auto digit = [&aKey](int aAt) { return aKey[aAt] >= '0' && aKey[aAt] <= '9'; };
  return aKey.Length() == 5 && digit(0) && digit(1) && aKey[2] == '-' && digit(3) && digit(4) &&
         TykWeekIdToDate(aKey, aDate);
}
bool TykCgiUtil::CheckUser(CgiArgs& aRequest, HtmPage& aPage)
{
  return CgiCmdLogin::Admit(aRequest, aPage, TheToken);
}

void TykCgiUtil::AddHiddenFields(CgiArgs& aRequest, HtmForm& aForm, const char* aCommand)
{
  OrkDString value;
  aRequest.ScriptName(value);
  aForm.SetAction(value);
  if (aRequest.FindValue("User", value))
    aForm.Add(HtmInput::New(HtmInput::Hidden, "User", value));
  // The field's presence only decides whether to carry a login on; the value read is dropped and
  // the token goes out in its place.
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
  // The page owns the form from here on; the pointer stays good for filling it.
  aPage.Add(form);
  // No command is given, because the list below is itself named "cmd" and a hidden one would send
  // the name twice.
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
  // Drops any week the caller's handle still held, so that a refusal cannot leave an old one in
  // it.
  aWeek.Release();
  OrkDString key;
  aRequest.FindValue("Week", key);
  if (!IsWeekKey(key, aDate)) {
    CgiCmdProcessor::Refuse(aPage, "400 Bad Request", TykMdlWeek::NoWeek(key));
    return false;
  }
  // Without aCreate a missing week still returns true, so the caller must test aWeek for null.
  // With aCreate, false means that no week was obtained, and nothing is written to the page here.
  return TykMdlWeek::FindWeek(aDate, aWeek, aCreate) || !aCreate;
}

bool TykCgiUtil::IsOfferable(TykMdlProjectOrkHandle& aProject)
{
  // Only the verdict matters; this handle is dropped on return.
  TykMdlWeekOrkHandle ownWeek;
  return TykDayHours::MayBook(aProject, ownWeek).IsOk();
}

void TykCgiUtil::OfferableProjects(OrkDStringOrkTmpArray& aOut)
{
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  OrkDStringOrkTmpArray ids;
  library->GetLibItemNames(ids);
  // Whatever the caller's array held before is discarded.
  aOut.SetSize(0);
  for (int i = 0; i < ids.Size(); i++) {
    TykMdlProjectOrkHandle project;
    // An id whose project is not found is skipped before IsOfferable can be asked about an unset
    // handle.
    if (TykMdlProject::FindProject(ids[i], project) && IsOfferable(project))
      aOut.Append(ids[i]);
  }
}

void TykCgiUtil::AddWeekChooser(CgiArgs& aRequest, HtmPage& aPage, const char* aCommand, int aSize)
{
  OrkDStringOrkTmpArray keys;
  WexModelOrkHandle weeks;
  TykMdlWeek::GetWeekLib(weeks);
  // A null library leaves the keys empty and so ends in the message below.
  if (!weeks.IsNull())
    weeks->GetLibItemNames(keys);
  // An empty choice would name no week: without weeks there is no chooser.
  if (keys.Size() == 0) {
    AddText(aPage, "No weeks registered yet.\n");
    return;
  }
  TykMdlWeek::SortKeys(keys, true);
  HtmForm* form = new HtmForm;
  aPage.Add(form);
  AddHiddenFields(aRequest, *form, aCommand);
  HtmSelect* select = new HtmSelect;
  // The name under which GetWeek looks for the chosen key.
  select->SetName("Week");
  select->SetSize(aSize);
  for (int i = 0; i < keys.Size(); i++)
    select->AddOption(keys[i]);
  form->Add(select);
  form->Add(HtmInput::New(HtmInput::Submit, "", "GO"));
}

void TykCgiUtil::AddText(HtmPage& aPage, const char* aText)
{
  // The text is encoded when printed: markup in it shows as typed, and each newline becomes a line
  // break.
  aPage.Add(new HtmText(aText));
}
