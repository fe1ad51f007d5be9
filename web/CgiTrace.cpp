#include "CgiTrace.h"

#include "OrkDString.h"
#include "OrkFiles.h"
#include "OrkUtil.h"
#include "TykUtil.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
enum TraceState { Unknown, On, Off };
TraceState TheState = Unknown;

// A set-user-id program writes no file that its caller's environment names;
// the trace of none named is in the data directory, never in a folder
// everybody writes to.
OrkDString TracePath()
{
  const char* path = OrkUtilIsSetUserId() ? nullptr : getenv("ZEMTRA_CGI_TRACE");
  OrkDString trace = path ? path : "";
  if (trace.IsEmpty())
    TykDataFileName("CgiTrace.txt", trace);
  return trace;
}

std::string OneLine(const OrkDString& aText)
{
  std::string line;
  int end = aText.Length() > 0 && aText[aText.Length() - 1] == '\n' ? aText.Length() - 1 : aText.Length();
  for (int i = 0; i < end; i++) {
    unsigned char c = static_cast<unsigned char>(aText[i]);
    char escape[8];
    if (c == '\\') {
      line += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      snprintf(escape, sizeof escape, "\\x%02x", c);
      line += escape;
    } else {
      line += static_cast<char>(c);
    }
  }
  return line + "\n";
}
} // namespace

// Every line is appended with its own open and close, so that a trace file
// removed while a request runs stops the trace.
void CgiTrace(const char* aFormat, ...)
{
  if (TheState == Off)
    return;
  int fd = OrkOpenTraceFile(TracePath());
  TheState = fd < 0 ? Off : On;
  if (fd < 0)
    return;
  OrkDString text;
  va_list args;
  va_start(args, aFormat);
  text.VFormat(aFormat, args);
  va_end(args);
  std::string line = OneLine(text);
  ssize_t written = write(fd, line.data(), line.size());
  (void)written;
  close(fd);
}
