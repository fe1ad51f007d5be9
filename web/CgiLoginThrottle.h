// Limits password guessing on the web, however the guesses arrive.
// Failures are counted per login name and client address: a name may fail
// TheAllowedFailures times from one address within TheWindow seconds of its
// first failure there; after that no attempt of the name from that address
// is checked, the right password included, until the window has passed.
// The same name from another address is checked as before, so that nobody
// can keep a person out from elsewhere. An address whose failures, for any
// names, reach TheAddressFailures within the window is refused for every
// name until its window has passed: a sweep over names is slowed too. An
// unknown name is treated like a known one, so that the answers tell
// nothing about which exist. A successful login clears the record of its
// name and address, and takes back the attempt it counted for the address
// (no more: a login of one's own does not buy guesses for other names).
//
// The records are kept in "zemtra_login.failures" beside the databases
// (mode 0600): TheBucketCount buckets of TheBucketSize lines of 128 bytes,
// each holding the whole keyed digest (HMAC-SHA256 under the login key) of
// what it counts, the failures, the time of the first one, and a checksum.
// A digest chooses its bucket; within it, its own line, else a free or
// expired one, else the one whose first failure is oldest, which is given
// up: two names or addresses never share a count. The key keeps the
// buckets from being aimed at. A bucket is locked while it is read and
// written, so that parallel requests count every attempt; a line is written
// in place in one write. A line that fails its check (never written, torn,
// damaged) counts as free.
//
// An attempt is counted as failed before its password is checked, and
// cleared only by its success: guesses sent together are counted before
// any of them is answered.
//
// The lock file "zemtra_login.lock" gives TheWaitingLimit places to the
// attempts that are checked (a refused login is answered late), at most
// TheAddressPlaces of them to one address: an attempt that finds none free
// is answered at once with 503, neither checked nor counted. A refused
// attempt keeps its places until its process ends; a successful one gives
// them back at once.
#ifndef CGILOGINTHROTTLE_H
#define CGILOGINTHROTTLE_H

#include "OrkDString.h"

#include <ctime>

class CgiLoginThrottle
{
public:
  CgiLoginThrottle() = delete;

  enum Verdict {
    Allowed,          // counted; the password may be checked
    LockedOut,        // the name failed too often from this address: not checked
    AddressLockedOut, // the address failed too often, for any names: not checked
    NoPlace,          // no waiting place is free: not checked, not counted
    Unusable          // the files cannot be used (Problem says why): nothing may be checked
  };

  static constexpr int TheAllowedFailures = 5;
  static constexpr int TheAddressFailures = 20;
  static constexpr long TheWindow = 15 * 60;
  static constexpr int TheBucketCount = 256;
  static constexpr int TheBucketSize = 16;
  static constexpr int TheRecordLimit = TheBucketCount * TheBucketSize;
  static constexpr int TheWaitingLimit = 8;
  static constexpr int TheAddressPlaces = 6;

  // Counts one attempt of the login from the address as failed, unless the
  // name or the address is locked out; aRetryAfter is then the seconds
  // until it may try again.
  static Verdict CountFailure(const OrkDString& aLogin, const OrkDString& aAddress, time_t aNow, long& aRetryAfter);
  // The login succeeded from the address: its failures there are
  // forgotten, and its attempt is taken back from the address's count.
  static bool Clear(const OrkDString& aLogin, const OrkDString& aAddress, time_t aNow);
  // One of the places of checked attempts, held until the process ends:
  // Allowed, NoPlace when all are taken or the address holds its share,
  // or Unusable.
  static Verdict TakeWaitingPlace(const OrkDString& aAddress);
  // Gives the places back once the password is found right: a login let in
  // has nothing to wait for, and must not keep others from being checked
  // while its request goes on.
  static void LeaveWaitingPlace();
  // Why the last call found the files unusable.
  static const OrkDString& Problem();
};

#endif
