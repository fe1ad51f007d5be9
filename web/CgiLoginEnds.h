// The logins their persons ended (the main menu's "Login"): every token of
// the login issued up to that second is refused from then on, so that Back
// and Resubmit on a shared computer show nobody's pages. Kept in
// "zemtra_login.ended" beside the databases (mode 0600): TheBucketCount
// buckets of TheBucketSize lines of 64 bytes, each the keyed digest of a
// login (HMAC-SHA256 under the login key, 128 bits of it), the second its
// tokens were ended and a keyed check. A line ended longer ago than a
// token lives ends no token any more and is free; a bucket without a free
// line gives up the one ended longest ago (only persons with a token of
// their own can fill one). A line is written in place in one write while
// the file is locked; a line that fails its check ends nothing.
#ifndef CGILOGINENDS_H
#define CGILOGINENDS_H

#include "OrkDString.h"

#include <ctime>

class CgiLoginEnds
{
public:
  CgiLoginEnds() = delete;

  static constexpr int TheBucketCount = 256;
  static constexpr int TheBucketSize = 16;

  // Ends every token of the login issued up to aNow; false when the file
  // cannot be used.
  static bool End(const OrkDString& aLogin, time_t aNow);
  // The second up to which the login's tokens were ended, 0 when none
  // were (or the file cannot be read).
  static long EndedAt(const OrkDString& aLogin);
};

#endif
