#include "CgiLoginThrottle.h"

#include "TykUtil.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
OrkDString TheProblem;

const char* const TheRecordFile = "zemtra_login.failures";
const char* const TheLockFile = "zemtra_login.lock";
const int TheRecordSize = 64;

struct Record
{
  int TheFailures;
  long TheFirst;
};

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

void Digest(const std::string& aText, uint8_t (&aOut)[SHA256_DIGEST_SIZE])
{
  struct sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, aText.size(), reinterpret_cast<const uint8_t*>(aText.data()));
  sha256_digest(&context, SHA256_DIGEST_SIZE, aOut);
}

std::string Check(const std::string& aText)
{
  uint8_t digest[SHA256_DIGEST_SIZE];
  Digest(aText, digest);
  return Hex(digest, 4);
}

int SlotOf(const OrkDString& aLogin)
{
  uint8_t digest[SHA256_DIGEST_SIZE];
  Digest("zemtra-login-name\n" + std::string(aLogin), digest);
  return ((digest[0] << 8) | digest[1]) % CgiLoginThrottle::TheRecordLimit;
}

// "<failures> <first> <check>", blank-padded, with a line end last.
std::string Text(const Record& aRecord)
{
  std::string text = std::to_string(aRecord.TheFailures) + " " + std::to_string(aRecord.TheFirst);
  text += " " + Check(text);
  text.resize(TheRecordSize - 1, ' ');
  return text + "\n";
}

// A record as Text writes it; anything else (never written, torn,
// damaged) is a fresh one.
Record Parse(const char* aBytes, ssize_t aLength)
{
  Record record{0, 0};
  std::string text(aBytes, aLength > 0 ? size_t(aLength) : 0);
  if (text.size() != size_t(TheRecordSize) ||
      sscanf(text.c_str(), "%d %ld", &record.TheFailures, &record.TheFirst) != 2 || Text(record) != text)
    return Record{0, 0};
  return record;
}

std::string DataFile(const char* aName)
{
  OrkDString path;
  TykDataFileName(aName, path);
  return static_cast<const char*>(path);
}

bool Refuse(const std::string& aPath, const char* aWhat)
{
  TheProblem.Format("The login record %s %s.", aPath.c_str(), aWhat);
  return false;
}

// A private regular file of ours, opened once (made when missing); -1 when
// it cannot be used, and TheProblem says why.
int OpenPrivate(const char* aName)
{
  std::string path = DataFile(aName);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::string reason = std::string("cannot be opened (") + strerror(errno) + ")";
    Refuse(path, errno == EISDIR ? "is not a regular file" : reason.c_str());
    return -1;
  }
  struct stat info;
  const char* wrong = nullptr;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    wrong = "is not a regular file";
  else if (info.st_uid != geteuid() || (info.st_mode & 077) != 0)
    wrong = "is not a private file of this user (mode 0600)";
  if (!wrong)
    return fd;
  Refuse(path, wrong);
  close(fd);
  return -1;
}

int RecordFile()
{
  static int fd = OpenPrivate(TheRecordFile);
  return fd;
}

int LockFile()
{
  static int fd = OpenPrivate(TheLockFile);
  return fd;
}

// Open-file-description locks of bytes: the kernel lets go of them when the
// process ends, however it ends.
bool LockBytes(int aFd, short aType, off_t aStart, off_t aLength, bool aWait)
{
  struct flock lock = {};
  lock.l_type = aType;
  lock.l_whence = SEEK_SET;
  lock.l_start = aStart;
  lock.l_len = aLength;
  while (fcntl(aFd, aWait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0)
    if (errno != EINTR)
      return false;
  return true;
}

// One record, locked while it is read and written: requests for other
// names do not wait for each other.
class LockedRecord
{
public:
  explicit LockedRecord(const OrkDString& aLogin)
      : TheFd(RecordFile()), TheAt(off_t(SlotOf(aLogin)) * TheRecordSize),
        TheLocked(TheFd >= 0 && LockBytes(TheFd, F_WRLCK, TheAt, TheRecordSize, true))
  {
    if (TheFd >= 0 && !TheLocked)
      Refuse(DataFile(TheRecordFile), "cannot be locked");
  }
  ~LockedRecord()
  {
    if (TheLocked)
      LockBytes(TheFd, F_UNLCK, TheAt, TheRecordSize, false);
  }
  LockedRecord(const LockedRecord&) = delete;
  LockedRecord& operator=(const LockedRecord&) = delete;

  bool Read(Record& aOut)
  {
    char bytes[TheRecordSize];
    ssize_t got = TheLocked ? pread(TheFd, bytes, sizeof bytes, TheAt) : -1;
    if (got < 0)
      return TheLocked ? Refuse(DataFile(TheRecordFile), "cannot be read") : false;
    aOut = Parse(bytes, got);
    return true;
  }

  bool Write(const Record& aRecord)
  {
    std::string text = Text(aRecord);
    return pwrite(TheFd, text.data(), text.size(), TheAt) == ssize_t(text.size()) ||
           Refuse(DataFile(TheRecordFile), "cannot be written");
  }

private:
  int TheFd;
  off_t TheAt;
  bool TheLocked;
};
} // namespace

const OrkDString& CgiLoginThrottle::Problem()
{
  return TheProblem;
}

CgiLoginThrottle::Verdict CgiLoginThrottle::Reserve(const OrkDString& aLogin, time_t aNow, long& aRetryAfter)
{
  LockedRecord locked(aLogin);
  Record record;
  if (!locked.Read(record))
    return Unusable;
  long now = long(aNow);
  // A record of the future (the clock was set back) starts afresh too.
  if (record.TheFirst > now || now - record.TheFirst >= TheWindow)
    record = Record{0, now};
  if (record.TheFailures >= TheAllowedFailures) {
    aRetryAfter = record.TheFirst + TheWindow - now;
    return LockedOut;
  }
  record.TheFailures++;
  return locked.Write(record) ? Allowed : Unusable;
}

bool CgiLoginThrottle::Clear(const OrkDString& aLogin)
{
  LockedRecord locked(aLogin);
  Record record;
  return locked.Read(record) && (record.TheFailures == 0 || locked.Write(Record{0, 0}));
}

CgiLoginThrottle::Verdict CgiLoginThrottle::TakeWaitingPlace()
{
  int fd = LockFile();
  if (fd < 0)
    return Unusable;
  for (int place = 0; place < TheWaitingLimit; place++)
    if (LockBytes(fd, F_WRLCK, place, 1, false))
      return Allowed;
  return LockedOut;
}
