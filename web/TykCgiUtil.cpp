#include "TykCgiUtil.h"

#include "CgiArgs.h"
#include "CgiCmdProcessor.h"
#include "CgiLoginThrottle.h"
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
#include "OrkUtil.h"
#include "TykAppManager.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"
#include "WexAppManager.h"

#include <cstdio>
#include <ctime>

OrkDString TykCgiUtil::TheToken;

namespace {
// A refused login is answered this long after its check began, whatever
// it found: an unknown name, a wrong password or a locked-out name.
const long TheFailedLoginDelay = 1000;

enum class Login { Accepted, Refused, LockedOut, Busy, Broken };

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

// The stored password hash of a person who may use the web. A person
// without a password cannot log in through the web: an empty password
// would be a login that checks nothing.
bool WebPasswdHash(const OrkDString& aUser, OrkDString& aHash)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlPersonOrkHandle person;
  if (!TykMdlPerson::FindPerson(aUser, person) || !person->CGIFlag() || !person->HasPasswd())
    return false;
  aHash = person->PasswdHash();
  return true;
}

// The password against the hash, unless checking it would cost more than a
// login may: such a hash is refused, and the log says so.
bool PasswdMatches(const OrkDString& aUser, const OrkDString& aPasswd, const OrkDString& aHash)
{
  if (OrkUtilCryptCostIsBounded(aHash))
    return TykMdlPerson::MatchesPasswd(aPasswd, aHash);
  fprintf(stderr, "zemtra: the stored password of %s is refused: checking it would cost more than a login may.\n",
          static_cast<const char*>(aUser));
  return false;
}

// A file the login needs cannot be used: the reason, which names it, goes
// to the server's log, and the page says only that the service is out.
bool Unavailable(HtmPage& aPage, const char* aReason)
{
  CgiCmdProcessor::Refuse(aPage, "500 Internal Server Error", aReason, "The service is not available.");
  return false;
}

// A valid token is carried on as it is, so that its expiry counts from the
// login with the password. A password is checked with the database let go
// (a costly hash must not hold other requests) and only as the throttle
// allows; on success the database is opened again for the request.
Login LogIn(const OrkDString& aUser, const OrkDString& aPasswd, OrkDString& aToken, long& aRetryAfter)
{
  OrkDString hash;
  bool known = !HasControlCharacter(aUser) && !HasControlCharacter(aPasswd) && WebPasswdHash(aUser, hash);
  if (known && CgiLoginToken::Verify(aUser, hash, aPasswd, time(nullptr))) {
    aToken = aPasswd;
    return Login::Accepted;
  }
  TykTimeDB.Close();
  switch (CgiLoginThrottle::Reserve(aUser, time(nullptr), aRetryAfter)) {
  case CgiLoginThrottle::LockedOut:
    return Login::LockedOut;
  case CgiLoginThrottle::Unusable:
    return Login::Broken;
  case CgiLoginThrottle::Allowed:
    break;
  }
  if (!known || !PasswdMatches(aUser, aPasswd, hash))
    return Login::Refused;
  CgiLoginThrottle::Clear(aUser);
  if (!static_cast<TykAppManager*>(WexAppMgr)->ReopenTimeDB())
    return Login::Busy;
  // The person may have changed while the database was let go.
  OrkDString now;
  if (!WebPasswdHash(aUser, now) || now != hash) {
    TykTimeDB.Close();
    return Login::Refused;
  }
  return CgiLoginToken::Issue(aUser, hash, time(nullptr), aToken) ? Login::Accepted : Login::Broken;
}

} // namespace

// Exactly "YY-WW", naming a week of that year.
bool TykCgiUtil::IsWeekKey(const OrkDString& aKey, OrkDate& aDate)
{
  auto digit = [&aKey](int aAt) { return aKey[aAt] >= '0' && aKey[aAt] <= '9'; };
  return aKey.Length() == 5 && digit(0) && digit(1) && aKey[2] == '-' && digit(3) && digit(4) &&
         TykWeekIdToDate(aKey, aDate);
}
bool TykCgiUtil::CheckUser(CgiArgs& aRequest, HtmPage& aPage)
{
  if (!aRequest.IsPost()) {
    aPage.AddHeaderLine("Allow: POST");
    CgiCmdProcessor::Refuse(aPage, "405 Method Not Allowed",
                            "Logins and the pages behind them take POST requests only.");
    return false;
  }
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  OrkDString user, passwd, problem;
  aRequest.FindValue("User", user);
  aRequest.FindValue("Passwd", passwd);
  CgiTrace("Enter TykCgiUtil::CheckUser, user=%s\n", static_cast<const char*>(user));
  if (!CgiLoginToken::KeyIsUsable(problem))
    return Unavailable(aPage, problem);
  // A command that hands the request on (an update to its report) checks
  // again: the login accepted once holds for the whole request.
  static bool accepted = false;
  long retryAfter = 0;
  Login login = accepted            ? Login::Accepted
                : user.IsEmpty()    ? Login::Refused
                                    : LogIn(user, passwd, TheToken, retryAfter);
  accepted = login == Login::Accepted;
  CgiTrace("Access=%s\n", login == Login::Accepted ? "OK" : "Denied");
  switch (login) {
  case Login::Accepted:
    TykSetCurrentUser(user);
    return true;
  case Login::Refused:
    break;
  case Login::LockedOut:
    AnswerLockedOut(aRequest, aPage, retryAfter);
    return false;
  case Login::Busy:
    aPage.AddHeaderLine("Retry-After: 2");
    CgiCmdProcessor::Refuse(aPage, "503 Service Unavailable", "The database is busy, please try again.");
    return false;
  case Login::Broken:
    return Unavailable(aPage, CgiLoginThrottle::Problem());
  }
  if (!TykWithoutBlanks(user, false).IsEmpty()) {
    CgiLoginThrottle::Verdict place = CgiLoginThrottle::TakeWaitingPlace();
    if (place == CgiLoginThrottle::Unusable)
      return Unavailable(aPage, CgiLoginThrottle::Problem());
    if (place == CgiLoginThrottle::LockedOut) {
      aPage.AddHeaderLine("Retry-After: 2");
      CgiCmdProcessor::Refuse(aPage, "503 Service Unavailable",
                              "Too many refused logins are waiting: please try again in a moment.");
      return false;
    }
    AddText(aPage, "Invalid login...");
    CgiCmdProcessor::DelayAnswer(start, TheFailedLoginDelay);
  }
  CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
  return false;
}

// No attempt of the name is checked until the window of its failures has
// passed: the page says so and how long it lasts, and shows the login form.
void TykCgiUtil::AnswerLockedOut(CgiArgs& aRequest, HtmPage& aPage, long aRetryAfter)
{
  OrkDString line, text;
  line.Format("Retry-After: %ld", aRetryAfter);
  aPage.AddHeaderLine(line);
  long minutes = (aRetryAfter + 59) / 60;
  text.Format("Too many failed logins for this user name. No login of this name is checked for %ld more "
              "minute%s: please try again then.",
              minutes, minutes == 1 ? "" : "s");
  CgiCmdProcessor::Refuse(aPage, "429 Too Many Requests", text);
  CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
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
  return aProject->IsOpenFor(user);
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
  OrkDStringOrkSortArray keys;
  WexModelOrkHandle weeks;
  TykMdlWeek::GetWeekLib(weeks);
  if (!weeks.IsNull())
    weeks->GetLibItemNames(keys);
  // An empty choice would name no week: without weeks there is no chooser.
  if (keys.Size() == 0) {
    AddText(aPage, "No weeks registered yet.\n");
    return;
  }
  keys.Sort(OrkUtilCompareDescending);
  HtmForm* form = new HtmForm;
  aPage.Add(form);
  AddHiddenFields(aRequest, *form, aCommand);
  HtmSelect* select = new HtmSelect;
  select->SetName("Week");
  select->SetSize(aSize);
  for (int i = 0; i < keys.Size(); i++)
    select->AddOption(keys[i]);
  form->Add(select);
  form->Add(HtmInput::New(HtmInput::Submit, "", "GO"));
}

void TykCgiUtil::AddText(HtmPage& aPage, const char* aText)
{
  aPage.Add(new HtmText(aText));
}
