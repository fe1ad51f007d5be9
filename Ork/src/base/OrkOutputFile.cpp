#include "OrkOutputFile.h"

#include "OrkFiles.h"
#include "OrkIof.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"

#include <cerrno>
#include <cstring>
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

// Says the refusal in the program's line ("<path> is <what>: not written.")
// and in aWhy ("it is <what>").
bool RefuseOutput(int aError, const char* aPath, const OrkDString& aWhat, OrkDString& aWhy)
{
  OrkIofPrintf("%s is %s: not written.\n", static_cast<const char*>(OrkPathShown(aPath)),
               static_cast<const char*>(aWhat));
  aWhy.Format("it is %s", static_cast<const char*>(aWhat));
  errno = aError;
  return false;
}

OrkDString OfAnotherUser(mode_t aMode)
{
  OrkDString what;
  what.Format("%s of another user in a folder everybody writes to", KindOfOutput(aMode));
  return what;
}
} // namespace

bool OrkOutputAllowed(const char* aPath, OrkDString& aWhy)
{
  OrkDString owner = OrkOwnerOfFile(aPath);
  if (!owner.IsEmpty()) {
    OrkDString what;
    what.Format("a file of %s", static_cast<const char*>(owner));
    return RefuseOutput(EPERM, aPath, what, aWhy);
  }
  struct stat info;
  if (lstat(aPath, &info) != 0 || OrkUtilIsRealUserId(info.st_uid) || !IsSharedFolder(FolderOfOutput(aPath)))
    return true;
  return RefuseOutput(EPERM, aPath, OfAnotherUser(info.st_mode), aWhy);
}

bool OrkOutputAllowed(const char* aPath)
{
  OrkDString why;
  return OrkOutputAllowed(aPath, why);
}

// In a shared folder only the user's own link is followed, and what the
// open found must be the user's: a FIFO or a link put there between the
// look and the open is refused as well.
int OrkOpenOutputFile(const char* aPath, int aFlags, mode_t aMode, OrkDString& aWhy)
{
  if (!OrkOutputAllowed(aPath, aWhy))
    return -1;
  struct stat info;
  bool shared = IsSharedFolder(FolderOfOutput(aPath));
  bool ownLink = lstat(aPath, &info) == 0 && S_ISLNK(info.st_mode);
  bool checked = shared && !ownLink;
  int descriptor = open(aPath, aFlags | O_NONBLOCK | O_CLOEXEC | (checked ? O_NOFOLLOW : 0), aMode);
  if (descriptor < 0) {
    if (errno == ENXIO)
      RefuseOutput(ENXIO, aPath, "a FIFO that nobody reads", aWhy);
    else
      aWhy = strerror(errno);
    return -1;
  }
  int status = fcntl(descriptor, F_GETFL);
  bool foreign = checked && (fstat(descriptor, &info) != 0 || !OrkUtilIsRealUserId(info.st_uid));
  if (foreign || status < 0 || fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
    int error = errno;
    close(descriptor);
    if (foreign)
      RefuseOutput(EPERM, aPath, OfAnotherUser(info.st_mode), aWhy);
    else
      aWhy = strerror(errno = error);
    return -1;
  }
  return descriptor;
}

int OrkOpenOutputFile(const char* aPath, int aFlags, mode_t aMode)
{
  OrkDString why;
  return OrkOpenOutputFile(aPath, aFlags, aMode, why);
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
