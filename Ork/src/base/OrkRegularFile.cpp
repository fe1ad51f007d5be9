#include "OrkRegularFile.h"

#include "OrkFiles.h"
#include "OrkUtil.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* OrkKindOfFile(mode_t aMode)
{
  if (S_ISLNK(aMode))
    return "a symbolic link";
  if (S_ISFIFO(aMode))
    return "a FIFO";
  if (S_ISCHR(aMode) || S_ISBLK(aMode))
    return "a device";
  if (S_ISDIR(aMode))
    return "a directory";
  if (S_ISSOCK(aMode))
    return "a socket";
  return "not a file";
}

namespace {

// How a path is taken: a data directory's own file, never through a link in
// its last part, or an input a user names, followed through links.
enum class Taken { OwnFile, Input };

int Refused(mode_t aMode, OrkDString& aWhy, Taken aTaken)
{
  aWhy.Format(aTaken == Taken::Input ? "%s, not a regular file" : "%s, not a regular file: not used", OrkKindOfFile(aMode));
  errno = S_ISLNK(aMode) ? ELOOP : EINVAL;
  return -1;
}

int Failed(OrkDString& aWhy)
{
  aWhy = strerror(errno);
  return -1;
}

// Closes the descriptor that was refused, keeping the reason.
void Drop(int aDescriptor)
{
  int error = errno;
  close(aDescriptor);
  errno = error;
}

// One try: -1 with aRetry set when the path changed between the look and
// the open (made or removed by another process).
int TryOpen(const char* aPath, int aFlags, Taken aTaken, OrkDString& aWhy, bool& aMade, bool& aRetry)
{
  aRetry = false;
  struct stat info;
  bool there = (aTaken == Taken::Input ? stat(aPath, &info) : lstat(aPath, &info)) == 0;
  if (there && !S_ISREG(info.st_mode))
    return Refused(info.st_mode, aWhy, aTaken);
  if (!there && (errno != ENOENT || (aFlags & O_CREAT) == 0))
    return Failed(aWhy);
  // A file that is there is opened as it is; a missing one is made by this
  // open alone, so that the caller knows whether it made it.
  int flags = (aFlags | (aTaken == Taken::Input ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_CLOEXEC) &
              ~(there ? O_CREAT | O_EXCL : 0);
  int descriptor = open(aPath, there ? flags : flags | O_EXCL, OrkUtilDataFileMode());
  if (descriptor < 0) {
    aRetry = (aFlags & O_EXCL) == 0 && (there ? errno == ENOENT || errno == ELOOP : errno == EEXIST);
    return Failed(aWhy);
  }
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    Drop(descriptor);
    return S_ISREG(info.st_mode) ? Failed(aWhy) : Refused(info.st_mode, aWhy, aTaken);
  }
  int status = fcntl(descriptor, F_GETFL);
  if (status < 0 || fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
    Drop(descriptor);
    return Failed(aWhy);
  }
  aMade = !there;
  return descriptor;
}

// Two processes that start together may make or remove the file between
// one's look and its open: a few tries, never an endless loop.
const int TheTries = 10;

int OpenRegular(const char* aPath, int aFlags, Taken aTaken, OrkDString& aWhy, bool* aMade)
{
  bool made = false;
  bool retry = true;
  int descriptor = -1;
  for (int i = 0; descriptor < 0 && retry && i < TheTries; i++)
    descriptor = TryOpen(aPath, aFlags, aTaken, aWhy, made, retry);
  if (aMade)
    *aMade = descriptor >= 0 && made;
  return descriptor;
}
} // namespace

int OrkOpenRegularFile(const char* aPath, int aFlags, OrkDString& aWhy, bool* aMade)
{
  return OpenRegular(aPath, aFlags, Taken::OwnFile, aWhy, aMade);
}

// A file of the data directory is no input: a load of the database's log
// would read what it holds as a dump.
int OrkOpenInputFile(const char* aPath, OrkDString& aWhy)
{
  // A name that leads to no file is answered as its open would answer it,
  // before the owner rules look it up among each of the data directory's
  // files (a stat of its own each): a report reads a file that is mostly
  // not there.
  struct stat info;
  if (stat(aPath, &info) != 0)
    return Failed(aWhy);
  OrkDString owner = OrkOwnerOfFile(aPath);
  if (!owner.IsEmpty()) {
    aWhy.Format("it is a file of %s", static_cast<const char*>(owner));
    errno = EPERM;
    return -1;
  }
  return OpenRegular(aPath, O_RDONLY, Taken::Input, aWhy, nullptr);
}
