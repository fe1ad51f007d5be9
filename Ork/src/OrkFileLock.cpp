#include "OrkFileLock.h"

#include "OrkByteOrder.h"
#include "OrkMonitor.h"
#include "OrkUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
typedef std::pair<dev_t, ino_t> FileId;

// The lock files this process holds. A process does not see its own fcntl
// locks, and closing any descriptor of a locked file drops the lock, so a
// second database on the same file must be refused here, without touching
// the file.
std::vector<FileId>& HeldFiles()
{
  // Never destroyed: databases held in static objects close after every
  // function's statics are gone.
  static std::vector<FileId>* files = new std::vector<FileId>;
  return *files;
}

bool IdOfPath(const char* aPath, FileId& aId)
{
  struct stat info;
  if (stat(aPath, &info) != 0)
    return false;
  aId = FileId(info.st_dev, info.st_ino);
  return true;
}

bool IdOfDescriptor(int aDescriptor, FileId& aId)
{
  struct stat info;
  if (fstat(aDescriptor, &info) != 0)
    return false;
  aId = FileId(info.st_dev, info.st_ino);
  return true;
}

struct flock WholeFile(short aType)
{
  struct flock lock;
  memset(&lock, 0, sizeof lock);
  lock.l_type = aType;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return lock;
}

void CopyCut(char* aTarget, int aRoom, const char* aSource)
{
  memset(aTarget, 0, aRoom);
  memcpy(aTarget, aSource, strnlen(aSource, aRoom - 1));
}

// Two processes that start together race for the file: enough tries for the
// path to settle, never an endless loop.
const int TheCreateTries = 20;
} // namespace

OrkFileLock::OrkFileLock()
  : TheHeldByOtherFlag(false), TheHeldBySelfFlag(false), TheDescriptor(-1), TheOwnerPid(-1)
{
  ClearRecord();
}

OrkFileLock::OrkFileLock(const char* aPath) : OrkFileLock()
{
  ThePath = aPath;
}

OrkFileLock::~OrkFileLock()
{
  Unlock();
}

void OrkFileLock::SetPath(const char* aPath)
{
  ThePath = aPath;
  TheHeldByOtherFlag = false;
  TheHeldBySelfFlag = false;
}

void OrkFileLock::ClearRecord()
{
  memset(TheUser, 0, sizeof TheUser);
  memset(TheHost, 0, sizeof TheHost);
  TheProcessId = -1;
}

void OrkFileLock::FillRecord()
{
  OrkDString user;
  OrkDString host;
  OrkUtilUserName(user);
  OrkUtilHostName(host);
  CopyCut(TheUser, UserSize, user);
  CopyCut(TheHost, HostSize, host);
  TheProcessId = OrkUtilProcessId();
}

void OrkFileLock::EncodeRecord(unsigned char* aBytes) const
{
  memset(aBytes, 0, RecordSize);
  memcpy(aBytes, TheUser, UserSize);
  memcpy(aBytes + UserSize, TheHost, HostSize);
  OrkPutInt32(aBytes + UserSize + HostSize, TheProcessId);
}

bool OrkFileLock::ReadRecord(int aDescriptor)
{
  unsigned char bytes[RecordSize];
  if (pread(aDescriptor, bytes, RecordSize, 0) != RecordSize)
    return false;
  CopyCut(TheUser, UserSize, reinterpret_cast<const char*>(bytes));
  TheUser[UserSize - 1] = '\0';
  memcpy(TheHost, bytes + UserSize, HostSize);
  TheHost[HostSize - 1] = '\0';
  TheProcessId = OrkGetInt32(bytes + UserSize + HostSize);
  return true;
}

// The holder writes its record just after taking the lock: when it is not
// there yet, the lock itself still tells the holder's process id.
void OrkFileLock::ReadHolder(int aDescriptor)
{
  ClearRecord();
  if (ReadRecord(aDescriptor) && TheProcessId > 0)
    return;
  struct flock lock = WholeFile(F_WRLCK);
  if (fcntl(aDescriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK)
    TheProcessId = static_cast<int>(lock.l_pid);
}

bool OrkFileLock::IsHeldHere()
{
  FileId id;
  const std::vector<FileId>& files = HeldFiles();
  TheHeldBySelfFlag = IdOfPath(ThePath, id) && std::find(files.begin(), files.end(), id) != files.end();
  return TheHeldBySelfFlag;
}

bool OrkFileLock::Check()
{
  TheHeldByOtherFlag = false;
  if (access(ThePath, F_OK) != 0 || IsHeldHere())
    return true;
  int descriptor = open(ThePath, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    OrkError("Cannot open lockfile %s\n", static_cast<const char*>(ThePath));
    OrkOsError(ThePath);
    return false;
  }
  struct flock lock = WholeFile(F_WRLCK);
  bool result = fcntl(descriptor, F_GETLK, &lock) == 0;
  if (result && lock.l_type != F_UNLCK) {
    TheHeldByOtherFlag = true;
    ReadHolder(descriptor);
  }
  close(descriptor);
  return result;
}

bool OrkFileLock::IsHeldByOther()
{
  return Check() && TheHeldByOtherFlag;
}

bool OrkFileLock::WriteRecord(int aDescriptor)
{
  FillRecord();
  unsigned char bytes[RecordSize];
  EncodeRecord(bytes);
  if (ftruncate(aDescriptor, 0) == 0 && pwrite(aDescriptor, bytes, RecordSize, 0) == RecordSize)
    return true;
  OrkOsError("Write lockfile");
  return false;
}

bool OrkFileLock::TryCreate(bool& aRetry)
{
  aRetry = false;
  int descriptor = open(ThePath, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    OrkError("Cannot create lockfile %s\n", static_cast<const char*>(ThePath));
    OrkOsError(ThePath);
    return false;
  }
  struct flock lock = WholeFile(F_WRLCK);
  if (fcntl(descriptor, F_SETLK, &lock) != 0) {
    if (errno == EACCES || errno == EAGAIN) {
      TheHeldByOtherFlag = true;
      ReadHolder(descriptor);
    } else {
      OrkOsError(ThePath);
    }
    close(descriptor);
    return false;
  }
  // The previous holder may have removed the file between our open and our
  // lock: then we hold a lock on a file nobody else will look at.
  FileId onPath;
  FileId locked;
  if (!IdOfPath(ThePath, onPath) || !IdOfDescriptor(descriptor, locked) || onPath != locked) {
    close(descriptor);
    aRetry = true;
    return false;
  }
  if (!WriteRecord(descriptor)) {
    close(descriptor);
    return false;
  }
  TheDescriptor = descriptor;
  TheOwnerPid = OrkUtilProcessId();
  HeldFiles().push_back(locked);
  return true;
}

bool OrkFileLock::Create()
{
  Unlock();
  TheHeldByOtherFlag = false;
  if (IsHeldHere())
    return false;
  bool retry = true;
  for (int i = 0; retry && i < TheCreateTries; i++) {
    if (TryCreate(retry))
      return true;
  }
  return false;
}

bool OrkFileLock::Unlock()
{
  if (TheDescriptor < 0)
    return true;
  FileId locked;
  FileId onPath;
  bool known = IdOfDescriptor(TheDescriptor, locked);
  bool owner = TheOwnerPid == OrkUtilProcessId();
  // Removed before the lock goes, so that nobody takes a lock on a file that
  // is about to disappear; a file that is no longer ours is left alone.
  if (owner && known && IdOfPath(ThePath, onPath) && onPath == locked)
    unlink(ThePath);
  std::vector<FileId>& files = HeldFiles();
  if (known)
    files.erase(std::remove(files.begin(), files.end(), locked), files.end());
  bool closed = close(TheDescriptor) == 0;
  TheDescriptor = -1;
  return closed;
}

void OrkFileLock::User(OrkDString& aUser) const
{
  aUser = TheUser;
}

void OrkFileLock::Host(OrkDString& aHost) const
{
  aHost = TheHost;
}

void OrkFileLock::HolderText(OrkDString& aText) const
{
  aText.Format("%s@%s:%d", TheUser, TheHost, TheProcessId);
}
