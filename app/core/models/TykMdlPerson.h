// A member of the staff, stored under the Unix login in the library
// "TykPersonLib". The person is itself the library of its weeks.
#ifndef TYKMDLPERSON_H
#define TYKMDLPERSON_H

#include "OrkRefusal.h"
#include "OrkUtil.h"
#include "WexModel.h"

ORK_DECLARE_HANDLE(TykMdlPerson, WexModelOrkHandle);
class QamRestoreStream;
class QamSaveStream;

class TykMdlPerson : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  TykMdlPerson();
  ~TykMdlPerson() override;
  void Attributes(OrkSaveDevice& aDevice) override;

  // The library of all persons, created on first use.
  static void GetPersonLib(WexModelOrkHandle& aOut);
  // Never creates a person.
  static bool FindPerson(const OrkDString& aId, TykMdlPersonOrkHandle& aOut);

  // The login under which the person is stored.
  void UserId(OrkDString& aOut);
  // A login names the person's files and is one the system could have: 1
  // to TheMaxLoginLength letters, digits, ".", "_" and "-", not beginning
  // with "-", neither "." nor "..". Every way a person is made (the person
  // list, load and import) asks it.
  static constexpr int TheMaxLoginLength = 32;
  static OrkRefusal CheckLogin(const OrkDString& aLogin);
  // Whether a person of the login can be added: CheckLogin, no person of
  // it yet, and room in the list (TykLibraryRoom). The person list's rule.
  static OrkRefusal MayAdd(const OrkDString& aLogin);
  // The text fields take what the rule of kept text admits
  // (OrkCheckKeptText); a refused text changes nothing.
  void FirstName(OrkDString& aOut) const { aOut = TheFirstName; }
  OrkRefusal SetFirstName(const OrkDString& aValue);
  void Surname(OrkDString& aOut) const { aOut = TheSurname; }
  OrkRefusal SetSurname(const OrkDString& aValue);
  // First name and surname; the login when both are blank.
  void FullName(OrkDString& aOut);
  void EmployeeNumber(int& aOut) const { aOut = TheEmployeeNumber; }
  void SetEmployeeNumber(int aValue);
  void EmailAddress(OrkDString& aOut) const { aOut = TheEmailAddress; }
  OrkRefusal SetEmailAddress(const OrkDString& aValue);
  void RptDirectory(OrkDString& aOut) const { aOut = TheRptDirectory; }
  OrkRefusal SetRptDirectory(const OrkDString& aValue);
  void PhoneWork(OrkDString& aOut) const { aOut = ThePhoneWork; }
  OrkRefusal SetPhoneWork(const OrkDString& aValue);
  void PhonePriv(OrkDString& aOut) const { aOut = ThePhonePriv; }
  OrkRefusal SetPhonePriv(const OrkDString& aValue);

  // The rules of a password, the one place that the person editor, the
  // command mode's load and the web ask: blanks and tabs never count
  // (PasswdText); a password is long enough (OrkUtilPasswordIsLongEnough),
  // or is empty, which means none (IsAcceptablePasswd); a stored hash is
  // checked only when checking it costs a bounded work (IsCheckableHash,
  // the bound of OrkUtilCryptCostIsBounded). The first two are those of
  // every hash.
  static OrkDString PasswdText(const OrkDString& aTyped);
  static bool IsAcceptablePasswd(const OrkDString& aTyped);
  static bool IsCheckableHash(const OrkDString& aHash);
  // A new hash of the typed password under those rules; false, and aHash
  // unchanged, for an empty or too short one.
  static bool EncodePasswd(const OrkDString& aTyped, OrkDString& aHash);

  // The setters of the password and the web flag ask MayChangeAccess
  // first; a refused change changes nothing.
  // The web password: an empty text removes it, and the web flag with it;
  // one the rules refuse is not set.
  OrkRefusal SetPasswd(const OrkDString& aTyped);
  bool CheckPasswd(const OrkDString& aTyped) const;
  // The same check against a stored hash read before (a person with a
  // password): the web checks it after letting go of the database.
  static bool MatchesPasswd(const OrkDString& aTyped, const OrkDString& aHash);
  bool HasPasswd() const { return !ThePasswd.IsEmpty(); }
  // The stored hash, never the password: a web login token is bound to it.
  const OrkDString& PasswdHash() const { return ThePasswd; }
  bool CGIFlag() const { return TheCGIFlag; }
  // Who may change a person's password and web flag: the person's own
  // login and an administrator; the transaction that makes the person (a
  // load) gives its first ones.
  static OrkRefusal MayChangeAccess(const OrkDString& aPersonId);
  OrkRefusal MayChangeAccess();
  // Web access needs a password: the web login would take an empty one.
  OrkRefusal SetWebAccess(bool aOn);

  // The entries of the person's block in a dump, each only when it holds
  // something. The password travels in its encoded form, so that a load
  // elsewhere keeps it without anybody knowing the clear text. Without
  // aSecrets the password and the web flag are left out.
  void Dump(QamSaveStream& aStream, bool aSecrets = true) const;
  // Whether the current person block can be taken for the person of
  // aLogin (aExists: one there is) as the setters would take it: refused,
  // naming the entry, when a number entry is no whole number or a text one
  // no kept text; refused by the setters' rules when it holds a password
  // or a web flag (a person the load makes takes them as its maker gives
  // them). Asked before anything is made.
  static OrkRefusal CheckBlock(QamRestoreStream& aStream, const OrkDString& aLogin, bool aExists);
  // Reads the entries of a person block CheckBlock took through the
  // setters. A field the block leaves out keeps its value.
  void Load(QamRestoreStream& aStream);
  // Whether a person block of a dump has an entry of that name (Dump
  // writes it).
  static bool IsDumpEntry(const char* aName);
  // A password as a dump carries it: an encoded hash, or empty, which
  // removes the password and the web flag with it. CheckPasswdHash, the
  // one rule of a stored hash that the setter and the load ask, refuses a
  // text that is no crypt form; a form whose cost is beyond the bound is
  // kept, as every earlier release kept it, and the web refuses to check
  // it (IsCheckableHash) and says so. A refused hash changes nothing.
  static OrkRefusal CheckPasswdHash(const OrkDString& aHash);
  OrkRefusal SetPasswdHash(const OrkDString& aHash);

private:
  void VisitFields(OrkSaveDevice& aDevice, short aVersion);
  static OrkRefusal MayHaveWebAccess(const OrkDString& aLogin, bool aOn, bool aWithPasswd);
  void SetCGIFlag(bool aValue);

  OrkDString TheFirstName;
  OrkDString TheSurname;
  OrkDString TheRptDirectory;
  OrkDString TheEmailAddress;
  OrkDString ThePhoneWork;
  OrkDString ThePhonePriv;
  OrkDString ThePasswd;
  bool TheCGIFlag;
  int TheEmployeeNumber;
};

#endif
