#include "CgiLoginToken.h"

#include "CgiDataFile.h"
#include "OrkFiles.h"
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

// The key of the data directory it was read from, read once: a request
// reads it before it takes the time database, and never while it holds it.
struct LoadedKey
{
  std::string ThePath;
  bool TheUsableFlag = false;
  Key TheBytes;
  OrkDString TheProblem;
} TheKey;

bool KeyProblem(const char* aPath, const char* aWhat)
{
  TheKey.TheProblem.Format("The login key %s %s.", aPath, aWhat);
  return false;
}

// Only a key file that nobody else can read or replace is used.
bool ReadKey(const char* aPath, Key& aKey)
{
  OrkDString problem;
  int fd = CgiOpenDataFile(aPath, O_RDONLY, problem);
  if (fd < 0) {
    int error = errno;
    KeyProblem(aPath, problem);
    errno = error;
    return false;
  }
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && info.st_size == TheKeySize && read(fd, aKey, TheKeySize) == TheKeySize;
  close(fd);
  if (ok)
    return true;
  // Whatever is wrong with it, the file is not made again over it.
  errno = EACCES;
  return KeyProblem(aPath, "does not hold 32 bytes");
}

// The new key is written completely under a name of its own and then linked
// to its place (OrkWriteWhole), so that a parallel request reads either no
// key or a whole one; of two requests making a key at once, the first link
// wins.
bool MakeKey(const char* aPath, Key& aKey)
{
  if (!OrkUtilRandomBytes(aKey, sizeof aKey))
    return false;
  OrkDString why;
  int error = OrkWriteWhole(aPath, OrkUtilDataFileMode(), OrkWholeFilePlace::NewOnly, OrkWholeFileRule::OwnFile,
                            [&aKey](const char*, int aDescriptor) { return OrkWriteAll(aDescriptor, aKey, TheKeySize); },
                            why);
  if (error == EEXIST)
    return ReadKey(aPath, aKey);
  return error == 0;
}

bool InstallationKey(Key& aKey)
{
  OrkDString path;
  TykDataFileName("zemtra_web.key", path);
  if (TheKey.ThePath != static_cast<const char*>(path)) {
    TheKey.ThePath = static_cast<const char*>(path);
    TheKey.TheProblem = "";
    TheKey.TheUsableFlag = ReadKey(path, TheKey.TheBytes) ||
                           (errno == ENOENT && (MakeKey(path, TheKey.TheBytes) || KeyProblem(path, "cannot be made")));
  }
  if (TheKey.TheUsableFlag)
    memcpy(aKey, TheKey.TheBytes, TheKeySize);
  return TheKey.TheUsableFlag;
}

std::string Hex(const uint8_t* aBytes, size_t aLength)
{
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < aLength; i++) {
    out += digits[aBytes[i] >> 4];
    out += digits[aBytes[i] & 15];
  }
  return out;
}

bool Signature(const OrkDString& aLogin, const OrkDString& aPasswdHash, const std::string& aStamp, long aExpiry,
               std::string& aHex)
{
  return CgiLoginToken::Digest("zemtra-login-stamped\n" + std::string(aLogin) + "\n" + std::to_string(aExpiry) + "\n" +
                                 std::string(aPasswdHash) + "\n" + aStamp,
                               aHex);
}

// A token's form: "<expiry>:<64 hex digits>", in lower case when aExact.
bool IsTokenText(const std::string& aText, bool aExact)
{
  size_t colon = aText.find_first_not_of("0123456789");
  return colon != std::string::npos && colon > 0 && colon <= 18 && aText[colon] == ':' &&
         aText.size() == colon + 1 + 2 * SHA256_DIGEST_SIZE &&
         aText.find_first_not_of(aExact ? "0123456789abcdef" : "0123456789abcdefABCDEF", colon + 1) ==
           std::string::npos;
}
} // namespace

bool CgiLoginToken::KeyIsUsable(OrkDString& aProblem)
{
  Key key;
  bool usable = InstallationKey(key);
  explicit_bzero(key, TheKeySize);
  aProblem = TheKey.TheProblem;
  return usable;
}

// Nettle's HMAC-SHA256 rather than OpenSSL's: the same bytes, without the
// milliseconds that loading OpenSSL's algorithm provider costs every request.
bool CgiLoginToken::Digest(const std::string& aMessage, std::string& aHex)
{
  Key key;
  if (!InstallationKey(key))
    return false;
  struct hmac_sha256_ctx context;
  hmac_sha256_set_key(&context, TheKeySize, key);
  hmac_sha256_update(&context, aMessage.size(), reinterpret_cast<const uint8_t*>(aMessage.data()));
  uint8_t mac[SHA256_DIGEST_SIZE];
  hmac_sha256_digest(&context, SHA256_DIGEST_SIZE, mac);
  explicit_bzero(key, TheKeySize);
  explicit_bzero(&context, sizeof context);
  aHex = Hex(mac, sizeof mac);
  return true;
}

bool CgiLoginToken::Issue(const OrkDString& aLogin, const OrkDString& aPasswdHash, const std::string& aStamp,
                          time_t aNow, OrkDString& aToken)
{
  long expiry = long(aNow) + TheLifetime;
  std::string hex;
  if (!Signature(aLogin, aPasswdHash, aStamp, expiry, hex))
    return false;
  aToken.Format("%ld:%s", expiry, hex.c_str());
  return true;
}

bool CgiLoginToken::HasTokenForm(const OrkDString& aText)
{
  return IsTokenText(std::string(OrkUtilPasswordText(aText)), false);
}

bool CgiLoginToken::StampForm(time_t aNow, OrkDString& aStamp)
{
  std::string hex;
  if (!Digest("zemtra-login-form\n" + std::to_string(long(aNow)), hex))
    return false;
  aStamp.Format("%ld:%s", long(aNow), hex.c_str());
  return true;
}

long CgiLoginToken::FormMadeAt(const OrkDString& aStamp)
{
  std::string hex;
  if (!IsTokenText(std::string(aStamp), true) || !Digest("zemtra-login-form\n" + std::to_string(atol(aStamp)), hex))
    return 0;
  std::string given = std::string(aStamp).substr(std::string(aStamp).find(':') + 1);
  return given.size() == hex.size() && memeql_sec(given.data(), hex.data(), hex.size()) ? atol(aStamp) : 0;
}

bool CgiLoginToken::Verify(const OrkDString& aLogin, const OrkDString& aPasswdHash, const std::string& aStamp,
                           const OrkDString& aToken, time_t aNow)
{
  if (!IsTokenText(std::string(aToken), true))
    return false;
  std::string token(aToken);
  size_t colon = token.find(':');
  long expiry = atol(token.substr(0, colon).c_str());
  std::string hex;
  if (expiry <= long(aNow) || expiry > long(aNow) + TheLifetime ||
      !Signature(aLogin, aPasswdHash, aStamp, expiry, hex))
    return false;
  std::string given = token.substr(colon + 1);
  return given.size() == hex.size() && memeql_sec(given.data(), hex.data(), hex.size());
}
