#include "OrkFileLock.h"

#include "OrkBinFile.h"
#include "OrkByteOrder.h"
#include "OrkDeadline.h"
#include "OrkFiles.h"
#include "OrkMonitor.h"
#include "OrkRegularFile.h"
#include "OrkUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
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

struct flock Range(short aType, off_t aStart, off_t aLength)
{
  struct flock lock;
  memset(&lock, 0, sizeof lock);
  lock.l_type = aType;
  lock.l_whence = SEEK_SET;
  lock.l_start = aStart;
  lock.l_len = aLength;
  return lock;
}

struct flock WholeFile(short aType)
{
  return Range(aType, 0, 0);
}

// The identity lock's range on the data file: far past the 2 GB that 4-byte
// addresses reach, and room for every process id (at most 2^22).
const off_t TheIdentityBase = off_t(1) << 40;
const off_t ThePidRoom = off_t(1) << 23;

bool SetDataLock(int aDescriptor, short aType, off_t aStart, off_t aLength)
{
  struct flock lock = Range(aType, TheIdentityBase + aStart, aLength);
  return fcntl(aDescriptor, F_OFD_SETLK, &lock) == 0;
}

// The user that runs a process of this host; empty when it cannot be seen.
void UserOfProcess(int aProcessId, OrkDString& aUser)
{
  aUser = "";
  OrkDString path;
  path.Format("/proc/%d", aProcessId);
  struct stat info;
  if (stat(path, &info) != 0)
    return;
  struct passwd* entry = getpwuid(info.st_uid);
  if (entry)
    aUser = entry->pw_name;
  else
    aUser.Format("%u", static_cast<unsigned>(info.st_uid));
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
  : TheHeldByOtherFlag(false), TheHeldBySelfFlag(false), TheDescriptor(-1), TheDataDescriptor(-1), TheOwnerPid(-1)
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

void OrkFileLock::SetPath(const char* aPath, const char* aDataPath)
{
  ThePath = aPath;
  TheDataPath = aDataPath ? aDataPath : "";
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

// The holder writes its record just after taking the lock: until then the
// file may still hold the record of an earlier holder, or nothing. The lock
// itself tells the holder's process id; the record counts only when it
// names that process. No lock: the holder is gone (id -1).
void OrkFileLock::ReadHolder(int aDescriptor)
{
  struct flock lock = WholeFile(F_WRLCK);
  int holder = fcntl(aDescriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? static_cast<int>(lock.l_pid) : -1;
  if (!ReadRecord(aDescriptor) || TheProcessId != holder)
    NameProcess(holder);
}

// A process of this host (fcntl locks are local): its user, this host.
void OrkFileLock::NameProcess(int aProcessId)
{
  ClearRecord();
  TheProcessId = aProcessId;
  if (aProcessId <= 0)
    return;
  OrkDString user;
  OrkDString host;
  UserOfProcess(aProcessId, user);
  OrkUtilHostName(host);
  CopyCut(TheUser, UserSize, user);
  CopyCut(TheHost, HostSize, host);
}

bool OrkFileLock::IsHeldHere()
{
  const std::vector<FileId>& files = HeldFiles();
  auto held = [&](const char* aPath) {
    FileId id;
    return IdOfPath(aPath, id) && std::find(files.begin(), files.end(), id) != files.end();
  };
  TheHeldBySelfFlag = held(ThePath) || (!TheDataPath.IsEmpty() && held(TheDataPath));
  return TheHeldBySelfFlag;
}

// The holder narrows the range it took whole to the byte of its process id;
// while it is still whole, the look is made again, for a second at most.
bool OrkFileLock::FindDataHolder(int aDescriptor)
{
  for (OrkDeadline bound(1000); !bound.HasPassed();) {
    struct flock lock = Range(F_WRLCK, TheIdentityBase, ThePidRoom);
    if (fcntl(aDescriptor, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK)
      return false;
    if (lock.l_len == 1) {
      NameProcess(static_cast<int>(lock.l_start - TheIdentityBase));
      return true;
    }
    usleep(1000);
  }
  return false;
}

bool OrkFileLock::IsDataLockedByOther()
{
  if (TheDataPath.IsEmpty())
    return false;
  OrkDString why;
  int descriptor = OrkOpenRegularFile(TheDataPath, O_RDONLY, why);
  if (descriptor < 0)
    return false;
  bool held = FindDataHolder(descriptor);
  close(descriptor);
  return held;
}

bool OrkFileLock::Check()
{
  TheHeldByOtherFlag = false;
  if (IsHeldHere())
    return true;
  if (access(ThePath, F_OK) != 0) {
    TheHeldByOtherFlag = IsDataLockedByOther();
    return true;
  }
  OrkDString why;
  int descriptor = OrkOpenRegularFile(ThePath, O_RDONLY, why);
  // A lock file this user may not read (another user's) tells nothing: the
  // data file's lock tells whether a writer is there.
  if (descriptor < 0 && errno == EACCES) {
    TheHeldByOtherFlag = IsDataLockedByOther();
    return true;
  }
  if (descriptor < 0) {
    OrkError("Cannot open lockfile %s: %s.\n", static_cast<const char*>(ThePath), static_cast<const char*>(why));
    return false;
  }
  struct flock lock = WholeFile(F_WRLCK);
  bool result = fcntl(descriptor, F_GETLK, &lock) == 0;
  if (result && lock.l_type != F_UNLCK) {
    TheHeldByOtherFlag = true;
    ReadHolder(descriptor);
  }
  close(descriptor);
  if (result && !TheHeldByOtherFlag)
    TheHeldByOtherFlag = IsDataLockedByOther();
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
  // Written over a stale record, then cut to its length: a file cut to
  // nothing is written out by ext4 when it is closed, which a lock file
  // removed at its close has no use for.
  if (OrkWriteAllAt(aDescriptor, bytes, RecordSize, 0) && ftruncate(aDescriptor, RecordSize) == 0)
    return true;
  OrkOsError("Write lockfile");
  return false;
}

bool OrkFileLock::TryCreate(bool& aRetry, bool aSayWhy)
{
  aRetry = false;
  OrkDString why;
  bool made = false;
  int descriptor = OrkOpenRegularFile(ThePath, O_RDWR | O_CREAT, why, &made);
  // A lock file this user may not open is another's; where there is none,
  // the directory refused to have one made, which is said as it is.
  struct stat there;
  if (descriptor < 0 && errno == EACCES && lstat(ThePath, &there) == 0)
    return RemoveStale(aRetry);
  if (descriptor < 0) {
    TheWhyNotMade.Format("Cannot create lockfile %s: %s.", static_cast<const char*>(ThePath),
                         static_cast<const char*>(why));
    if (aSayWhy)
      OrkError("%s\n", static_cast<const char*>(TheWhyNotMade));
    return false;
  }
  if (!made && IsForeign(descriptor)) {
    close(descriptor);
    return RemoveStale(aRetry);
  }
  if (!MakePrivate(descriptor, ThePath, DataPathOrNull(), made)) {
    close(descriptor);
    return false;
  }
  struct flock lock = WholeFile(F_WRLCK);
  if (fcntl(descriptor, F_SETLK, &lock) != 0) {
    if (errno == EACCES || errno == EAGAIN) {
      // A holder that let go before it could be named leaves the lock free.
      ReadHolder(descriptor);
      TheHeldByOtherFlag = TheProcessId > 0;
      aRetry = !TheHeldByOtherFlag;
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

// The lock file first, so that writers of one path settle among themselves
// as before; then the data file, which writers through other paths share.
bool OrkFileLock::Create(bool aSayWhy)
{
  Unlock();
  TheHeldByOtherFlag = false;
  TheWhyNotMade = "";
  if (IsHeldHere() || !MayMakeFiles(aSayWhy))
    return false;
  bool retry = true;
  bool locked = false;
  for (int i = 0; retry && !locked && i < TheCreateTries; i++)
    locked = TryCreate(retry, aSayWhy);
  if (locked && (TheDataPath.IsEmpty() || access(TheDataPath, F_OK) != 0 || LockDataFile()))
    return true;
  if (locked)
    Unlock();
  return false;
}

bool OrkFileLock::LockDataFile(const char* aMadeAs)
{
  if (TheDataPath.IsEmpty() || TheDataDescriptor >= 0)
    return true;
  const char* path = aMadeAs ? aMadeAs : static_cast<const char*>(TheDataPath);
  bool retry = true;
  for (int i = 0; retry && i < TheCreateTries; i++) {
    if (TryLockDataFile(path, retry))
      return !aMadeAs || MakePrivate(TheDataDescriptor, aMadeAs, TheDataPath, true);
  }
  return false;
}

bool OrkFileLock::TryLockDataFile(const char* aPath, bool& aRetry)
{
  aRetry = false;
  OrkDString why;
  int descriptor = OrkOpenRegularFile(aPath, O_RDWR, why);
  FileId id;
  // A data file that cannot be opened is the caller's to report.
  if (descriptor < 0)
    return false;
  if (!IdOfDescriptor(descriptor, id)) {
    OrkOsError(aPath);
    close(descriptor);
    return false;
  }
  const std::vector<FileId>& files = HeldFiles();
  TheHeldBySelfFlag = std::find(files.begin(), files.end(), id) != files.end();
  if (!TheHeldBySelfFlag && SetDataLock(descriptor, F_WRLCK, 0, ThePidRoom)) {
    off_t pid = OrkUtilProcessId();
    SetDataLock(descriptor, F_UNLCK, 0, pid);
    SetDataLock(descriptor, F_UNLCK, pid + 1, ThePidRoom - pid - 1);
    TheDataDescriptor = descriptor;
    HeldFiles().push_back(id);
    return true;
  }
  if (!TheHeldBySelfFlag && errno != EACCES && errno != EAGAIN) {
    OrkOsError(aPath);
  } else if (!TheHeldBySelfFlag) {
    // A holder that let go before it could be named leaves the lock free.
    TheHeldByOtherFlag = FindDataHolder(descriptor);
    aRetry = !TheHeldByOtherFlag;
  }
  close(descriptor);
  return false;
}

void OrkFileLock::ReleaseDataLock()
{
  if (TheDataDescriptor < 0)
    return;
  FileId id;
  std::vector<FileId>& files = HeldFiles();
  if (IdOfDescriptor(TheDataDescriptor, id))
    files.erase(std::remove(files.begin(), files.end(), id), files.end());
  // In a child that inherited it the lock stays with the parent's descriptor.
  close(TheDataDescriptor);
  TheDataDescriptor = -1;
}

const char* OrkFileLock::DataPathOrNull() const
{
  return TheDataPath.IsEmpty() ? nullptr : static_cast<const char*>(TheDataPath);
}

// A data file its group may read and write (0660, an installation shared
// by group) has the files beside it shared the same way, whoever makes them.
bool OrkFileLock::SharedByGroup(const char* aDataPath)
{
  struct stat data;
  return aDataPath && stat(aDataPath, &data) == 0 && (data.st_mode & 0060) == 0060;
}

// Owned as the data file is: by its user, or by its group where it is
// shared by group.
bool OrkFileLock::IsOwners(const struct stat& aInfo, uid_t aUser, gid_t aGroup, bool aShared)
{
  return aShared ? aInfo.st_gid == aGroup : aInfo.st_uid == aUser;
}

bool OrkFileLock::OwnerOf(const char* aDataPath, uid_t& aUser, gid_t& aGroup)
{
  aUser = geteuid();
  aGroup = getegid();
  struct stat data;
  if (aDataPath && stat(aDataPath, &data) == 0) {
    aUser = data.st_uid;
    aGroup = data.st_gid;
    return true;
  }
  // A database root makes in another login's directory is that login's:
  // made root's (and private), it would lock its owner out.
  if (aDataPath && aUser == 0 && stat(OrkBinFile::DirectoryOf(aDataPath), &data) == 0) {
    aUser = data.st_uid;
    aGroup = data.st_gid;
  }
  return false;
}

// Another user than the data file's owner may look, but makes nothing
// beside it: a lock file or a log it left would lock the owner out. Root
// may, as it gives what it makes to the owner, and so may a run with the
// data file's group where it is shared by group.
bool OrkFileLock::MayMakeFiles(bool aSayWhy)
{
  uid_t owner;
  gid_t group;
  if (!OwnerOf(DataPathOrNull(), owner, group) || owner == geteuid() || geteuid() == 0 ||
      (SharedByGroup(DataPathOrNull()) && group == getegid()))
    return true;
  TheWhyNotMade.Format("The data file %s belongs to another user: this run makes no files beside it.",
                       static_cast<const char*>(TheDataPath));
  if (aSayWhy)
    OrkError("%s\n", static_cast<const char*>(TheWhyNotMade));
  return false;
}

bool OrkFileLock::IsForeign(int aDescriptor) const
{
  uid_t owner;
  gid_t group;
  OwnerOf(DataPathOrNull(), owner, group);
  struct stat info;
  bool shared = SharedByGroup(DataPathOrNull());
  return fstat(aDescriptor, &info) == 0 && (!IsOwners(info, owner, group, shared) || info.st_nlink > 1);
}

// A lock file this run cannot take (another user's, left by a run that
// died or by an older program, or one with a second name) locks nothing
// while no writer holds the data file: its name goes (another name of it
// keeps its contents) and the lock is made anew.
bool OrkFileLock::RemoveStale(bool& aRetry)
{
  if (TheDataPath.IsEmpty() || access(TheDataPath, F_OK) != 0) {
    OrkError("Cannot use lockfile %s: it belongs to another user or has other names.\n",
             static_cast<const char*>(ThePath));
    return false;
  }
  TheHeldByOtherFlag = IsDataLockedByOther();
  if (TheHeldByOtherFlag)
    return false;
  if (!OrkRemoveFile(ThePath)) {
    OrkOsError(ThePath);
    return false;
  }
  OrkWarning("Lock file %s, left by a run that is gone, removed.\n", static_cast<const char*>(ThePath));
  aRetry = true;
  return false;
}

bool OrkFileLock::MakePrivate(int aDescriptor, const char* aPath, const char* aDataPath, bool aMade)
{
  uid_t owner;
  gid_t group;
  OwnerOf(aDataPath, owner, group);
  struct stat info;
  if (fstat(aDescriptor, &info) != 0) {
    OrkOsError(aPath);
    return false;
  }
  if (info.st_nlink > 1) {
    OrkError("%s has %lu names (hard links): not used.\n", aPath, static_cast<unsigned long>(info.st_nlink));
    return false;
  }
  // What this run made goes to the owner (the group, where the data file
  // is shared by group), where it can give it (as root can); else it goes
  // again, so that nothing of it is left behind.
  bool shared = SharedByGroup(aDataPath);
  if (aMade && !IsOwners(info, owner, group, shared) &&
      fchown(aDescriptor, shared ? static_cast<uid_t>(-1) : owner, group) != 0) {
    OrkError("%s cannot be given to the owner of the database: removed.\n", aPath);
    OrkRemoveFile(aPath);
    return false;
  }
  if (!aMade && !IsOwners(info, owner, group, shared)) {
    OrkError("%s does not belong to the owner of the database: not used.\n", aPath);
    return false;
  }
  mode_t mode = shared ? 0660 : 0600;
  if ((info.st_mode & 07777) != mode && fchmod(aDescriptor, mode) != 0) {
    OrkOsError(aPath);
    return false;
  }
  return true;
}

bool OrkFileLock::Unlock()
{
  if (TheDescriptor < 0) {
    ReleaseDataLock();
    return true;
  }
  FileId locked;
  FileId onPath;
  bool known = IdOfDescriptor(TheDescriptor, locked);
  bool owner = TheOwnerPid == OrkUtilProcessId();
  // Removed before the lock goes, so that nobody takes a lock on a file that
  // is about to disappear; a file that is no longer ours is left alone.
  if (owner && known && IdOfPath(ThePath, onPath) && onPath == locked)
    OrkRemoveFile(ThePath);
  std::vector<FileId>& files = HeldFiles();
  if (known)
    files.erase(std::remove(files.begin(), files.end(), locked), files.end());
  bool closed = close(TheDescriptor) == 0;
  TheDescriptor = -1;
  ReleaseDataLock();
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
