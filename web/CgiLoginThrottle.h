// Limits password guessing on the web, however the guesses arrive. Every
// login name (known or not: an unknown one is treated alike, so that the
// answers tell nothing about which exist) may fail TheAllowedFailures times
// within TheWindow seconds of its first failure; after that, no attempt is
// checked, the right password included, until the window has passed. A
// successful login clears the name's record.
//
// The records are kept in "zemtra_login.failures" beside the databases
// (mode 0600): TheRecordLimit lines of 64 bytes, each holding the failures
// and the time of the first one, and a checksum; a name's line is chosen by
// a digest of the name (names that share a line share its count). A line
// is locked while it is read and written, so that parallel requests count
// every attempt, and is written in place in one write. A line that fails
// its check (never written, torn, damaged) counts as no failures: that
// line's names start afresh, the others keep their counts.
//
// An attempt is counted as failed before its password is checked, and
// cleared only by its success: guesses sent together are counted before
// any of them is answered.
//
// The lock file "zemtra_login.lock" gives TheWaitingLimit places to the answers that wait
// (a refused login is answered late): a request that finds none free is
// answered at once with 503 instead of waiting in an unbounded queue.
#ifndef CGILOGINTHROTTLE_H
#define CGILOGINTHROTTLE_H

#include "OrkDString.h"

#include <ctime>

class CgiLoginThrottle
{
public:
  CgiLoginThrottle() = delete;

  enum Verdict {
    Allowed,   // counted; the password may be checked
    LockedOut, // too many failures: not checked, try again after aRetryAfter
    Unusable   // the files cannot be used (Problem says why): nothing may be checked
  };

  static const int TheAllowedFailures = 5;
  static const long TheWindow = 15 * 60;
  static const int TheRecordLimit = 4096;
  static const int TheWaitingLimit = 8;

  // Counts one attempt of the login as failed, unless the login is locked
  // out; aRetryAfter is then the seconds until it may try again.
  static Verdict Reserve(const OrkDString& aLogin, time_t aNow, long& aRetryAfter);
  // The login succeeded: its failures are forgotten.
  static bool Clear(const OrkDString& aLogin);
  // One of the places of answers that wait, held until the process ends:
  // Allowed, LockedOut when all are taken, or Unusable.
  static Verdict TakeWaitingPlace();
  // Why the last call found the files unusable.
  static const OrkDString& Problem();
};

#endif
