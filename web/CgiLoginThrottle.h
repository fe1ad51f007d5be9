// Limits password guessing on the web, however the guesses arrive.
// Failures are counted per login name and client address: a name may fail
// TheAllowedFailures times from one address within TheWindow seconds of its
// first failure there; after that no attempt of the name from that address
// is checked, the right password included, until the window has passed.
// The same name from another address is checked as before, until the name
// has failed from TheNameEntries addresses (see below). An address whose
// failures, for any names, reach TheAddressFailures within the window is
// refused for every name until its window has passed: a sweep over names
// is slowed too. An unknown name is treated like a known one, so that the
// answers tell nothing about which exist. A successful login clears the
// record of its name and address, and takes back the attempt it counted
// for the address (no more: a login of one's own does not buy guesses for
// other names). It also makes the address one of the person's TheUsualAddresses usual
// ones for TheUsualTime (in place of the one used longest ago): only the
// right password makes an address usual.
//
// The counts are kept twice, so that no number of addresses can evict
// or fill the counts of a person. Each name's failures per address: a
// person of the time database has a record of its own, in its slot of
// "zemtra_login.persons" (CgiPersonRecord), found by its login alone, so
// that no person added or removed moves it (a set no outsider can grow);
// a name that is no person's shares one of TheUnknownRecords records of
// "zemtra_login.names" (mode 0600), chosen by its keyed digest, so that it
// is answered as a person's name is. A name's record holds TheNameEntries addresses: a name
// that has failed from that many addresses within their windows is
// refused from any other until one ends, a lockout aimed at the name.
// The person's usual addresses, kept in its record too, neither count
// towards that lockout nor are refused by it, so that nobody can keep a
// person out from where it logs in; their own limits (TheAllowedFailures,
// TheAddressFailures) hold there as anywhere. A shared record has no usual
// addresses: an unknown name is answered as a person's from an address
// that is not usual for it.
// "zemtra_login.failures" keeps each address's failures and its names'
// (TheNameEntries names at most): an address's keyed digest chooses its
// bucket of TheBucketSize records; within it, its own record, else a free
// one (all its windows over). A live count is never given up for
// another: an address that finds no record (its bucket is full) is
// counted by name alone, checked like the others. An IPv6 address is
// counted by its /64. All digests are HMAC-SHA256 under the login key,
// which keeps the records from being aimed at. A record is locked while
// it is read and written (a name's before an address's), so that parallel
// requests count every attempt; a record is written in place in one
// write. A record that fails its check (never written, torn, damaged)
// counts as free.
//
// An attempt is counted as failed before its password is checked, and
// cleared only by its success: guesses sent together are counted before
// any of them is answered.
//
// The lock file "zemtra_login.lock" gives TheWaitingLimit places to the
// attempts that are checked (a refused login is answered late), at most
// TheAddressPlaces of them to one address. An attempt that finds none free
// from an address without failures (one without a record: without
// failures of the name) waits a moment for the place of its name (each of
// 64 groups of names, known or not, has one): a flood from addresses that
// have failed never keeps a person from logging in. Of the attempts of an
// address that found it without failures, only the first counted keeps a
// name's place: one counted after another is left without a place. An
// attempt left without a place is answered at once with 503, neither
// checked nor counted. A refused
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
    NameLockedOut,    // the name failed from as many addresses as its record holds: not checked from another
                      // that is not one of its person's usual addresses
    AddressLockedOut, // the address failed too often, for any names: not checked
    NoPlace,          // no waiting place is free: not checked, not counted
    Unusable          // the files cannot be used (Problem says why): nothing may be checked
  };

  static constexpr int TheAllowedFailures = 5;
  static constexpr int TheAddressFailures = 20;
  static constexpr long TheWindow = 15 * 60;
  static constexpr int TheNameEntries = TheAddressFailures;
  static constexpr int TheUsualAddresses = 4;
  static constexpr long TheUsualTime = 30L * 24 * 60 * 60;
  static constexpr int TheBucketCount = 1024;
  static constexpr int TheBucketSize = 16;
  static constexpr int TheUnknownRecords = 16384;
  static constexpr int TheWaitingLimit = 8;
  static constexpr int TheAddressPlaces = 6;

  // Each call names the login and whether it is a person's of the time
  // database.
  //
  // Counts one attempt of the login from the address as failed, unless the
  // name or the address is locked out; aRetryAfter is then the seconds
  // until it may try again. An attempt that TakeWaitingPlace let in by its
  // name's place is NoPlace instead, its places given back, when its
  // address has failed since (another of its attempts was counted first).
  static Verdict CountFailure(const OrkDString& aLogin, bool aPerson, const OrkDString& aAddress, time_t aNow,
                              long& aRetryAfter);
  // The login succeeded from the address: its failures there are
  // forgotten, its attempt is taken back from the counts, and for a person
  // the address is a usual one from now on.
  static bool Clear(const OrkDString& aLogin, bool aPerson, const OrkDString& aAddress, time_t aNow);
  // One of the places of checked attempts, held until the process ends:
  // Allowed, NoPlace when all are taken or the address holds its share
  // (and, for an address without failures, the name's place stays taken),
  // or Unusable.
  static Verdict TakeWaitingPlace(const OrkDString& aLogin, bool aPerson, const OrkDString& aAddress, time_t aNow);
  // Gives the places back once the password is found right: a login let in
  // has nothing to wait for, and must not keep others from being checked
  // while its request goes on.
  static void LeaveWaitingPlace();
  // The buckets of the addresses' record: TheBucketCount, or for a test the number
  // ZEMTRA_LOGIN_RECORD_BUCKETS names (1 to 65536), so that a test fills
  // it with a few addresses.
  static int BucketCount();
  // Why the last call found the files unusable.
  static const OrkDString& Problem();
};

#endif
