#include "CgiLoginToken.h"

#include "TykAppManager.h"

#include <fcntl.h>
#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <sys/random.h>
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

// Only a key file that nobody else can read or replace is used.
bool ReadKey(const char* aPath, Key& aKey)
{
  int fd = open(aPath, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            (info.st_mode & 077) == 0 && info.st_size == TheKeySize &&
            read(fd, aKey, TheKeySize) == TheKeySize;
  close(fd);
  if (!ok) {
    fprintf(stderr, "The login key %s is not a private file of %d bytes.\n", aPath, TheKeySize);
    errno = EACCES;
  }
  return ok;
}

// The new key is written completely under a name of its own and then linked
// to its place, so that a parallel request reads either no key or a whole
// one; of two requests making a key at once, the first link wins.
// The kernel's generator, which waits only until it has been seeded once.
bool RandomKey(Key& aKey)
{
  size_t filled = 0;
  while (filled < sizeof aKey) {
    ssize_t got = getrandom(aKey + filled, sizeof aKey - filled, 0);
    if (got < 0 && errno != EINTR)
      return false;
    filled += got > 0 ? static_cast<size_t>(got) : 0;
  }
  return true;
}

bool MakeKey(const char* aPath, Key& aKey)
{
  if (!RandomKey(aKey))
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
  TykAppManager::DataFileName("zemtra_web.key", path);
  if (ReadKey(path, aKey) || (errno == ENOENT && MakeKey(path, aKey)))
    return true;
  fprintf(stderr, "Cannot read or make the login key %s.\n", static_cast<const char*>(path));
  return false;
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
