// Who may take the web road of a set-user-id program: the web server's
// login alone, named at install in the file zemtra_web.login of the data
// directory. Any other login that sets up a request's environment (a
// client address, a form of its choice) would answer it with the
// installation's rights from its own terminal, count failed logins against
// others and hold the database as long as it likes.
#ifndef CGISERVERLOGIN_H
#define CGISERVERLOGIN_H

#include "OrkDString.h"

class CgiServerLogin
{
public:
  static constexpr const char* TheFileName = "zemtra_web.login";

  // True when the program is not set-user-id or the real user is the web
  // server's login; else false with the line that says so in aWhy.
  static bool Admits(OrkDString& aWhy);
};

#endif
