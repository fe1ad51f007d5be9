#include "OrkUtil.h"

#include <crypt.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {
// The real user while the program runs as root; 0 when none is remembered.
uid_t TheRememberedUser = 0;

uid_t CurrentUser()
{
  return TheRememberedUser != 0 ? TheRememberedUser : getuid();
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

OrkDString WithoutBlanks(const OrkDString& text)
{
  OrkDString copy(text);
  copy.RemoveAll(' ');
  copy.RemoveAll('\t');
  return copy;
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

bool OrkUtilBecomeRoot()
{
  TheRememberedUser = getuid();
  return setuid(0) == 0;
}

bool OrkUtilResetUser()
{
  return TheRememberedUser != 0 && setuid(TheRememberedUser) == 0;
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

bool OrkUtilCrypt(const OrkDString& text, OrkDString& result)
{
  OrkDString password = WithoutBlanks(text);
  OrkDString setting;
  if (password.Length() <= 3 || !NewSetting(setting))
    return false;
  return Hash(password, setting, result);
}

bool OrkUtilCryptCheck(const OrkDString& typed, const OrkDString& stored)
{
  OrkDString hash;
  return !stored.IsEmpty() && Hash(WithoutBlanks(typed), stored, hash) && hash == stored;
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
