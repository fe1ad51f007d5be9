// What the pages carry instead of a password once a login was checked: the
// expiry time and an HMAC-SHA256 of the login, the stored password hash, the
// person's stamp (CgiLoginEnds) and that time under a key of this
// installation ("<expiry>:<hex>"). A changed or cleared password, or a new
// stamp (a logout), ends every token of the login; a token lives at most
// TheLifetime from its login with the password, however often it is used. The key is made of random bytes on
// first use and kept in the file "zemtra_web.key" beside the databases,
// readable by its owner only; removing the file ends every login. A process
// reads the key once, before it takes the time database (KeyIsUsable).
#ifndef CGILOGINTOKEN_H
#define CGILOGINTOKEN_H

#include "OrkDString.h"

#include <ctime>
#include <string>

class CgiLoginToken
{
public:
  CgiLoginToken() = delete;

  // A token for the login with that stored password hash and stamp, valid
  // for the lifetime from aNow; false when the key cannot be read or made.
  static bool Issue(const OrkDString& aLogin, const OrkDString& aPasswdHash, const std::string& aStamp, time_t aNow,
                    OrkDString& aToken);
  // The token was issued by this installation for this login while it had
  // this password hash and stamp, has not expired at aNow and expires no
  // later than the lifetime after aNow.
  static bool Verify(const OrkDString& aLogin, const OrkDString& aPasswdHash, const std::string& aStamp,
                     const OrkDString& aToken, time_t aNow);

  // The stamp the login page's form carries: the second it was made,
  // signed ("<second>:<64 hex digits>"); false when the key cannot be read.
  static bool StampForm(time_t aNow, OrkDString& aStamp);
  // The second a stamp of this installation was made, 0 for any other text.
  static long FormMadeAt(const OrkDString& aStamp);

  // The text has the form of a token ("<expiry>:<64 hex digits>", the
  // digits in either case, blanks anywhere): what a page carried, never
  // checked as a password, as blanks never count in one. Only a token as
  // Issue made it verifies.
  static bool HasTokenForm(const OrkDString& aText);

  // The key can be read, or was missing and has been made; otherwise
  // aProblem says what is wrong with it. A file of the wrong kind, size or
  // mode is never replaced.
  static bool KeyIsUsable(OrkDString& aProblem);
  // The HMAC-SHA256 of the message under the key, as 64 hex digits; false
  // when the key is not usable.
  static bool Digest(const std::string& aMessage, std::string& aHex);

  static const long TheLifetime = 8 * 3600;
};

#endif
