#include "CgiDataFile.h"

#include "OrkRegularFile.h"
#include "OrkUtil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int CgiOpenDataFile(const char* aPath, int aFlags, OrkDString& aProblem)
{
  OrkDString why;
  int fd = OrkOpenRegularFile(aPath, aFlags, why);
  if (fd < 0) {
    // A file of another kind is refused unopened (EINVAL); a link in the
    // last part (ELOOP) is named by the system's reason, as an open of it
    // that follows no link would give it.
    int error = errno;
    if (error == EINVAL) {
      aProblem = "is not a regular file";
      error = EACCES;
    } else
      aProblem.Format("cannot be opened (%s)", strerror(error));
    errno = error;
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) == 0 && OrkUtilIsOwnDataFile(info.st_uid, info.st_gid, info.st_mode))
    return fd;
  aProblem = OrkUtilSharesByGroup() ? "is not a file of this installation's group alone (mode 0660)"
                                    : "is not a private file of this user (mode 0600)";
  close(fd);
  errno = EACCES;
  return -1;
}
