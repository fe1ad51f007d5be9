/*
 * Swaps stderr for a stdio stream whose callback puts a prefix ahead of each line and writes the
 * result to the standard error descriptor.
 */
#include "CgiErrorLog.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {
// Kept between calls, so a line brought in two pieces gets one prefix.
bool TheLineStarts = true;

std::string Prefix()
{
  char moment[40] = "";
  time_t now = time(nullptr);
  struct tm local;
  if (localtime_r(&now, &local))
    strftime(moment, sizeof moment, "%Y-%m-%d %H:%M:%S %z", &local);
  // Unset or empty, it gives "[client -]".
  const char* client = getenv("REMOTE_ADDR");
  return std::string(moment) + " [client " + (client && *client ? client : "-") + "] ";
}

void WriteAll(const std::string& aText)
{
  for (size_t done = 0; done < aText.size();) {
    ssize_t written = write(STDERR_FILENO, aText.data() + done, aText.size() - done);
    if (written <= 0)
      return;
    done += size_t(written);
  }
}

// The stream is line-buffered: a call brings whole lines, and the end of
// one unless the program ends in the middle of a line.
ssize_t WriteLines(void*, const char* aBytes, size_t aSize)
{
  std::string out;
  for (size_t i = 0; i < aSize; i++) {
    if (TheLineStarts)
      out += Prefix();
    out += aBytes[i];
    TheLineStarts = aBytes[i] == '\n';
  }
  WriteAll(out);
  // The full size even after a failed write, so stdio sees no error.
  return ssize_t(aSize);
}
} // namespace

void CgiErrorLog::Start()
{
  cookie_io_functions_t functions = {nullptr, WriteLines, nullptr, nullptr};
  FILE* lines = fopencookie(nullptr, "w", functions);
  if (!lines)
    return;
  setvbuf(lines, nullptr, _IOLBF, 4096);
  // Sends out what the old stream still holds before it is replaced.
  fflush(stderr);
  stderr = lines;
}
