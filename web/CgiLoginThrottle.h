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
// (mode 0600), one record of 1024 bytes for each address that failed: the
// address's keyed digest (HMAC-SHA256 under the login key), its failures
// and the time of the first, and the failures of each name it tried, up to
// TheNameEntries names, each under its own keyed digest. An address's
// digest chooses its bucket of TheBucketSize records; within it, its own
// record, else a free one (all its windows over). A live count is never
// given up for another: when a bucket holds no free record, a login from a
// new address of that bucket is refused unchecked (Full) until one is
// free, whatever its name, so that neither a flood of addresses nor of
// names can end a lockout early. The key keeps the buckets from being
// aimed at. A bucket is locked while it is read and written, so that
// parallel requests count every attempt; a record is written in place in
// one write. A record that fails its check (never written, torn, damaged)
// counts as free.
//
// An attempt is counted as failed before its password is checked, and
// cleared only by its success: guesses sent together are counted before
// any of them is answered.
//
// The lock file "zemtra_login.lock" gives TheWaitingLimit places to the
// attempts that are checked (a refused login is answered late), at most
// TheAddressPlaces of them to one address. An attempt that finds none free
// from an address without failures waits a moment for the place of its
// name (each of 64 groups of names, known or not, has one): a flood from
// addresses that have failed never keeps a person from logging in. An attempt left without a place is
// answered at once with 503, neither checked nor counted. A refused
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
    Full,             // no record is free for a new address: not checked, not counted
    Unusable          // the files cannot be used (Problem says why): nothing may be checked
  };

  static constexpr int TheAllowedFailures = 5;
  static constexpr int TheAddressFailures = 20;
  static constexpr long TheWindow = 15 * 60;
  static constexpr int TheNameEntries = TheAddressFailures;
  static constexpr int TheBucketCount = 1024;
  static constexpr int TheBucketSize = 16;
  static constexpr int TheWaitingLimit = 8;
  static constexpr int TheAddressPlaces = 6;

  // Counts one attempt of the login from the address as failed, unless the
  // name or the address is locked out, or no record is free for the
  // address; aRetryAfter is then the seconds until it may try again.
  static Verdict CountFailure(const OrkDString& aLogin, const OrkDString& aAddress, time_t aNow, long& aRetryAfter);
  // The login succeeded from the address: its failures there are
  // forgotten, and its attempt is taken back from the address's count.
  static bool Clear(const OrkDString& aLogin, const OrkDString& aAddress, time_t aNow);
  // One of the places of checked attempts, held until the process ends:
  // Allowed, NoPlace when all are taken or the address holds its share
  // (and, for an address without failures, the name's place stays taken),
  // or Unusable.
  static Verdict TakeWaitingPlace(const OrkDString& aLogin, const OrkDString& aAddress, time_t aNow);
  // Gives the places back once the password is found right: a login let in
  // has nothing to wait for, and must not keep others from being checked
  // while its request goes on.
  static void LeaveWaitingPlace();
  // The buckets of the record: TheBucketCount, or for a test the number
  // ZEMTRA_LOGIN_RECORD_BUCKETS names (1 to 65536), so that a test fills
  // it with a few addresses.
  static int BucketCount();
  // Why the last call found the files unusable.
  static const OrkDString& Problem();
};

#endif
