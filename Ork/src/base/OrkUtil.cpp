#include "OrkUtil.h"

#include "OrkRegularFile.h"
#include "OrkTypedText.h"

#include <crypt.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {
// The user ids the program was started with, taken by the first call of a
// rights function: the raised user is kept apart from the real user's.
struct StartRights {
  bool TheTakenFlag = false;
  uid_t TheRealUser = 0;
  uid_t TheRaisedUser = 0;
  gid_t TheRealGroup = 0;
  gid_t TheRaisedGroup = 0;
  bool RaisesUser() const { return TheRealUser != TheRaisedUser; }
  bool RaisesGroup() const { return TheRealGroup != TheRaisedGroup; }
};
StartRights TheStartRights;

const StartRights& TakeStartRights()
{
  if (!TheStartRights.TheTakenFlag) {
    TheStartRights.TheRealUser = getuid();
    TheStartRights.TheRaisedUser = geteuid();
    TheStartRights.TheRealGroup = getgid();
    TheStartRights.TheRaisedGroup = getegid();
    TheStartRights.TheTakenFlag = true;
  }
  return TheStartRights;
}

uid_t CurrentUser()
{
  return TheStartRights.TheTakenFlag ? TheStartRights.TheRealUser : getuid();
}

// Reads one field of the user's password entry, growing the buffer as needed.
bool ReadPasswordField(uid_t user, char* passwd::*field, OrkDString& out)
{
  std::vector<char> buffer(1024);
  struct passwd entry;
  struct passwd* found = nullptr;
  int error;
  while ((error = getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
    buffer.resize(buffer.size() * 2);
  if (error != 0 || !found || !(entry.*field))
    return false;
  out = entry.*field;
  OrkUtilTrimBlanks(out);
  return true;
}

// Every new stored object that records its creator asks: the password file
// is read once per user and field.
bool PasswordField(char* passwd::*field, OrkDString& out)
{
  struct Known
  {
    uid_t TheUser;
    char* passwd::*TheField;
    bool TheFound;
    OrkDString TheValue;
  };
  static thread_local std::vector<Known> known;
  uid_t user = CurrentUser();
  for (const Known& entry : known) {
    if (entry.TheUser == user && entry.TheField == field) {
      if (entry.TheFound)
        out = entry.TheValue;
      return entry.TheFound;
    }
  }
  Known entry{user, field, false, OrkDString()};
  entry.TheFound = ReadPasswordField(user, field, entry.TheValue);
  known.push_back(entry);
  if (entry.TheFound)
    out = entry.TheValue;
  return entry.TheFound;
}

using UtsField = decltype(&utsname::nodename);

bool SystemField(UtsField field, OrkDString& out)
{
  struct utsname names;
  if (uname(&names) != 0)
    return false;
  out = names.*field;
  return true;
}

// Hashes text with a crypt setting (or a stored hash, whose leading part is
// its setting). A null or "*"-prefixed answer is libcrypt's failure token.
bool Hash(const char* text, const char* setting, OrkDString& out)
{
  std::unique_ptr<crypt_data> work(new crypt_data());
  const char* hash = crypt_rn(text, setting, work.get(), sizeof(crypt_data));
  if (!hash || hash[0] == '*')
    return false;
  out = hash;
  return true;
}

bool NewSetting(OrkDString& out)
{
  char random[32];
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!OrkUtilRandomBytes(random, sizeof random))
    return false;
  if (!crypt_gensalt_rn(nullptr, 0, random, sizeof random, setting, sizeof setting))
    return false;
  out = setting;
  return true;
}

const long TheMostRounds = 500000;
const int TheMostBcryptCost = 12;
const int TheMostMemoryHardLog2 = 18;

// The value of one character of crypt's base-64 alphabet, or -1.
int Base64Value(char c)
{
  static const char alphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const char* at = c ? strchr(alphabet, c) : nullptr;
  return at ? static_cast<int>(at - alphabet) : -1;
}

// A decimal count of at most 9 digits, else -1.
long Count(const char* text)
{
  size_t digits = strspn(text, "0123456789");
  return digits == 0 || digits > 9 ? -1 : atol(text);
}

// log2 of x rounded up, for x > 0.
int CeilLog2(unsigned long x)
{
  int bits = 0;
  while ((1UL << bits) < x)
    bits++;
  return bits;
}

// "$y$" or "$gy$": the flavour "j", then log2(N) - 1 and r - 1 in one
// character each, then the salt.
bool YescryptBounded(const char* params)
{
  if (params[0] != 'j')
    return false;
  int n = Base64Value(params[1]);
  int r = n >= 0 ? Base64Value(params[2]) : -1;
  return n >= 0 && n < 47 && r >= 0 && r < 47 && params[3] == '$' &&
         n + 1 + CeilLog2(static_cast<unsigned long>(r) + 1) <= TheMostMemoryHardLog2;
}

// "$7$": log2(N) in one character, r and p in five each (least significant
// first).
bool ScryptBounded(const char* params)
{
  int n = Base64Value(params[0]);
  if (n < 0)
    return false;
  unsigned long factors[2] = {0, 0};
  for (int i = 0; i < 10; i++) {
    int digit = Base64Value(params[1 + i]);
    if (digit < 0)
      return false;
    factors[i / 5] |= static_cast<unsigned long>(digit) << (6 * (i % 5));
  }
  return factors[0] > 0 && factors[1] > 0 &&
         n + CeilLog2(factors[0]) + CeilLog2(factors[1]) <= TheMostMemoryHardLog2;
}

// "_" then the count in four characters, least significant first.
bool BsdiBounded(const char* params)
{
  long count = 0;
  for (int i = 0; i < 4; i++) {
    int digit = Base64Value(params[i]);
    if (digit < 0)
      return false;
    count |= static_cast<long>(digit) << (6 * i);
  }
  return count <= TheMostRounds;
}

bool RoundsBounded(const char* rounds)
{
  long count = Count(rounds);
  return count >= 0 && count <= TheMostRounds;
}

typedef std::vector<std::pair<char, const char*>> LetterValues;

// The value of "%letter"; when a letter occurs twice the last pair counts.
const char* LetterValue(const LetterValues& values, char letter)
{
  const char* value = nullptr;
  for (const auto& pair : values)
    if (pair.first == letter)
      value = pair.second;
  return value;
}

void ExpandTemplate(const char* start, const char* end, const LetterValues& values, OrkDString& out)
{
  out = "";
  for (const char* scan = start; scan < end; scan++) {
    const char* value = *scan == '%' && scan + 1 < end ? LetterValue(values, scan[1]) : nullptr;
    if (value) {
      out += value;
      scan++;
    } else {
      out += *scan;
    }
  }
}
} // namespace

bool OrkUtilUserName(OrkDString& out)
{
  return PasswordField(&passwd::pw_name, out);
}

bool OrkUtilUserFullName(OrkDString& out)
{
  return PasswordField(&passwd::pw_gecos, out);
}

bool OrkUtilCurrentDir(OrkDString& out)
{
  char* dir = getcwd(nullptr, 0);
  if (!dir)
    return false;
  out = dir;
  free(dir);
  return true;
}

bool OrkUtilHostName(OrkDString& out) { return SystemField(&utsname::nodename, out); }
bool OrkUtilSystemName(OrkDString& out) { return SystemField(&utsname::sysname, out); }
bool OrkUtilOsRelease(OrkDString& out) { return SystemField(&utsname::release, out); }
bool OrkUtilMachine(OrkDString& out) { return SystemField(&utsname::machine, out); }

int OrkUtilProcessId()
{
  return static_cast<int>(getpid());
}

bool OrkUtilIsSetUserId()
{
  const StartRights& rights = TakeStartRights();
  return rights.RaisesUser() || rights.RaisesGroup();
}

// Asks the ids taken, not the process's now: a process that never called a
// rights function (a test, a tool) is no set-group-id program.
bool OrkUtilSharesByGroup()
{
  const StartRights& rights = TheStartRights;
  return rights.TheTakenFlag && rights.RaisesGroup() && !rights.RaisesUser();
}

namespace {
// What the process makes while raised is the group's to share (mode 0660);
// the person's own umask counts again once the rights are lowered.
mode_t TheLoweredMask = 0;
bool TheMaskRaised = false;

void RaiseMask()
{
  if (!OrkUtilSharesByGroup() || TheMaskRaised)
    return;
  TheLoweredMask = umask(007);
  TheMaskRaised = true;
}

void LowerMask()
{
  if (TheMaskRaised)
    umask(TheLoweredMask);
  TheMaskRaised = false;
}

// Sets real, effective and saved ids of the raised kinds; a kind the
// program does not raise is left alone.
bool SetIds(const StartRights& aRights, uid_t aUser[3], gid_t aGroup[3])
{
  return (!aRights.RaisesGroup() || setresgid(aGroup[0], aGroup[1], aGroup[2]) == 0) &&
         (!aRights.RaisesUser() || setresuid(aUser[0], aUser[1], aUser[2]) == 0);
}
} // namespace

bool OrkUtilLowerRights()
{
  const StartRights& rights = TakeStartRights();
  uid_t users[3] = {rights.TheRealUser, rights.TheRealUser, rights.TheRaisedUser};
  gid_t groups[3] = {rights.TheRealGroup, rights.TheRealGroup, rights.TheRaisedGroup};
  LowerMask();
  return !OrkUtilIsSetUserId() || SetIds(rights, users, groups);
}

// The real ids become the raised ones as well, so that access() asks with
// the rights the files are opened with.
bool OrkUtilRaiseRights()
{
  const StartRights& rights = TakeStartRights();
  uid_t users[3] = {rights.TheRaisedUser, rights.TheRaisedUser, rights.TheRealUser};
  gid_t groups[3] = {rights.TheRaisedGroup, rights.TheRaisedGroup, rights.TheRealGroup};
  if (!OrkUtilIsSetUserId() || !SetIds(rights, users, groups))
    return false;
  RaiseMask();
  return true;
}

bool OrkUtilDropRights()
{
  const StartRights& rights = TakeStartRights();
  uid_t users[3] = {rights.TheRealUser, rights.TheRealUser, rights.TheRealUser};
  gid_t groups[3] = {rights.TheRealGroup, rights.TheRealGroup, rights.TheRealGroup};
  LowerMask();
  if (!OrkUtilIsSetUserId() || !SetIds(rights, users, groups))
    return false;
  uid_t r, e, s;
  gid_t rg, eg, sg;
  return getresuid(&r, &e, &s) == 0 && r == rights.TheRealUser && e == r && s == r &&
         getresgid(&rg, &eg, &sg) == 0 && rg == rights.TheRealGroup && eg == rg && sg == rg;
}

namespace {
// A field of the raised user's password entry. A set-group-id program's
// account is the one named as its group, whose own group that is (an
// installation's account and group).
bool RaisedUserField(char* passwd::*field, OrkDString& out)
{
  const StartRights& rights = TakeStartRights();
  if (rights.RaisesUser())
    return ReadPasswordField(rights.TheRaisedUser, field, out) && !out.IsEmpty();
  struct group* group = rights.RaisesGroup() ? getgrgid(rights.TheRaisedGroup) : nullptr;
  struct passwd* account = group != nullptr ? getpwnam(group->gr_name) : nullptr;
  if (account == nullptr || account->pw_gid != rights.TheRaisedGroup)
    return false;
  out = account->*field;
  return !out.IsEmpty();
}
} // namespace

bool OrkUtilRaisedUserHome(OrkDString& out)
{
  return RaisedUserField(&passwd::pw_dir, out);
}

bool OrkUtilRaisedUserName(OrkDString& out)
{
  return RaisedUserField(&passwd::pw_name, out);
}

bool OrkUtilRaisedUserIsRoot()
{
  return TakeStartRights().TheRaisedUser == 0 && !OrkUtilSharesByGroup();
}

bool OrkUtilIsOwnDataFile(unsigned aUser, unsigned aGroup, unsigned aMode)
{
  if (OrkUtilSharesByGroup())
    return aGroup == getegid() && (aMode & 007) == 0;
  return aUser == geteuid() && (aMode & 077) == 0;
}

unsigned OrkUtilDataFileMode()
{
  return TheMaskRaised ? 0660 : 0600;
}

bool OrkUtilIsRealUser(const char* aLogin)
{
  struct passwd* entry = getpwnam(aLogin);
  return entry != nullptr && OrkUtilIsRealUserId(entry->pw_uid);
}

bool OrkUtilIsRealUserId(unsigned aUser)
{
  return aUser == CurrentUser();
}

void OrkUtilAddOpenReason(const char* path, OrkDString& text)
{
  OrkDString why;
  int descriptor = OrkOpenRegularFile(path, O_RDONLY, why);
  if (descriptor >= 0) {
    close(descriptor);
    return;
  }
  OrkDString reason;
  reason.Format(" (%s: %s)", static_cast<const char*>(OrkPathShown(path)), static_cast<const char*>(why));
  text += reason;
}

void OrkUtilTrimBlanks(OrkDString& text)
{
  for (char c : {' ', '\t'}) {
    text.StripLeading(c);
    text.StripTrailing(c);
  }
}

bool OrkUtilExpandEnv(OrkDString& text)
{
  OrkDString result;
  const char* scan = text;
  for (const char* open = strstr(scan, "${"); open; open = strstr(scan, "${")) {
    const char* close = strchr(open + 2, '}');
    if (!close)
      return false;
    OrkDString name;
    name.AppendBytes(open + 2, static_cast<int>(close - open - 2));
    const char* value = getenv(name);
    if (!value)
      return false;
    result.AppendBytes(scan, static_cast<int>(open - scan));
    result += value;
    scan = close + 1;
  }
  result += scan;
  text = result;
  return true;
}

bool OrkUtilRandomBytes(void* buffer, size_t length)
{
  char* fill = static_cast<char*>(buffer);
  while (length > 0) {
    ssize_t got = getrandom(fill, length, 0);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return false;
    fill += got;
    length -= static_cast<size_t>(got);
  }
  return true;
}

OrkDString OrkUtilPasswordText(const OrkDString& typed)
{
  OrkDString text(typed);
  text.RemoveAll(' ');
  text.RemoveAll('\t');
  return text;
}

bool OrkUtilPasswordIsLongEnough(const OrkDString& typed)
{
  return OrkUtilPasswordText(typed).Length() >= OrkUtilMinPasswordLength;
}

bool OrkUtilCrypt(const OrkDString& text, OrkDString& result)
{
  OrkDString setting;
  if (!OrkUtilPasswordIsLongEnough(text) || !NewSetting(setting))
    return false;
  return Hash(OrkUtilPasswordText(text), setting, result);
}

bool OrkUtilCryptCostIsBounded(const char* stored)
{
  auto starts = [stored](const char* prefix) { return strncmp(stored, prefix, strlen(prefix)) == 0; };
  if (starts("$y$") || starts("$gy$"))
    return YescryptBounded(strchr(stored + 1, '$') + 1);
  if (starts("$7$"))
    return ScryptBounded(stored + 3);
  if (starts("_"))
    return BsdiBounded(stored + 1);
  if (starts("$2") && stored[2] && stored[3] == '$') {
    long cost = isdigit(static_cast<unsigned char>(stored[4])) && isdigit(static_cast<unsigned char>(stored[5]))
                  ? 10 * (stored[4] - '0') + stored[5] - '0'
                  : -1;
    return cost >= 0 && cost <= TheMostBcryptCost;
  }
  if (starts("$5$rounds=") || starts("$6$rounds="))
    return RoundsBounded(stored + 10);
  if (starts("$md5,rounds="))
    return RoundsBounded(stored + 12);
  if (starts("$sha1$"))
    return RoundsBounded(stored + 6);
  return true;
}

bool OrkUtilCryptCheck(const OrkDString& typed, const OrkDString& stored)
{
  OrkDString hash;
  return !stored.IsEmpty() && OrkUtilCryptCostIsBounded(stored) && Hash(OrkUtilPasswordText(typed), stored, hash) && hash == stored;
}

// crypt takes only the setting from what it is given: hashing any text with
// a whole hash as setting gives a hash of the same setting and length. A
// method's setting that asks for more work than is bounded is taken unhashed
// (its form would cost that work); a check refuses it, and says so.
bool OrkUtilCryptIsHash(const OrkDString& stored)
{
  if (!stored.IsEmpty() && !OrkUtilCryptCostIsBounded(stored))
    return true;
  OrkDString probe;
  if (stored.IsEmpty() || !Hash("probe", stored, probe) || probe.Length() != stored.Length())
    return false;
  const char* text = stored;
  const char* lastDollar = strrchr(text, '$');
  size_t setting = lastDollar ? static_cast<size_t>(lastDollar - text + 1) : 2;
  const char* alphabet = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return strncmp(probe, text, setting) == 0 && strspn(text + setting, alphabet) == strlen(text + setting);
}

bool OrkUtilFindFile(OrkDString& result, const char* pathList, ...)
{
  if (!pathList)
    return false;
  LetterValues values;
  va_list args;
  va_start(args, pathList);
  for (int letter = va_arg(args, int); letter != 0; letter = va_arg(args, int)) {
    const char* value = va_arg(args, const char*);
    if (!value)
      break;
    values.emplace_back(static_cast<char>(letter), value);
  }
  va_end(args);
  OrkDString path;
  for (const char* start = pathList;; ) {
    const char* end = strchr(start, ':');
    if (!end)
      end = start + strlen(start);
    ExpandTemplate(start, end, values, path);
    if (access(path, F_OK) == 0) {
      result = path;
      return true;
    }
    if (*end == '\0')
      return false;
    start = end + 1;
  }
}

int OrkHashString(const char* text, int n, int salt)
{
  long long sum = 0;
  for (long long i = 0; text[i]; i++)
    sum += ((salt + static_cast<unsigned char>(text[i])) % 7) * (i + 1);
  return static_cast<int>(sum < n ? sum : sum % n);
}

int OrkHashNumber(int x, int n, int salt)
{
  // Wide arithmetic: large ids must not overflow on the way.
  long long v = static_cast<long long>(x) + salt + x % 7;
  return static_cast<int>(v < n ? v : v % n);
}
