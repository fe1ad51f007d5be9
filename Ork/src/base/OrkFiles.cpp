#include "OrkFiles.h"

#include "OrkRegularFile.h"

#include "OrkUtil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
std::vector<OrkFileOwnerRule>& OwnerRules()
{
  static std::vector<OrkFileOwnerRule> rules;
  return rules;
}

// The real path of aPath's folder and its last part; aPath as it is when
// the folder is not there.
std::string RealFolderAndName(const char* aPath)
{
  const char* slash = strrchr(aPath, '/');
  std::string folder = slash == nullptr ? "." : slash == aPath ? "/" : std::string(aPath, slash);
  char* real = realpath(folder.c_str(), nullptr);
  if (real == nullptr)
    return aPath;
  std::string path = std::string(real) + "/" + (slash ? slash + 1 : aPath);
  free(real);
  return path;
}

// A link is followed to the file it names; a name that leads nowhere yet
// stays as it is.
std::string Resolved(const char* aPath)
{
  char* real = realpath(aPath, nullptr);
  std::string path = real ? real : aPath;
  free(real);
  return path;
}

int Failure(OrkDString& aWhy, int aError)
{
  aWhy = strerror(aError);
  return aError;
}

// A file is there but may not be written: the file system is asked by an
// open for writing (which waits on nothing), and a file whose mode lets
// nobody write it, which its owner made read-only, is left as well, also
// to root, whom the open does not refuse.
int MayNotReplace(const char* aPath, const struct stat& aInfo)
{
  if ((aInfo.st_mode & 0222) == 0)
    return EACCES;
  int descriptor = open(aPath, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0)
    return errno;
  close(descriptor);
  return 0;
}

// What is no regular file (a terminal, a FIFO with a reader, a device) is
// written as it is.
int WriteInPlace(const char* aPath, const std::function<bool(const char*, int)>& aWrite, OrkDString& aWhy)
{
  int descriptor = OrkOpenOutputFile(aPath, O_WRONLY | O_TRUNC, 0600, aWhy);
  if (descriptor < 0)
    return errno;
  errno = 0;
  bool written = aWrite(aPath, descriptor);
  int error = errno != 0 ? errno : EIO;
  if (close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  return written ? 0 : Failure(aWhy, error);
}

// The new file beside aTarget takes its name: over the old one, or as a
// second name (link) where there is none yet.
int PutInPlace(const std::string& aPartial, const std::string& aTarget, OrkWholeFilePlace aPlace)
{
  if (aPlace == OrkWholeFilePlace::Replace)
    return rename(aPartial.c_str(), aTarget.c_str()) == 0 ? 0 : errno;
  int error = link(aPartial.c_str(), aTarget.c_str()) == 0 ? 0 : errno;
  unlink(aPartial.c_str());
  return error;
}

// The folder's names on the disk after a rename; a file system that cannot
// sync a folder keeps them as well as it can.
void SyncFolderOf(const std::string& aPath)
{
  size_t slash = aPath.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : aPath.substr(0, slash);
  int descriptor = OrkOpenFolder(folder.c_str());
  if (descriptor < 0)
    return;
  fsync(descriptor);
  close(descriptor);
}

int WriteBeside(const std::string& aTarget, mode_t aMode, OrkWholeFilePlace aPlace,
                const std::function<bool(const char*, int)>& aWrite, OrkDString& aWhy)
{
  std::string partial = aTarget + ".partial.XXXXXX";
  int descriptor = mkostemp(&partial[0], O_CLOEXEC);
  if (descriptor < 0)
    return Failure(aWhy, errno);
  errno = 0;
  bool written = fchmod(descriptor, aMode) == 0 && aWrite(partial.c_str(), descriptor);
  int error = errno != 0 ? errno : EIO;
  if (written && fsync(descriptor) != 0) {
    written = false;
    error = errno;
  }
  if (close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written)
    error = PutInPlace(partial, aTarget, aPlace);
  if (written && error == 0) {
    SyncFolderOf(aTarget);
    return 0;
  }
  unlink(partial.c_str());
  return Failure(aWhy, error);
}
} // namespace

void OrkAddFileOwnerRule(OrkFileOwnerRule aRule)
{
  OwnerRules().push_back(aRule);
}

OrkDString OrkOwnerOfFile(const char* aPath)
{
  for (OrkFileOwnerRule rule : OwnerRules()) {
    OrkDString owner = rule(aPath);
    if (!owner.IsEmpty())
      return owner;
  }
  return "";
}

namespace {
enum class Presence { There, Missing, Unknown };

Presence Look(const char* aPath, struct stat& aInfo)
{
  if (stat(aPath, &aInfo) == 0)
    return Presence::There;
  return errno == ENOENT || errno == ENOTDIR ? Presence::Missing : Presence::Unknown;
}

const char* LastPart(const char* aPath)
{
  const char* slash = strrchr(aPath, '/');
  return slash ? slash + 1 : aPath;
}
} // namespace

// Every open asks this of each file the program keeps: what can be told
// from the stats and the last parts never resolves a folder. Where a name
// leads to no file, the two can only be one place by the same last part.
bool OrkIsSameFile(const char* aPath, const char* aOther)
{
  struct stat one, other;
  bool sameLastPart = strcmp(LastPart(aPath), LastPart(aOther)) == 0;
  Presence first = Look(aPath, one);
  if (first != Presence::There && !sameLastPart)
    return false;
  Presence second = Look(aOther, other);
  if (first == Presence::There && second == Presence::There)
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
  // A name that leads to a file never names the same place as one that
  // leads nowhere.
  bool oneMissing = (first == Presence::Missing && second == Presence::There) ||
                    (first == Presence::There && second == Presence::Missing);
  if (oneMissing || !sameLastPart)
    return false;
  return RealFolderAndName(aPath) == RealFolderAndName(aOther);
}

FILE* OrkOpenInputStream(const char* aPath, OrkDString& aWhy)
{
  int descriptor = OrkOpenInputFile(aPath, aWhy);
  FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "r");
  if (descriptor >= 0 && file == nullptr) {
    aWhy = strerror(errno);
    close(descriptor);
  }
  return file;
}

bool OrkReadInputFile(const char* aPath, std::string& aBytes, OrkDString& aWhy, bool* aOpened)
{
  int descriptor = OrkOpenInputFile(aPath, aWhy);
  if (aOpened)
    *aOpened = descriptor >= 0;
  if (descriptor < 0)
    return false;
  aBytes.clear();
  char chunk[65536];
  ssize_t got;
  while ((got = read(descriptor, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR))
    aBytes.append(chunk, got > 0 ? static_cast<size_t>(got) : 0);
  if (got < 0)
    aWhy = strerror(errno);
  close(descriptor);
  return got == 0;
}

int OrkWriteWhole(const char* aTarget, mode_t aMode, OrkWholeFilePlace aPlace, OrkWholeFileRule aRule,
                  const std::function<bool(const char* aPath, int aDescriptor)>& aWrite, OrkDString& aWhy)
{
  bool output = aRule != OrkWholeFileRule::OwnFile;
  // A new-only write touches nothing that is there, whoever's it is (a
  // file or link another login put in a shared folder): the name is just
  // taken, and the caller moves on to the next.
  struct stat taken;
  if (aPlace == OrkWholeFilePlace::NewOnly && lstat(aTarget, &taken) == 0)
    return Failure(aWhy, EEXIST);
  if (output && !OrkOutputAllowed(aTarget, aWhy))
    return errno;
  // A link is followed only when it may be written through, and then what
  // it names must be allowed as well.
  std::string target = output ? Resolved(aTarget) : aTarget;
  if (target != aTarget && !OrkOutputAllowed(target.c_str(), aWhy))
    return errno;
  struct stat info;
  bool there = (output ? stat(target.c_str(), &info) : lstat(target.c_str(), &info)) == 0;
  if (there && S_ISDIR(info.st_mode))
    return Failure(aWhy, EISDIR);
  if (there && aPlace == OrkWholeFilePlace::NewOnly)
    return Failure(aWhy, EEXIST);
  if (there && output && !S_ISREG(info.st_mode))
    return WriteInPlace(target.c_str(), aWrite, aWhy);
  int refusal = there && output ? MayNotReplace(target.c_str(), info) : 0;
  if (refusal != 0)
    return Failure(aWhy, refusal);
  bool keepMode = there && aRule != OrkWholeFileRule::PrivateOutput;
  return WriteBeside(target, keepMode ? info.st_mode & 07777 : aMode, aPlace, aWrite, aWhy);
}

int OrkWriteWholeOutput(const char* aTarget, const char* aBytes, size_t aLength, OrkWholeFilePlace aPlace,
                        OrkDString& aWhy)
{
  return OrkWriteWhole(aTarget, 0600, aPlace, OrkWholeFileRule::Output,
                       [aBytes, aLength](const char*, int aDescriptor) { return OrkWriteAll(aDescriptor, aBytes, aLength); },
                       aWhy);
}

bool OrkWriteAll(int aDescriptor, const void* aBytes, size_t aLength)
{
  return OrkWriteAllAt(aDescriptor, aBytes, aLength, -1);
}

// An offset of -1 writes where the descriptor stands.
bool OrkWriteAllAt(int aDescriptor, const void* aBytes, size_t aLength, off_t aOffset)
{
  const char* at = static_cast<const char*>(aBytes);
  while (aLength > 0) {
    ssize_t written = aOffset < 0 ? write(aDescriptor, at, aLength) : pwrite(aDescriptor, at, aLength, aOffset);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      if (written == 0)
        errno = ENOSPC;
      return false;
    }
    at += written;
    aLength -= static_cast<size_t>(written);
    if (aOffset >= 0)
      aOffset += written;
  }
  return true;
}

namespace {
// A log goes into a regular file that is not the program's standard input:
// appended to the file the commands come from (-lf /dev/stdin), it would be
// read back as commands without end; a terminal or a FIFO is no log.
bool IsNoLog(const struct stat& aInfo, OrkDString& aWhy)
{
  struct stat input;
  if (!S_ISREG(aInfo.st_mode))
    aWhy.Format("it is %s, not a regular file", OrkKindOfFile(aInfo.st_mode));
  else if (fstat(STDIN_FILENO, &input) == 0 && input.st_dev == aInfo.st_dev && input.st_ino == aInfo.st_ino)
    aWhy = "it is the program's standard input";
  else
    return false;
  errno = EINVAL;
  return true;
}
} // namespace

FILE* OrkOpenLogFile(const char* aPath, OrkDString& aWhy)
{
  // Looked at before the open (a terminal or a device is never opened) and
  // again on the open file.
  struct stat info;
  if (stat(aPath, &info) == 0 && IsNoLog(info, aWhy))
    return nullptr;
  int descriptor = OrkOpenOutputFile(aPath, O_WRONLY | O_CREAT | O_APPEND, 0600, aWhy);
  if (descriptor >= 0 && (fstat(descriptor, &info) != 0 || IsNoLog(info, aWhy))) {
    close(descriptor);
    return nullptr;
  }
  FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "a");
  if (descriptor >= 0 && file == nullptr) {
    aWhy = strerror(errno);
    close(descriptor);
  }
  return file;
}

int OrkOpenTraceFile(const char* aPath)
{
  if (!OrkOwnerOfFile(aPath).IsEmpty())
    return -1;
  int descriptor = open(aPath, O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0)
    return -1;
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || !OrkUtilIsRealUserId(info.st_uid)) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

bool OrkRemoveFile(const char* aPath)
{
  return unlink(aPath) == 0;
}

bool OrkRenameFile(const char* aFrom, const char* aTo)
{
  return rename(aFrom, aTo) == 0;
}

int OrkOpenFolder(const char* aPath)
{
  return open(aPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int OrkOpenNullDevice(int aFlags)
{
  return open("/dev/null", aFlags | O_CLOEXEC);
}
