// The thin layer over the operating system: who the user is, where the
// program runs, switching the user id around the opening of the databases,
// environment references in configured paths, password hashes, finding a file
// along path templates, and the two small hash functions of the store.
#ifndef ORKUTIL_H
#define ORKUTIL_H

#include "OrkCompare.h"
#include "OrkDString.h"

#include <cstddef>
#include <cstdint>

// The user is the real user id the program was started by (also while its
// rights are raised), else getuid(). Both answer false when the user has no
// password entry.
bool OrkUtilUserName(OrkDString& out);
bool OrkUtilUserFullName(OrkDString& out);

bool OrkUtilCurrentDir(OrkDString& out);
bool OrkUtilHostName(OrkDString& out);
bool OrkUtilSystemName(OrkDString& out);
bool OrkUtilOsRelease(OrkDString& out);
bool OrkUtilMachine(OrkDString& out);
int OrkUtilProcessId();

// The rights of a set-user-id or set-group-id program: it starts with the
// effective user id of the program file's owner (the raised user, root or
// an installation's own account) or the effective group id of the file's
// group (an installation's group), and the real ids of the person who runs
// it. The first call of any of these takes the ids as they are then.
// - OrkUtilLowerRights, first thing at start: the program works as the real
//   user, and keeps the raised ids in reserve (as its saved ids).
// - OrkUtilRaiseRights brackets the opening of the databases: real and
//   effective ids become the raised ones. A set-group-id program makes what
//   it makes meanwhile for the group to share (OrkUtilDataFileMode, and a
//   umask that leaves the group its rights).
// - OrkUtilDropRights gives the raised ids up for good: every id is the
//   real user's. Before the display or any file a person names opens.
// A program that is neither has nothing to raise, lower or drop: Raise and
// Drop are false and change nothing, Lower is true.
bool OrkUtilIsSetUserId();
bool OrkUtilLowerRights();
bool OrkUtilRaiseRights();
bool OrkUtilDropRights();
// Set-group-id alone (as the first rights call found the program): the
// files of the data directory are shared by the installation's group,
// whoever made them.
bool OrkUtilSharesByGroup();
// The mode of a data file made now: 0660 while a set-group-id program's
// rights are raised, else 0600.
unsigned OrkUtilDataFileMode();
// Whether a data file of these owner, group and mode is this run's own:
// the effective user's and private to it (0600), or, shared by group, the
// effective group's and closed to others (0660).
bool OrkUtilIsOwnDataFile(unsigned aUser, unsigned aGroup, unsigned aMode);
// The home directory of the raised user's password entry (for a
// set-group-id program, of the account named as its group and whose group
// it is); false when there is none (or the program is neither).
bool OrkUtilRaisedUserHome(OrkDString& out);
// The login of that password entry (the installation's account).
bool OrkUtilRaisedUserName(OrkDString& out);
// Whether the raised user is root.
bool OrkUtilRaisedUserIsRoot();
// Whether aLogin (aUser) names the real user the program was started by.
bool OrkUtilIsRealUser(const char* aLogin);
bool OrkUtilIsRealUserId(unsigned aUser);

// Appends " (<path>: <why>)" to text when the file cannot be opened for
// reading with the rights the program has now: the system's reason, or what
// the path is instead of a regular file (never waiting on a FIFO), which a
// refused open does not say.
void OrkUtilAddOpenReason(const char* path, OrkDString& text);

// Removes leading and trailing blanks, then leading and trailing tabs.
void OrkUtilTrimBlanks(OrkDString& text);

// Replaces each "${NAME}" by the value of the environment variable NAME.
// An unset variable or a reference without "}" leaves the text as it was and
// answers false.
bool OrkUtilExpandEnv(OrkDString& text);

// Fills buffer from the operating system's random source.
bool OrkUtilRandomBytes(void* buffer, size_t length);

// The rules of a typed password, the one place that every hash and check
// takes them from: blanks and tabs never count (OrkUtilPasswordText), and
// what counts has OrkUtilMinPasswordLength characters or more
// (OrkUtilPasswordIsLongEnough).
constexpr int OrkUtilMinPasswordLength = 4;
OrkDString OrkUtilPasswordText(const OrkDString& typed);
bool OrkUtilPasswordIsLongEnough(const OrkDString& typed);

// A new password hash of OrkUtilPasswordText(text), which must not be too
// short; hashed with the C library's strongest method and a random salt.
// False and result unchanged otherwise.
bool OrkUtilCrypt(const OrkDString& text, OrkDString& result);
// Whether OrkUtilPasswordText(typed) matches a stored hash of any method
// the C library knows, the old two-character-salt form included.
// False, without hashing, for a stored hash whose method asks for more work
// than OrkUtilCryptCostIsBounded allows.
bool OrkUtilCryptCheck(const OrkDString& typed, const OrkDString& stored);
// Whether stored has the whole form of a hash: a method the C library
// knows, its setting, and a checksum of that method's length and alphabet.
// A clear password is none (unless it happens to have the 13-character form
// of the oldest method). A setting beyond OrkUtilCryptCostIsBounded is
// taken unhashed, and OrkUtilCryptCheck refuses it.
bool OrkUtilCryptIsHash(const OrkDString& stored);
// Whether checking a password against the stored hash costs no more than
// a bounded work: at most 500,000 rounds (sha-crypt, sha1-crypt, sun-md5,
// bsdi-crypt), a bcrypt cost of at most 12, a yescrypt or scrypt work of
// at most 2^18 (N times r times p, twice the usual yescrypt setting). A
// yescrypt hash with parameters beyond N and r is not bounded. Methods
// without a cost (DES, md5-crypt) are.
bool OrkUtilCryptCostIsBounded(const char* stored);

// Tries the ":"-separated path templates of pathList in order; "%X" in a
// template stands for the value of letter X. The letter/value pairs follow as
// (int letter, const char* value) and end with a 0 letter or a null value.
// result = the first path that exists.
bool OrkUtilFindFile(OrkDString& result, const char* pathList, ...);

// The hash functions of the store's name tables and object cache.
int OrkHashString(const char* text, int n, int salt);
int OrkHashNumber(int x, int n, int salt);
// The slot of a record address in an open-addressing table of aMask + 1
// slots (a power of two): addresses are block addresses, and multiplying
// spreads their regular steps over the whole table.
inline uint64_t OrkSpread(long aAddress)
{
  return static_cast<uint64_t>(aAddress) * 0x9E3779B97F4A7C15ULL;
}
inline size_t OrkSpreadAddress(long aAddress, size_t aMask)
{
  return static_cast<size_t>(OrkSpread(aAddress) >> 32) & aMask;
}

#endif
