/*
 * Reports a failed check on stderr, passes it to the registered callback if there is one, and ends
 * the process.
 */
#include "OrkAssert.h"

#include "OrkMonitor.h"

#include <cstdio>

static OrkAssertCallback TheAssertCallback = nullptr;

void OrkAssert_SetCallback(OrkAssertCallback callback)
{
  TheAssertCallback = callback;
}

[[noreturn]] static void AssertStop(const char* firstLine, const char* text, const char* file, int line,
                                    const char* function)
{
  // firstLine serves as the format, so it must hold exactly one %s, which takes the text.
  fprintf(stderr, firstLine, text);
  fprintf(stderr, "File %s in line %d.\n", file, line);
  if (function)
    fprintf(stderr, "Function: %s\n", function);
  fprintf(stderr, "Aborting program...\n");
  // Flushed before the callback runs, so the report is out even if the callback never returns.
  fflush(stderr);
  if (TheAssertCallback)
    TheAssertCallback(text, file, line, function);
  OrkStopProcess();
}

void OrkAssert_ExpFailed(const char* expression, const char* file, int line, const char* function)
{
  AssertStop("Assert exp failed: %s\n", expression, file, line, function);
}

void OrkAssert_Failed(const char* message, const char* file, int line, const char* function)
{
  AssertStop("Assert failed: %s\n", message, file, line, function);
}
