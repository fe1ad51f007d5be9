#include "CgiDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int CgiOpenDataFile(const char* aPath, int aFlags, OrkDString& aProblem)
{
  // O_NONBLOCK: opening a FIFO for reading would wait for a writer.
  int fd = open(aPath, aFlags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    int error = errno;
    if (error == EISDIR)
      aProblem = "is not a regular file";
    else
      aProblem.Format("cannot be opened (%s)", strerror(error));
    errno = error;
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    aProblem = "is not a regular file";
  else if (info.st_uid != geteuid() || (info.st_mode & 077) != 0)
    aProblem = "is not a private file of this user (mode 0600)";
  else
    return fd;
  close(fd);
  errno = EACCES;
  return -1;
}
