// The logins their persons ended (the main menu's "Login"). Each person's
// tokens are signed with a stamp of its own, kept in its slot of
// "zemtra_login.persons" (CgiPersonRecord): a line of a random stamp, the
// second the person last ended its login and a keyed check. Ending a login
// gives the person a new stamp, so every token issued before it fails its
// check for good, whatever the number of persons or logouts. A token is
// taken only with the stamp it was signed with: a line that is missing,
// fails its check or cannot be read ends every token of its person, and a
// login with a password makes a new one. Nothing of it is in the
// databases: a dump does not carry it, and a load never gives one back.
#ifndef CGILOGINENDS_H
#define CGILOGINENDS_H

#include "OrkDString.h"

#include <ctime>
#include <string>

class CgiLoginEnds
{
public:
  CgiLoginEnds() = delete;

  // The stamp the login's tokens are signed with and the second its person
  // last ended them (0 when never). With aMake (a login with a password), a
  // person without a stamp gets one. False when there is none, or it cannot
  // be made (Problem says why).
  static bool Stamp(const OrkDString& aLogin, bool aMake, std::string& aStamp, long& aEndedAt);
  // Ends every token of the login issued so far: a new stamp, ended at
  // aNow, is on the disk when this returns true. False, with Problem saying
  // why, when it cannot be written: the tokens then live on.
  static bool End(const OrkDString& aLogin, time_t aNow);
  // Why the last call failed.
  static const OrkDString& Problem();
};

#endif
