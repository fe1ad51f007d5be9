#include "OrkOutputFile.h"

#include "OrkIof.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The folder of a path as it is named ("." for a bare name).
std::string FolderOfOutput(const char* aPath)
{
  std::string path = aPath;
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsSharedFolder(const std::string& aFolder)
{
  struct stat folder;
  return stat(aFolder.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) && (folder.st_mode & S_ISVTX) &&
         (folder.st_mode & S_IWOTH);
}

const char* KindOfOutput(mode_t aMode)
{
  if (S_ISLNK(aMode))
    return "a symbolic link";
  if (S_ISFIFO(aMode))
    return "a FIFO";
  return S_ISREG(aMode) ? "a file" : "something";
}

bool RefuseOutput(int aError, const char* aFormat, const char* aPath, const char* aKind)
{
  OrkIofPrintf(aFormat, static_cast<const char*>(OrkPathShown(aPath)), aKind);
  errno = aError;
  return false;
}
} // namespace

bool OrkOutputAllowed(const char* aPath)
{
  struct stat info;
  if (lstat(aPath, &info) != 0 || OrkUtilIsRealUserId(info.st_uid) || !IsSharedFolder(FolderOfOutput(aPath)))
    return true;
  return RefuseOutput(EPERM, "%s is %s of another user in a folder everybody writes to: not written.\n", aPath,
                KindOfOutput(info.st_mode));
}

// In a shared folder only the user's own link is followed, and what the
// open found must be the user's: a FIFO or a link put there between the
// look and the open is refused as well.
int OrkOpenOutputFile(const char* aPath, int aFlags, mode_t aMode)
{
  if (!OrkOutputAllowed(aPath))
    return -1;
  struct stat info;
  bool shared = IsSharedFolder(FolderOfOutput(aPath));
  bool ownLink = lstat(aPath, &info) == 0 && S_ISLNK(info.st_mode);
  bool checked = shared && !ownLink;
  int descriptor = open(aPath, aFlags | O_NONBLOCK | O_CLOEXEC | (checked ? O_NOFOLLOW : 0), aMode);
  if (descriptor < 0) {
    if (errno == ENXIO)
      RefuseOutput(ENXIO, "%s is %s that nobody reads: not written.\n", aPath, "a FIFO");
    return -1;
  }
  int status = fcntl(descriptor, F_GETFL);
  bool foreign = checked && (fstat(descriptor, &info) != 0 || !OrkUtilIsRealUserId(info.st_uid));
  if (foreign || status < 0 || fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
    int error = errno;
    close(descriptor);
    if (foreign)
      RefuseOutput(EPERM, "%s is %s of another user in a folder everybody writes to: not written.\n", aPath,
             KindOfOutput(info.st_mode));
    else
      errno = error;
    return -1;
  }
  return descriptor;
}

FILE* OrkOpenOutputStream(const char* aPath, bool aAppend, mode_t aMode)
{
  int descriptor = OrkOpenOutputFile(aPath, O_WRONLY | O_CREAT | (aAppend ? O_APPEND : O_TRUNC), aMode);
  FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, aAppend ? "a" : "w");
  if (descriptor >= 0 && file == nullptr) {
    int error = errno;
    close(descriptor);
    errno = error;
  }
  return file;
}
