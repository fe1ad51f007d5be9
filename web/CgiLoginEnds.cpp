#include "CgiLoginEnds.h"

#include "CgiLoginToken.h"
#include "CgiPersonRecord.h"
#include "OrkUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

// Named: the web library is built as one unit.
namespace LoginEnds {
OrkDString TheProblem;

const size_t TheStampDigits = 32;

bool Fail(const char* aWhat)
{
  TheProblem = aWhat;
  return false;
}

// The person's line: "<stamp> <ended> <check>", blank-padded, a line end
// last; the check binds it to its owner.
std::string Line(const std::string& aOwner, const std::string& aStamp, long aEndedAt)
{
  std::string text = aStamp + " " + std::to_string(aEndedAt), check;
  if (!CgiLoginToken::Digest("zemtra-login-stamp\n" + aOwner + "\n" + text, check))
    return "";
  text += " " + check.substr(0, 16);
  text.resize(size_t(CgiPersonRecord::TheStampSize) - 1, ' ');
  return text + "\n";
}

bool LockStamp(int aFd, off_t aAt, short aType)
{
  struct flock lock = {};
  lock.l_type = aType;
  lock.l_whence = SEEK_SET;
  lock.l_start = aAt;
  lock.l_len = CgiPersonRecord::TheStampSize;
  while (fcntl(aFd, aType == F_UNLCK ? F_OFD_SETLK : F_OFD_SETLKW, &lock) != 0)
    if (errno != EINTR)
      return false;
  return true;
}

// The line at aAt, when it is whole and its owner's.
bool Read(int aFd, off_t aAt, const std::string& aOwner, std::string& aStamp, long& aEndedAt)
{
  char bytes[CgiPersonRecord::TheStampSize];
  if (pread(aFd, bytes, sizeof bytes, aAt) != ssize_t(sizeof bytes))
    return false;
  std::string text(bytes, sizeof bytes);
  char stamp[TheStampDigits + 1];
  if (sscanf(text.c_str(), "%32[0-9a-f] %ld", stamp, &aEndedAt) != 2)
    return false;
  aStamp = stamp;
  return aStamp.size() == TheStampDigits && Line(aOwner, aStamp, aEndedAt) == text;
}

bool NewStamp(std::string& aStamp)
{
  unsigned char bytes[TheStampDigits / 2];
  if (!OrkUtilRandomBytes(bytes, sizeof bytes))
    return false;
  char hex[3];
  aStamp.clear();
  for (unsigned char byte : bytes) {
    snprintf(hex, sizeof hex, "%02x", byte);
    aStamp += hex;
  }
  return true;
}

// A new stamp, ended at aEndedAt, in one write; with aSync (a logout) on
// the disk before the answer says it is. A first stamp lost by a crash
// only ends its tokens.
bool Write(int aFd, off_t aAt, const std::string& aOwner, long aEndedAt, bool aSync, std::string& aStamp)
{
  if (!NewStamp(aStamp))
    return Fail("no random stamp could be made");
  std::string line = Line(aOwner, aStamp, aEndedAt);
  if (line.empty() || pwrite(aFd, line.data(), line.size(), aAt) != ssize_t(line.size()) ||
      (aSync && fdatasync(aFd) != 0))
    return Fail("the stamp of its tokens cannot be written");
  return true;
}

// The login's stamp line, its slot taken with aTake, locked while aBody runs.
template <typename Body> bool WithLine(const OrkDString& aLogin, bool aTake, Body aBody)
{
  std::string owner;
  int fd = CgiPersonRecord::File();
  off_t slot = CgiPersonRecord::Slot(aLogin, aTake);
  if (fd < 0 || slot < 0 || !CgiPersonRecord::Owner(aLogin, owner))
    return Fail(fd < 0 || aTake ? CgiPersonRecord::Problem() : "the person has no stamp");
  off_t at = slot + CgiPersonRecord::TheOwnerSize + CgiPersonRecord::TheFailuresSize;
  if (!LockStamp(fd, at, aTake ? F_WRLCK : F_RDLCK))
    return Fail("the record of logins cannot be locked");
  bool done = aBody(fd, at, owner);
  LockStamp(fd, at, F_UNLCK);
  return done;
}
} // namespace

bool CgiLoginEnds::Stamp(const OrkDString& aLogin, bool aMake, std::string& aStamp, long& aEndedAt)
{
  using namespace LoginEnds;
  return WithLine(aLogin, aMake, [&](int aFd, off_t aAt, const std::string& aOwner) {
    aEndedAt = 0;
    if (Read(aFd, aAt, aOwner, aStamp, aEndedAt))
      return true;
    aEndedAt = 0;
    return aMake ? Write(aFd, aAt, aOwner, 0, false, aStamp) : Fail("the person has no stamp");
  });
}

bool CgiLoginEnds::End(const OrkDString& aLogin, time_t aNow)
{
  using namespace LoginEnds;
  return WithLine(aLogin, true, [&](int aFd, off_t aAt, const std::string& aOwner) {
    std::string stamp;
    return Write(aFd, aAt, aOwner, long(aNow), true, stamp);
  });
}

const OrkDString& CgiLoginEnds::Problem()
{
  using namespace LoginEnds;
  return TheProblem;
}
