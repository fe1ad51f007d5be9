#include "CgiTrace.h"

#include "OrkDString.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>

namespace {
enum TraceState { Unknown, On, Off };
TraceState TheState = Unknown;

const char* TracePath()
{
  const char* path = getenv("ZEMTRA_CGI_TRACE");
  return path && *path ? path : "/tmp/CgiTrace.txt";
}

// The open trace file, or -1 when it is not ours to write.
int OpenTrace()
{
  int fd = open(TracePath(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    close(fd);
    return -1;
  }
  return fd;
}
} // namespace

// Every line is appended with its own open and close, so that a trace file
// removed while a request runs stops the trace.
void CgiTrace(const char* aFormat, ...)
{
  if (TheState == Off)
    return;
  int fd = OpenTrace();
  TheState = fd < 0 ? Off : On;
  if (fd < 0)
    return;
  OrkDString text;
  va_list args;
  va_start(args, aFormat);
  text.VFormat(aFormat, args);
  va_end(args);
  ssize_t written = write(fd, static_cast<const char*>(text), text.Length());
  (void)written;
  close(fd);
}
