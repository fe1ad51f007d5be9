#include "CgiCmdLogin.h"

#include "CgiArgs.h"
#include "CgiCmdProcessor.h"
#include "CgiLoginEnds.h"
#include "CgiLoginThrottle.h"
#include "CgiLoginToken.h"
#include "CgiSiteOrigin.h"
#include "CgiTrace.h"
#include "HtmForm.h"
#include "HtmInput.h"
#include "HtmLine.h"
#include "HtmPage.h"
#include "HtmText.h"
#include "OrkDatabase.h"
#include "OrkTmpArray.h"
#include "OrkTransaction.h"
#include "TykAppManager.h"
#include "TykMdlPerson.h"
#include "TykUtil.h"
#include "WexAppManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {
// A refused login is answered this long after its check began, whatever
// it found: an unknown name or a wrong password.
const long TheFailedLoginDelay = 1000;

// The field of the login form that says when the form was made.
const char* const TheFormStampField = "LoginForm";

enum class Login { Accepted, Refused, Ended, LockedOut, NoPlace, Busy, Unopened, Broken };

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

// A text of the request as the log may show it: printable characters as
// they are, others (and the quote and backslash) escaped, cut at 64.
OrkDString Logged(const OrkDString& aText)
{
  OrkDString out;
  for (int i = 0; i < aText.Length() && i < 64; i++) {
    unsigned char c = static_cast<unsigned char>(aText[i]);
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\')
      out.AppendFormat("\\x%02x", c);
    else
      out.AppendFormat("%c", c);
  }
  if (aText.Length() > 64)
    out += "...";
  return out;
}

// The login and the client's address, for a line of the log.
OrkDString Who(const OrkDString& aUser, const OrkDString& aAddress)
{
  OrkDString text;
  text.Format("login of \"%s\" from %s", static_cast<const char*>(Logged(aUser)),
              static_cast<const char*>(Logged(aAddress)));
  return text;
}

bool IsWebPerson(TykMdlPersonOrkHandle& aPerson)
{
  return aPerson->CGIFlag() && aPerson->HasPasswd();
}

// The logins of the persons of the time database.
void PersonIds(OrkDStringOrkTmpArray& aIds)
{
  WexModelOrkHandle library;
  TykMdlPerson::GetPersonLib(library);
  library->GetLibItemNames(aIds);
}

// What an unknown name's password is checked against: the stored hash of
// the first person who may use the web, so that its check costs what a
// person's does, with the method and cost this installation's hashes have.
// Empty when there is none.
OrkDString DummyHash()
{
  OrkDStringOrkTmpArray ids;
  PersonIds(ids);
  for (int i = 0; i < ids.Size(); i++) {
    TykMdlPersonOrkHandle person;
    if (TykMdlPerson::FindPerson(ids[i], person) && IsWebPerson(person) &&
        TykMdlPerson::IsCheckableHash(person->PasswdHash()))
      return person->PasswdHash();
  }
  return "";
}

// The place of the login among the persons of the time database, in the
// order of their logins, or -1 when it names none: the throttle keeps each
// person's failures in a record of its own, which no other name shares.
// Any name costs the same to place.
int PersonPlace(const OrkDString& aUser)
{
  OrkTransaction transaction(TykTimeDB);
  OrkDStringOrkTmpArray ids;
  PersonIds(ids);
  std::vector<std::string> logins;
  for (int i = 0; i < ids.Size(); i++)
    logins.push_back(std::string(ids[i]));
  std::sort(logins.begin(), logins.end());
  auto at = std::lower_bound(logins.begin(), logins.end(), std::string(aUser));
  return at != logins.end() && *at == std::string(aUser) ? int(at - logins.begin()) : -1;
}

// The stored password hash of a person who may use the web. A person
// without a password cannot log in through the web: an empty password
// would be a login that checks nothing. For any other name, false, with
// the hash its password is checked against in vain.
bool WebPasswdHash(const OrkDString& aUser, OrkDString& aHash)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlPersonOrkHandle person;
  if (!TykMdlPerson::FindPerson(aUser, person) || !IsWebPerson(person)) {
    aHash = DummyHash();
    return false;
  }
  aHash = person->PasswdHash();
  return true;
}

// The password against the person's hash, unless checking it would cost
// more than a login may: such a hash is refused, and the log says so. An
// unknown name's password is checked against a person's hash (or hashed
// as a new password would be, when no person has one), so that its answer
// takes the time of a person's.
bool PasswdMatches(const OrkDString& aUser, const OrkDString& aPasswd, bool aKnown, const OrkDString& aHash)
{
  CgiTrace("Check password\n");
  if (!aKnown) {
    OrkDString ignored;
    if (aHash.IsEmpty())
      TykMdlPerson::EncodePasswd(aPasswd, ignored);
    else
      TykMdlPerson::MatchesPasswd(aPasswd, aHash);
    return false;
  }
  if (TykMdlPerson::IsCheckableHash(aHash))
    return TykMdlPerson::MatchesPasswd(aPasswd, aHash);
  fprintf(stderr, "zemtra: the stored password of %s is refused: checking it would cost more than a login may.\n",
          static_cast<const char*>(Logged(aUser)));
  return false;
}

// A file the login needs cannot be used: the reason, which names it, goes
// to the server's log, and the page says only that the service is out.
bool Unavailable(HtmPage& aPage, const char* aReason)
{
  CgiCmdProcessor::Refuse(aPage, "500 Internal Server Error", aReason, "The service is not available.");
  return false;
}

// The token is the login's, unexpired, and was issued after the person
// last ended the login's tokens.
bool IsLiveToken(const OrkDString& aUser, const OrkDString& aHash, const OrkDString& aToken)
{
  return CgiLoginToken::Verify(aUser, aHash, aToken, time(nullptr)) &&
         CgiLoginToken::IssuedAt(aToken) > CgiLoginEnds::EndedAt(aUser);
}

// Now, or the next second when the person ended the login's tokens in this
// one: a token issued in it would be ended as well.
time_t AfterEnd(const OrkDString& aUser)
{
  long ended = CgiLoginEnds::EndedAt(aUser);
  const timespec step = {0, 10 * 1000000L};
  while (time(nullptr) <= ended && time(nullptr) > ended - 2)
    nanosleep(&step, nullptr);
  return time(nullptr);
}

// A valid token is carried on as it is, so that its expiry counts from the
// login with the password. A token that no longer fits (expired, the
// password changed, not of this login) is no guess: it is neither checked
// as a password nor counted, and the person is asked to log in. A password is checked with the database let go
// (a costly hash must not hold other requests) and only as the throttle
// allows; on success the database is opened again for the request.
Login LogIn(const OrkDString& aUser, const OrkDString& aPasswd, const OrkDString& aAddress, long aFormMade,
            OrkDString& aToken, CgiLoginThrottle::Verdict& aVerdict, long& aRetryAfter)
{
  OrkDString hash;
  bool known = !HasControlCharacter(aUser) && !HasControlCharacter(aPasswd) && WebPasswdHash(aUser, hash);
  if (CgiLoginToken::HasTokenForm(aPasswd)) {
    if (!known || !IsLiveToken(aUser, hash, aPasswd))
      return Login::Ended;
    aToken = aPasswd;
    return Login::Accepted;
  }
  // A login form made before the person logged out, sent again (Back and
  // Resubmit), is no new login: it is neither checked nor counted.
  if (aFormMade != 0 && aFormMade < CgiLoginEnds::EndedAt(aUser))
    return Login::Ended;
  int person = PersonPlace(aUser);
  TykTimeDB.Close();
  aVerdict = CgiLoginThrottle::TakeWaitingPlace(aUser, person, aAddress, time(nullptr));
  if (aVerdict == CgiLoginThrottle::Allowed)
    aVerdict = CgiLoginThrottle::CountFailure(aUser, person, aAddress, time(nullptr), aRetryAfter);
  switch (aVerdict) {
  case CgiLoginThrottle::LockedOut:
  case CgiLoginThrottle::NameLockedOut:
  case CgiLoginThrottle::AddressLockedOut:
    return Login::LockedOut;
  case CgiLoginThrottle::NoPlace:
    return Login::NoPlace;
  case CgiLoginThrottle::Unusable:
    return Login::Broken;
  case CgiLoginThrottle::Allowed:
    break;
  }
  if (!PasswdMatches(aUser, aPasswd, known, hash))
    return Login::Refused;
  CgiLoginThrottle::LeaveWaitingPlace();
  CgiLoginThrottle::Clear(aUser, person, aAddress, time(nullptr));
  // The database was let go: it may be taken by another request (busy) or
  // fail for its own reasons (a full disk), which is no reason to come back.
  if (!static_cast<TykAppManager*>(WexAppMgr)->ReopenTimeDB())
    return WexAppMgr->IsDatabaseBusy() ? Login::Busy : Login::Unopened;
  // The person may have changed while the database was let go.
  OrkDString now;
  if (!WebPasswdHash(aUser, now) || now != hash) {
    TykTimeDB.Close();
    return Login::Refused;
  }
  return CgiLoginToken::Issue(aUser, hash, AfterEnd(aUser), aToken) ? Login::Accepted : Login::Broken;
}

// Whose failures a lockout stems from, for the log.
const char* LockedOutFor(CgiLoginThrottle::Verdict aVerdict)
{
  if (aVerdict == CgiLoginThrottle::AddressLockedOut)
    return "from the address";
  return aVerdict == CgiLoginThrottle::NameLockedOut ? "of the name from other addresses"
                                                     : "of the name from the address";
}

// No attempt of the name from this address (or of any name, when the
// address is locked out) is checked until the window of its failures has
// passed: the page says so and how long it lasts, and shows the login form.
void AnswerLockedOut(CgiArgs& aRequest, HtmPage& aPage, const OrkDString& aWho, CgiLoginThrottle::Verdict aVerdict,
                     long aRetryAfter)
{
  bool address = aVerdict == CgiLoginThrottle::AddressLockedOut;
  OrkDString line, text, reason;
  line.Format("Retry-After: %ld", aRetryAfter);
  aPage.AddHeaderLine(line);
  long minutes = (aRetryAfter + 59) / 60;
  text.Format("Too many failed logins %s. No login %s is checked from this address for %ld more minute%s: please "
              "try again then.",
              address ? "from this address" : "for this user name", address ? "of any name" : "of this name", minutes,
              minutes == 1 ? "" : "s");
  reason.Format("%s locked out for %ld s: too many failed logins %s", static_cast<const char*>(aWho), aRetryAfter,
                LockedOutFor(aVerdict));
  CgiCmdProcessor::Refuse(aPage, "429 Too Many Requests", reason, text);
  CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
}

// A login sent by a page of another site is not the person's own doing:
// it is neither checked nor counted, and the login page is offered.
bool AnswerForeign(CgiArgs& aRequest, HtmPage& aPage, const OrkDString& aWho, const OrkDString& aSender)
{
  OrkDString reason;
  reason.Format("%s refused unchecked: sent by a page of another site (%s)", static_cast<const char*>(aWho),
                static_cast<const char*>(Logged(aSender)));
  CgiCmdProcessor::Refuse(aPage, "403 Forbidden", reason,
                          "This login was sent by a page of another site and was not checked: please log in here.");
  CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
  return false;
}

// A login made to a name that is not the site's is refused the same way,
// with no form to send it again: a page whose name leads to the server
// (DNS rebinding) sent it, or the person reached the site by a name its
// configuration does not give, which the log tells its administrator.
bool AnswerOtherHost(HtmPage& aPage, const OrkDString& aWho, const OrkDString& aHost, const OrkDString& aNames)
{
  OrkDString reason;
  reason.Format("%s refused unchecked: sent to the Host \"%s\", no name of this site (%s)",
                static_cast<const char*>(aWho), static_cast<const char*>(Logged(aHost)),
                static_cast<const char*>(aNames));
  CgiCmdProcessor::Refuse(aPage, "403 Forbidden", reason,
                          "This login was sent to a name that is not this site's and was not checked: please use the "
                          "site's own address.");
  return false;
}

// The login page asked for from a page behind the login (the main menu's
// "Login") ends the login's tokens: the pages it left show nobody again.
void LogOut(CgiArgs& aRequest, HtmPage& aPage)
{
  OrkDString command, user, token, hash;
  if (!aRequest.FindValue("cmd", command) || command != "Login" || !aRequest.FindValue("User", user) ||
      !aRequest.FindValue("Passwd", token) || !CgiLoginToken::HasTokenForm(token) || !WebPasswdHash(user, hash) ||
      !IsLiveToken(user, hash, token))
    return;
  if (CgiLoginEnds::End(user, time(nullptr)))
    aPage.Add(new HtmText("You have logged out."));
  else
    fprintf(stderr, "zemtra: the logout of %s could not be recorded: its pages stay open until the token ends.\n",
            static_cast<const char*>(Logged(user)));
}
} // namespace

bool CgiCmdLogin::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  LogOut(aRequest, aPage);
  aPage.SetTitle("Login to Zemtra");
  HtmText* welcome = new HtmText("Welcome to Zemtra");
  welcome->SetStyle(1);
  aPage.Add(welcome);
  aPage.Add(new HtmLine);
  HtmForm* form = new HtmForm;
  form->SetName("askpasswd");
  OrkDString script;
  aRequest.ScriptName(script);
  form->SetAction(script);
  aPage.Add(form);
  form->Add(new HtmText("Login\n"));
  form->Add(new HtmText("\nUser name\n"));
  form->Add(HtmInput::New(HtmInput::Text, "User", ""));
  form->Add(new HtmText("\nPassword\n"));
  form->Add(HtmInput::New(HtmInput::Password, "Passwd", ""));
  form->Add(new HtmText("\n\n"));
  form->Add(HtmInput::New(HtmInput::Submit, "", "Login"));
  form->Add(HtmInput::New(HtmInput::Reset, "", "Reset"));
  form->Add(HtmInput::New(HtmInput::Hidden, "cmd", "MainMenu"));
  OrkDString stamp;
  if (CgiLoginToken::StampForm(time(nullptr), stamp))
    form->Add(HtmInput::New(HtmInput::Hidden, TheFormStampField, stamp));
  aPage.Add(new HtmLine);
  return true;
}

bool CgiCmdLogin::Admit(CgiArgs& aRequest, HtmPage& aPage, OrkDString& aToken)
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
  const char* remote = getenv("REMOTE_ADDR");
  OrkDString address = remote ? remote : "";
  CgiTrace("Enter TykCgiUtil::CheckUser, user=%s\n", static_cast<const char*>(user));
  OrkDString sender, host, names;
  if (!CgiSiteOrigin::IsSiteHost(host, names))
    return AnswerOtherHost(aPage, Who(user, address), host, names);
  if (!CgiSiteOrigin::IsOwn(sender))
    return AnswerForeign(aRequest, aPage, Who(user, address), sender);
  if (!CgiLoginToken::KeyIsUsable(problem))
    return Unavailable(aPage, problem);
  // A name of blanks alone is no login: the login page, nothing counted.
  CgiLoginThrottle::Verdict verdict = CgiLoginThrottle::Allowed;
  long retryAfter = 0;
  OrkDString stamp;
  aRequest.FindValue(TheFormStampField, stamp);
  Login login = TykWithoutBlanks(user, false).IsEmpty()
                  ? Login::Refused
                  : LogIn(user, passwd, address, CgiLoginToken::FormMadeAt(stamp), aToken, verdict, retryAfter);
  CgiTrace("Access=%s\n", login == Login::Accepted ? "OK" : "Denied");
  OrkDString who = Who(user, address), reason;
  switch (login) {
  case Login::Accepted:
    TykSetCurrentUser(user);
    return true;
  case Login::Refused:
    break;
  case Login::Ended:
    aPage.Add(new HtmText("Your login has ended: please log in again."));
    CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
    return false;
  case Login::LockedOut:
    AnswerLockedOut(aRequest, aPage, who, verdict, retryAfter);
    return false;
  case Login::NoPlace:
    aPage.AddHeaderLine("Retry-After: 2");
    reason.Format("%s refused unchecked: too many logins are waiting", static_cast<const char*>(who));
    CgiCmdProcessor::Refuse(aPage, "503 Service Unavailable", reason,
                            "Too many refused logins are waiting: please try again in a moment.");
    return false;
  case Login::Busy:
    aPage.AddHeaderLine("Retry-After: 2");
    CgiCmdProcessor::Refuse(aPage, "503 Service Unavailable", "The database is busy, please try again.");
    return false;
  case Login::Unopened:
    return Unavailable(aPage, "The time database cannot be opened again after the login.");
  case Login::Broken:
    return Unavailable(aPage, CgiLoginThrottle::Problem());
  }
  if (!TykWithoutBlanks(user, false).IsEmpty()) {
    fprintf(stderr, "zemtra: %s refused: unknown name or wrong password\n", static_cast<const char*>(who));
    aPage.Add(new HtmText("Invalid login..."));
    CgiCmdProcessor::DelayAnswer(start, TheFailedLoginDelay);
  }
  CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
  return false;
}
