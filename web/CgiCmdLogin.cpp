#include "CgiCmdLogin.h"

#include "CgiArgs.h"
#include "CgiCmdProcessor.h"
#include "CgiLoginEnds.h"
#include "CgiLoginThrottle.h"
#include "CgiLoginToken.h"
#include "CgiPersonRecord.h"
#include "CgiSiteOrigin.h"
#include "CgiTrace.h"
#include "HtmForm.h"
#include "HtmInput.h"
#include "HtmLine.h"
#include "HtmPage.h"
#include "HtmText.h"
#include "OrkDatabase.h"
#include "OrkTransaction.h"
#include "TykAppManager.h"
#include "TykMdlPerson.h"
#include "TykUtil.h"
#include "WexAppManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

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

// The stored password hash of a person who may use the web. A person
// without a password cannot log in through the web: an empty password
// would be a login that checks nothing. For any other name, false, with
// the hash its password is checked against in vain (CgiPersonRecord's
// probe). aPerson says whether the name is a person's at all.
bool WebPasswdHash(const OrkDString& aUser, OrkDString& aHash, bool* aPerson = nullptr)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlPersonOrkHandle person;
  bool found = TykMdlPerson::FindPerson(aUser, person);
  if (aPerson)
    *aPerson = found;
  if (!found || !IsWebPerson(person)) {
    aHash = CgiPersonRecord::Probe();
    return false;
  }
  aHash = person->PasswdHash();
  return true;
}

// The password against the person's hash, unless checking it would cost
// more than a login may: such a hash is refused, and the log says so. An
// unknown name's password is checked against the probe (or hashed as a
// new password would be, before any person logged in), so that its answer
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

// The token is the login's, unexpired, and signed with the person's stamp
// of now: issued after the person last ended the login's tokens.
bool IsLiveToken(const OrkDString& aUser, const OrkDString& aHash, const OrkDString& aToken)
{
  std::string stamp;
  long endedAt = 0;
  return CgiLoginEnds::Stamp(aUser, false, stamp, endedAt) &&
         CgiLoginToken::Verify(aUser, aHash, stamp, aToken, time(nullptr));
}

// A login form made before its person last logged out, sent again (Back
// and Resubmit on a shared computer): refused as a wrong password is.
bool IsReplayed(const OrkDString& aUser, long aFormMade)
{
  std::string stamp;
  long endedAt = 0;
  return aFormMade != 0 && CgiLoginEnds::Stamp(aUser, false, stamp, endedAt) && aFormMade < endedAt;
}

// What a value of the token's form gets: carried on when it is a live
// token of the login, else the login page, neither checked nor counted (a
// record of stamps that cannot be used answers 500).
Login TakeToken(bool aKnown, const OrkDString& aUser, const OrkDString& aHash, const OrkDString& aPasswd,
                OrkDString& aToken, OrkDString& aProblem)
{
  if (aKnown && IsLiveToken(aUser, aHash, aPasswd)) {
    aToken = aPasswd;
    return Login::Accepted;
  }
  aProblem = CgiPersonRecord::Problem();
  return aKnown && CgiPersonRecord::File() < 0 ? Login::Broken : Login::Ended;
}

// The person's token once its password was found right, signed with its
// stamp (made for a person who has none yet).
Login Issue(const OrkDString& aUser, const OrkDString& aHash, OrkDString& aToken, OrkDString& aProblem)
{
  std::string stamp;
  long endedAt = 0;
  if (!CgiLoginEnds::Stamp(aUser, true, stamp, endedAt)) {
    aProblem = CgiLoginEnds::Problem();
    return Login::Broken;
  }
  CgiPersonRecord::KeepProbe(aHash);
  aProblem = "The login key cannot be used.";
  return CgiLoginToken::Issue(aUser, aHash, stamp, time(nullptr), aToken) ? Login::Accepted : Login::Broken;
}

// A valid token is carried on as it is, so that its expiry counts from the
// login with the password. A token that no longer fits (expired, the
// password changed, logged out, not of this login) is no guess: it is
// neither checked as a password nor counted, and the person is asked to log
// in. A password is checked with the database let go (a costly hash must
// not hold other requests) and only as the throttle allows; on success the
// database is opened again for the request. A login form sent again after
// its person logged out is counted and checked, and refused whatever it
// holds: answered as a wrong password is, it tells nobody who logged out.
Login LogIn(const OrkDString& aUser, const OrkDString& aPasswd, const OrkDString& aAddress, long aFormMade,
            OrkDString& aToken, CgiLoginThrottle::Verdict& aVerdict, long& aRetryAfter, OrkDString& aProblem)
{
  OrkDString hash;
  bool person = false;
  bool known = !HasControlCharacter(aUser) && !HasControlCharacter(aPasswd) && WebPasswdHash(aUser, hash, &person);
  if (CgiLoginToken::HasTokenForm(aPasswd))
    return TakeToken(known, aUser, hash, aPasswd, aToken, aProblem);
  bool replayed = known && IsReplayed(aUser, aFormMade);
  TykTimeDB.Close();
  aVerdict = CgiLoginThrottle::TakeWaitingPlace(aUser, person, aAddress, time(nullptr));
  if (aVerdict == CgiLoginThrottle::Allowed)
    aVerdict = CgiLoginThrottle::CountFailure(aUser, person, aAddress, time(nullptr), aRetryAfter);
  aProblem = CgiLoginThrottle::Problem();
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
  if (!PasswdMatches(aUser, aPasswd, known, hash) || replayed)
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
  return Issue(aUser, hash, aToken, aProblem);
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
// A logout that cannot be kept (the record of stamps cannot be used or
// written) is refused, and says so: false.
bool LogOut(CgiArgs& aRequest, HtmPage& aPage)
{
  OrkDString command, user, token, hash, reason;
  if (!aRequest.FindValue("cmd", command) || command != "Login" || !aRequest.FindValue("User", user) ||
      !aRequest.FindValue("Passwd", token) || !CgiLoginToken::HasTokenForm(token) || !WebPasswdHash(user, hash))
    return true;
  bool usable = CgiPersonRecord::File() >= 0;
  if (usable && !IsLiveToken(user, hash, token))
    return true;
  if (usable && CgiLoginEnds::End(user, time(nullptr))) {
    aPage.Add(new HtmText("You have logged out."));
    return true;
  }
  reason.Format("the logout of \"%s\" could not be recorded: %s", static_cast<const char*>(Logged(user)),
                static_cast<const char*>(usable ? CgiLoginEnds::Problem() : CgiPersonRecord::Problem()));
  CgiCmdProcessor::Refuse(aPage, "500 Internal Server Error", reason,
                          "The logout could not be recorded: this login may not have ended. Close the browser, and "
                          "tell the administrator.");
  return false;
}
} // namespace

bool CgiCmdLogin::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  if (!LogOut(aRequest, aPage))
    return true;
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
  OrkDString user, passwd, problem, broken;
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
                  : LogIn(user, passwd, address, CgiLoginToken::FormMadeAt(stamp), aToken, verdict, retryAfter, broken);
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
    return Unavailable(aPage, broken);
  }
  if (!TykWithoutBlanks(user, false).IsEmpty()) {
    fprintf(stderr, "zemtra: %s refused: unknown name or wrong password\n", static_cast<const char*>(who));
    aPage.Add(new HtmText("Invalid login..."));
    CgiCmdProcessor::DelayAnswer(start, TheFailedLoginDelay);
  }
  CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
  return false;
}
