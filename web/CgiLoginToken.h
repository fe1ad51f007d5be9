// What the pages carry instead of a password once a login was checked: the
// expiry time and an HMAC-SHA256 of the login and that time under a key of
// this installation ("<expiry>:<hex>"). The key is made of random bytes on
// first use and kept in the file "zemtra_web.key" beside the databases,
// readable by its owner only; removing the file ends every login.
#ifndef CGILOGINTOKEN_H
#define CGILOGINTOKEN_H

#include "OrkDString.h"

#include <ctime>

class CgiLoginToken
{
public:
  CgiLoginToken() = delete;

  // A token for the login valid for the lifetime from aNow; false when the
  // key cannot be read or made.
  static bool Issue(const OrkDString& aLogin, time_t aNow, OrkDString& aToken);
  // The token was issued for this login by this installation and has not
  // expired at aNow.
  static bool Verify(const OrkDString& aLogin, const OrkDString& aToken, time_t aNow);

  static const long TheLifetime = 8 * 3600;
};

#endif
