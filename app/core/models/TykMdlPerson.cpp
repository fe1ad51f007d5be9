/*
 * Keeps a person's fields, the rules for changing them and their way into and out of a dump. The
 * login is no field here: it is the name under which the person library holds the object, so
 * UserId asks the library for it. Changes to the password and web access pass MayChangeAccess
 * first and come back as a refusal when it says no. For a restore, CheckBlock judges a block
 * without changing the person, and Load then applies it through the setters; Load returns no
 * refusal, so CheckBlock has to come before it.
 */
#include "TykMdlPerson.h"

#include "OrkDatabase.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"
#include "TykDumpFormat.h"
#include "TykIdPerson.h"
#include "TykModelUtil.h"
#include "TykUtil.h"

#include <cstring>
#include <iterator>
#include <utility>

ORK_STORED_CLASS(TykMdlPerson, WexModel);

using R = TykDumpRow;

namespace {
// A new stored field needs a higher number here and a branch of its own in VisitFields, so that
// objects stored under lower numbers can still be read.
const short ThePersonVersion = 4;
} // namespace

TykMdlPerson::TykMdlPerson() : TheCGIFlag(false), TheEmployeeNumber(0) {}

TykMdlPerson::~TykMdlPerson() {}

void TykMdlPerson::Attributes(OrkSaveDevice& aDevice)
{
  TykVersionedAttributes(*this, "TykMdlPerson", ThePersonVersion, aDevice,
                         [&](short aVersion) { VisitFields(aDevice, aVersion); });
}

// Versions 1 and 2 hold a project directory between the report directory
// and the employee number; nothing reads it, so it is dropped on reading.
void TykMdlPerson::VisitFields(OrkSaveDevice& aDevice, short aVersion)
{
  aDevice.Attribute("TheFirstName", TheFirstName);
  aDevice.Attribute("TheSurname", TheSurname);
  aDevice.Attribute("TheRptDirectory", TheRptDirectory);
  if (aVersion == 1 || aVersion == 2) {
    OrkDString projectDirectory;
    aDevice.Attribute("ProjectDirectory", projectDirectory);
  }
  aDevice.Attribute("TheEmployeeNumber", TheEmployeeNumber);
  // What an object holds depends on its version: 0 ends with the employee number, 1 with the
  // e-mail address, 2 and 3 with the private phone, and 4 adds the password hash and web flag.
  // Fields beyond an object's version are not visited.
  if (aVersion >= 1)
    aDevice.Attribute("TheEmailAddress", TheEmailAddress);
  if (aVersion >= 2) {
    aDevice.Attribute("ThePhoneWork", ThePhoneWork);
    aDevice.Attribute("ThePhonePriv", ThePhonePriv);
  }
  if (aVersion >= 4) {
    aDevice.Attribute("ThePasswd", ThePasswd);
    aDevice.Attribute("TheCGIFlag", TheCGIFlag);
  }
}

void TykMdlPerson::GetPersonLib(WexModelOrkHandle& aOut)
{
  TykLookupOrCreateNamed("TykPersonLib", "WexModel", aOut);
}

bool TykMdlPerson::FindPerson(const OrkDString& aId, TykMdlPersonOrkHandle& aOut)
{
  aOut.Release();
  WexModelOrkHandle lib;
  GetPersonLib(lib);
  return lib->GetLibItemQuiet(aId, aOut);
}

void TykMdlPerson::UserId(OrkDString& aOut)
{
  OrkHandle self;
  This(self);
  WexModelOrkHandle lib;
  GetPersonLib(lib);
  self.GetName(lib, aOut);
}

OrkRefusal TykMdlPerson::SetFirstName(const OrkDString& aValue)
{
  // The kind of text allowed is taken from the field's dump row, here and in the other text
  // setters, so that a setter and the dump format go by one definition.
  return TykSetText(*this, TheFirstName, aValue, TykIdAspectFirstName, TykDumpFormat::TextKind(R::PersonFirstName));
}

OrkRefusal TykMdlPerson::SetSurname(const OrkDString& aValue)
{
  return TykSetText(*this, TheSurname, aValue, TykIdAspectSurname, TykDumpFormat::TextKind(R::PersonSurname));
}

void TykMdlPerson::FullName(OrkDString& aOut)
{
  aOut = TheFirstName;
  aOut += " ";
  aOut += TheSurname;
  // Two empty names still leave the joining space, so the test is made without blanks; the login
  // then stands in for the name.
  if (TykWithoutBlanks(aOut, false).IsEmpty())
    UserId(aOut);
}

void TykMdlPerson::SetEmployeeNumber(int aValue)
{
  TykSetField(*this, TheEmployeeNumber, aValue, TykIdAspectEmployeeNumber);
}

OrkRefusal TykMdlPerson::SetEmailAddress(const OrkDString& aValue)
{
  return TykSetText(*this, TheEmailAddress, aValue, TykIdAspectEmailAddress, TykDumpFormat::TextKind(R::PersonEmailAddress));
}

OrkRefusal TykMdlPerson::SetRptDirectory(const OrkDString& aValue)
{
  return TykSetText(*this, TheRptDirectory, aValue, TykIdAspectRptDirectory, TykDumpFormat::TextKind(R::PersonDirectory));
}

OrkRefusal TykMdlPerson::SetPhoneWork(const OrkDString& aValue)
{
  return TykSetText(*this, ThePhoneWork, aValue, TykIdAspectPhoneWork, TykDumpFormat::TextKind(R::PersonPhoneWork));
}

OrkRefusal TykMdlPerson::SetPhonePriv(const OrkDString& aValue)
{
  return TykSetText(*this, ThePhonePriv, aValue, TykIdAspectPhonePriv, TykDumpFormat::TextKind(R::PersonPhonePriv));
}

void TykMdlPerson::SetCGIFlag(bool aValue)
{
  TykSetField(*this, TheCGIFlag, aValue, TykIdAspectCGIFlag);
}

OrkRefusal TykMdlPerson::MayHaveWebAccess(const OrkDString& aLogin, bool aOn, bool aWithPasswd)
{
  // Only switching on needs a password; switching off passes whatever the person has.
  if (aOn && !aWithPasswd)
    return OrkRefusal::Format("%s needs a password before web access can be given.", static_cast<const char*>(aLogin));
  return OrkRefusal();
}

OrkRefusal TykMdlPerson::SetWebAccess(bool aOn)
{
  OrkRefusal refusal = MayChangeAccess();
  if (refusal.IsRefused())
    return refusal;
  OrkDString login;
  UserId(login);
  // HasPasswd is asked of the person as it stands now, so a caller that sets both must set the
  // password before the web flag.
  refusal = MayHaveWebAccess(login, aOn, HasPasswd());
  if (refusal.IsOk())
    SetCGIFlag(aOn);
  return refusal;
}

OrkRefusal TykMdlPerson::CheckLogin(const OrkDString& aLogin)
{
  const char* text = aLogin;
  size_t length = strlen(text);
  // strspn counts the leading characters that are in the allowed set, so it equals the length only
  // when all of them are: "a b" gives 1 against 3 and is refused. "." and ".." consist of allowed
  // characters and have to be excluded by name.
  bool allowed = length > 0 && length <= TheMaxLoginLength && text[0] != '-' &&
                 strspn(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") == length &&
                 aLogin != "." && aLogin != "..";
  if (allowed)
    return OrkRefusal();
  return OrkRefusal::Format("Login \"%s\" refused: a login is 1 to %d letters, digits, \".\", \"_\" and \"-\", "
                            "not beginning with \"-\", and neither \".\" nor \"..\".",
                            text, TheMaxLoginLength);
}

OrkRefusal TykMdlPerson::MayAdd(const OrkDString& aLogin)
{
  // The form is checked before the lookup, so an ill-formed login gets the reason about its form
  // and is never searched for.
  OrkRefusal login = CheckLogin(aLogin);
  if (login.IsRefused())
    return login;
  TykMdlPersonOrkHandle existing;
  if (FindPerson(aLogin, existing))
    return OrkRefusal::Format("Person %s exists already.", static_cast<const char*>(aLogin));
  WexModelOrkHandle library;
  GetPersonLib(library);
  return TykLibraryRoom(library, "persons");
}

OrkDString TykMdlPerson::PasswdText(const OrkDString& aTyped)
{
  return OrkUtilPasswordText(aTyped);
}

bool TykMdlPerson::IsAcceptablePasswd(const OrkDString& aTyped)
{
  // An empty text passes despite the minimum length, because to SetPasswd it means taking the
  // password away.
  return PasswdText(aTyped).IsEmpty() || OrkUtilPasswordIsLongEnough(aTyped);
}

bool TykMdlPerson::IsCheckableHash(const OrkDString& aHash)
{
  return !aHash.IsEmpty() && OrkUtilCryptCostIsBounded(aHash);
}

// New passwords get the strongest method libcrypt offers.
bool TykMdlPerson::EncodePasswd(const OrkDString& aTyped, OrkDString& aHash)
{
  return OrkUtilCrypt(aTyped, aHash);
}

OrkRefusal TykMdlPerson::SetPasswd(const OrkDString& aTyped)
{
  OrkRefusal may = MayChangeAccess();
  if (may.IsRefused())
    return may;
  Update();
  if (PasswdText(aTyped).IsEmpty()) {
    // Removing the password takes web access with it, since MayHaveWebAccess grants that only to a
    // person who has one.
    ThePasswd = "";
    return SetWebAccess(false);
  }
  if (!IsAcceptablePasswd(aTyped))
    return OrkRefusal::Format("The password is too short: use at least %d characters.",
                              OrkUtilMinPasswordLength);
  // A failed encoding leaves the person's password as it is, and says so
  // for what it is.
  OrkDString encoded;
  if (!EncodePasswd(aTyped, encoded))
    return OrkRefusal::Because("The password could not be encoded by the system's crypt library: the password is "
                               "left as it was.");
  ThePasswd = encoded;
  return OrkRefusal();
}

bool TykMdlPerson::CheckPasswd(const OrkDString& aTyped) const
{
  if (ThePasswd.IsEmpty())
    return PasswdText(aTyped).IsEmpty();
  return MatchesPasswd(aTyped, ThePasswd);
}

bool TykMdlPerson::MatchesPasswd(const OrkDString& aTyped, const OrkDString& aHash)
{
  OrkDString text = PasswdText(aTyped);
  // The length is tested before any hash is computed, so a hash made from a shorter password
  // matches nothing.
  if (!OrkUtilPasswordIsLongEnough(text))
    return false;
  // Any crypt form a stored person may hold verifies, the
  // two-character-salt one included. A hash made from the password in the
  // other of ISO-8859-1 and UTF-8 (made in a UTF-8 terminal, checked
  // against what an ISO-8859-1 page sends) admits it as well.
  OrkDString other;
  return OrkUtilCryptCheck(text, aHash) || (OrkInTheOtherCharset(text, other) && OrkUtilCryptCheck(other, aHash));
}

void TykMdlPerson::Dump(QamSaveStream& aStream, bool aSecrets) const
{
  TykAddIfSet(aStream, R::PersonFirstName, TheFirstName);
  TykAddIfSet(aStream, R::PersonSurname, TheSurname);
  TykAddIfSet(aStream, R::PersonDirectory, TheRptDirectory);
  TykAddIfSet(aStream, R::PersonEmployeeNumber, TheEmployeeNumber);
  TykAddIfSet(aStream, R::PersonEmailAddress, TheEmailAddress);
  TykAddIfSet(aStream, R::PersonPhoneWork, ThePhoneWork);
  TykAddIfSet(aStream, R::PersonPhonePriv, ThePhonePriv);
  // Without aSecrets the block carries neither access entry, and loading it leaves the person's
  // password and web flag alone, as Load touches them only when they are present.
  if (!aSecrets)
    return;
  TykAddIfSet(aStream, R::PersonPasswd, ThePasswd);
  TykAddIfSet(aStream, R::PersonCGIFlag, TheCGIFlag);
}

bool TykMdlPerson::IsDumpEntry(const char* aName)
{
  return *aName != '\0' && TykDumpFormat::Find(R::Person, aName) != nullptr;
}

namespace {
// Entry i is loaded by setter i of the table in Load: index 3, the e-mail address, goes to
// SetEmailAddress. An entry added, removed or moved here needs the same change there, or texts
// land in the wrong fields.
const TykDumpRow TheTextEntries[] = {R::PersonFirstName,    R::PersonSurname,   R::PersonDirectory,
                                     R::PersonEmailAddress, R::PersonPhoneWork, R::PersonPhonePriv};
} // namespace

namespace {
// A person block's access entries.
struct TykAccessEntries
{
  OrkDString ThePasswd;
  int TheFlag = 0;
  // These tell an entry that is present but empty or 0, which takes the password or web access
  // away, from a missing one, which changes nothing.
  bool TheHasPasswd = false;
  bool TheHasFlag = false;
};

TykAccessEntries AccessEntries(QamRestoreStream& aStream)
{
  TykAccessEntries entries;
  entries.TheHasPasswd = aStream.Get(TykDumpFormat::Name(R::PersonPasswd), entries.ThePasswd);
  entries.TheHasFlag = aStream.Get(TykDumpFormat::Name(R::PersonCGIFlag), entries.TheFlag);
  return entries;
}
} // namespace

OrkRefusal TykMdlPerson::CheckBlock(QamRestoreStream& aStream, const OrkDString& aLogin, bool aExists)
{
  // Only receives the number for the check; Load reads it again.
  int number = 0;
  OrkRefusal refusal = TykLoadWholeNumbers(aStream, {{R::PersonEmployeeNumber, &number}});
  if (refusal.IsOk())
    refusal = TykDumpFormat::CheckTexts(aStream, R::Person);
  TykAccessEntries entries = AccessEntries(aStream);
  // A block without access entries stops here, so restoring names, phones and the like does not
  // ask for the right to change access.
  if (refusal.IsRefused() || (!entries.TheHasPasswd && !entries.TheHasFlag))
    return refusal;
  // The person who exists is the one the setters would ask of.
  TykMdlPersonOrkHandle person;
  bool found = aExists && FindPerson(aLogin, person);
  // A person not found is about to be made by the load, and MayChangeAccess allows changes to a
  // person made in the same transaction, so no right is asked for here.
  refusal = found ? person->MayChangeAccess() : OrkRefusal();
  if (refusal.IsOk() && entries.TheHasPasswd)
    refusal = CheckPasswdHash(entries.ThePasswd);
  if (refusal.IsRefused())
    return refusal;
  // The web flag is asked of the password the block leaves the person.
  bool withPasswd = entries.TheHasPasswd ? !entries.ThePasswd.IsEmpty() : found && person->HasPasswd();
  // With CGIFlag 1 and no Passwd entry, an existing person who has a password passes, while a new
  // one is refused. With an empty Passwd entry both are refused, because the block would take the
  // password away.
  OrkRefusal web = MayHaveWebAccess(aLogin, entries.TheFlag != 0, withPasswd);
  if (web.IsRefused())
    return OrkRefusal::Format("CGIFlag: %s", static_cast<const char*>(web.Text()));
  return web;
}

void TykMdlPerson::Load(QamRestoreStream& aStream)
{
  // Starts from the present number, so that a block without the entry compares equal below and
  // sets nothing.
  int number = TheEmployeeNumber;
  TykLoadWholeNumbers(aStream, {{R::PersonEmployeeNumber, &number}});
  using Setter = OrkRefusal (TykMdlPerson::*)(const OrkDString&);
  static const Setter setters[] = {&TykMdlPerson::SetFirstName,    &TykMdlPerson::SetSurname,
                                   &TykMdlPerson::SetRptDirectory, &TykMdlPerson::SetEmailAddress,
                                   &TykMdlPerson::SetPhoneWork,    &TykMdlPerson::SetPhonePriv};
  for (size_t i = 0; i < std::size(setters); i++)
    TykLoadText(aStream, TheTextEntries[i], *this, setters[i]);
  if (number != TheEmployeeNumber)
    SetEmployeeNumber(number);
  TykAccessEntries entries = AccessEntries(aStream);
  // The password goes in before the flag, because SetWebAccess asks HasPasswd: the other way
  // round, a new person's block with both entries would end without web access.
  if (entries.TheHasPasswd)
    SetPasswdHash(entries.ThePasswd);
  if (entries.TheHasFlag)
    SetWebAccess(entries.TheFlag != 0);
}

OrkRefusal TykMdlPerson::MayChangeAccess(const OrkDString& aPersonId)
{
  OrkDString login;
  OrkUtilUserName(login);
  // The login of the system user who runs the program is compared, so persons may change their own
  // access and administrators anyone's.
  if (login == aPersonId || TykIsAdministrator())
    return OrkRefusal();
  return OrkRefusal::Format("Only administrators may change the password or web access of %s.",
                            static_cast<const char*>(aPersonId));
}

OrkRefusal TykMdlPerson::MayChangeAccess()
{
  // A person made in the running transaction may be given a password and web access by whoever
  // makes it, which lets a load restore new persons with theirs. An object without a database
  // falls to the rule by login.
  if (Database() != nullptr && Database()->IsMadeInTransaction(Address()))
    return OrkRefusal();
  OrkDString login;
  UserId(login);
  return MayChangeAccess(login);
}

OrkRefusal TykMdlPerson::CheckPasswdHash(const OrkDString& aHash)
{
  // An empty hash is accepted, as it stands for having no password.
  if (aHash.IsEmpty() || OrkUtilCryptIsHash(aHash))
    return OrkRefusal();
  return OrkRefusal::Because("Passwd is no password hash this program can check.");
}

OrkRefusal TykMdlPerson::SetPasswdHash(const OrkDString& aHash)
{
  OrkRefusal may = MayChangeAccess();
  if (may.IsRefused())
    return may;
  OrkRefusal hash = CheckPasswdHash(aHash);
  if (hash.IsRefused())
    return hash;
  Update();
  ThePasswd = aHash;
  // The result can be dropped: the right to change access was established above, and switching off
  // needs no password.
  if (aHash.IsEmpty())
    SetWebAccess(false);
  return hash;
}
