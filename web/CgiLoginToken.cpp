#include "CgiLoginToken.h"

#include "OrkUtil.h"
#include "TykUtil.h"

#include <fcntl.h>
#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const int TheKeySize = 32;

typedef unsigned char Key[TheKeySize];

OrkDString TheKeyProblem;

bool KeyProblem(const char* aPath, const char* aWhat)
{
  TheKeyProblem.Format("The login key %s %s.", aPath, aWhat);
  return false;
}

// Only a key file that nobody else can read or replace is used.
bool ReadKey(const char* aPath, Key& aKey)
{
  int fd = open(aPath, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    std::string reason = std::string("cannot be opened (") + strerror(error) + ")";
    KeyProblem(aPath, reason.c_str());
    errno = error;
    return false;
  }
  struct stat info;
  bool ok = false;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    KeyProblem(aPath, "is not a regular file");
  else if (info.st_uid != geteuid() || (info.st_mode & 077) != 0)
    KeyProblem(aPath, "is not a private file of this user (mode 0600)");
  else if (info.st_size != TheKeySize || read(fd, aKey, TheKeySize) != TheKeySize)
    KeyProblem(aPath, "does not hold 32 bytes");
  else
    ok = true;
  close(fd);
  // Whatever is wrong with it, the file is not made again over it.
  if (!ok)
    errno = EACCES;
  return ok;
}

// The new key is written completely under a name of its own and then linked
// to its place, so that a parallel request reads either no key or a whole
// one; of two requests making a key at once, the first link wins.
bool MakeKey(const char* aPath, Key& aKey)
{
  if (!OrkUtilRandomBytes(aKey, sizeof aKey))
    return false;
  std::string temporary = std::string(aPath) + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0)
    return false;
  bool written = fchmod(fd, 0600) == 0 && write(fd, aKey, TheKeySize) == TheKeySize && fsync(fd) == 0;
  close(fd);
  bool linked = written && link(temporary.c_str(), aPath) == 0;
  int linkError = errno;
  unlink(temporary.c_str());
  if (!linked && written && linkError == EEXIST)
    return ReadKey(aPath, aKey);
  return linked;
}

bool InstallationKey(Key& aKey)
{
  OrkDString path;
  TykDataFileName("zemtra_web.key", path);
  TheKeyProblem = "";
  if (ReadKey(path, aKey))
    return true;
  if (errno != ENOENT)
    return false;
  return MakeKey(path, aKey) || KeyProblem(path, "cannot be made");
}

// Nettle's HMAC-SHA256 rather than OpenSSL's: the same bytes, without the
// milliseconds that loading OpenSSL's algorithm provider costs every request.
bool Signature(const OrkDString& aLogin, const OrkDString& aPasswdHash, long aExpiry, std::string& aHex)
{
  Key key;
  if (!InstallationKey(key))
    return false;
  std::string message =
    "zemtra-login\n" + std::string(aLogin) + "\n" + std::to_string(aExpiry) + "\n" + std::string(aPasswdHash);
  struct hmac_sha256_ctx context;
  hmac_sha256_set_key(&context, TheKeySize, key);
  hmac_sha256_update(&context, message.size(), reinterpret_cast<const uint8_t*>(message.data()));
  uint8_t mac[SHA256_DIGEST_SIZE];
  hmac_sha256_digest(&context, SHA256_DIGEST_SIZE, mac);
  explicit_bzero(key, TheKeySize);
  explicit_bzero(&context, sizeof context);
  static const char digits[] = "0123456789abcdef";
  aHex.clear();
  for (uint8_t byte : mac) {
    aHex += digits[byte >> 4];
    aHex += digits[byte & 15];
  }
  return true;
}
} // namespace

bool CgiLoginToken::KeyIsUsable(OrkDString& aProblem)
{
  Key key;
  bool usable = InstallationKey(key);
  explicit_bzero(key, TheKeySize);
  aProblem = TheKeyProblem;
  return usable;
}

bool CgiLoginToken::Issue(const OrkDString& aLogin, const OrkDString& aPasswdHash, time_t aNow, OrkDString& aToken)
{
  long expiry = long(aNow) + TheLifetime;
  std::string hex;
  if (!Signature(aLogin, aPasswdHash, expiry, hex))
    return false;
  aToken.Format("%ld:%s", expiry, hex.c_str());
  return true;
}

bool CgiLoginToken::Verify(const OrkDString& aLogin, const OrkDString& aPasswdHash, const OrkDString& aToken,
                           time_t aNow)
{
  std::string token(aToken);
  size_t colon = token.find(':');
  if (colon == std::string::npos || colon == 0 || colon > 18)
    return false;
  std::string expiryText = token.substr(0, colon);
  if (expiryText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  long expiry = atol(expiryText.c_str());
  std::string hex;
  if (expiry <= long(aNow) || expiry > long(aNow) + TheLifetime || !Signature(aLogin, aPasswdHash, expiry, hex))
    return false;
  std::string given = token.substr(colon + 1);
  return given.size() == hex.size() && memeql_sec(given.data(), hex.data(), hex.size());
}
