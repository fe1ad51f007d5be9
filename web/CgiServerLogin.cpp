/*
 * In a set-user-id program, compares the real user with a login read afresh from a data directory
 * file, and refuses when none can be read.
 */
#include "CgiServerLogin.h"

#include "CgiDataFile.h"
#include "OrkUtil.h"
#include "TykUtil.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The login the file names (its first line), empty when there is none.
OrkDString NamedLogin()
{
  OrkDString path, problem;
  TykDataFileName(CgiServerLogin::TheFileName, path);
  char text[256] = {};
  if (!OrkUtilRaiseRights())
    return "";
  // No return may come before OrkUtilLowerRights, or the program would go on with raised rights.
  int fd = CgiOpenDataFile(path, O_RDONLY, problem);
  ssize_t count = fd < 0 ? -1 : read(fd, text, sizeof text - 1);
  if (fd >= 0)
    close(fd);
  OrkUtilLowerRights();
  if (count <= 0)
    return "";
  // The read leaves the last zeroed byte alone, so text without a line end still stops.
  text[strcspn(text, "\n")] = '\0';
  return text;
}
} // namespace

bool CgiServerLogin::Admits(OrkDString& aWhy)
{
  if (!OrkUtilIsSetUserId())
    return true;
  OrkDString login = NamedLogin();
  // An empty first line is refused like a missing file.
  if (!login.IsEmpty() && OrkUtilIsRealUser(login))
    return true;
  OrkDString real;
  OrkUtilUserName(real);
  if (login.IsEmpty())
    aWhy.Format("A web request is refused: this installation names no web server login (%s).", TheFileName);
  else
    aWhy.Format("A web request is answered only for the web server's login %s, not for %s.",
                static_cast<const char*>(login), static_cast<const char*>(real));
  return false;
}
