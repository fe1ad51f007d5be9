/*
 * Formats diagnostic lines and picks their stream: errors go to the diagnostic stream, while
 * traces, warnings and system errors go to the trace file when one is open. The failed
 * requirement, fatal and bug check calls meet in Stop, which prints through OrkError and ends in
 * OrkStopProcess. Trace level, indent, file and stop handler are plain globals without a lock.
 */
#include "OrkMonitor.h"

#include "OrkDString.h"
#include "OrkFiles.h"
#include "OrkIof.h"
#include "OrkInteractive.h"
#include "OrkTypedText.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {
FILE* TheTraceFile = nullptr; // null: the diagnostic stream
int TheTraceLevel = 0;
int TheTraceIndent = 0;
bool TheQuietFlag = true;
void (*TheStopHandler)() = nullptr;

// The lines name stored text (a project, a person): ISO-8859-1, which goes
// to a terminal in its charset.
void WriteFormatted(FILE* out, const char* prefix, const char* fmt, va_list args)
{
  OrkDString text(prefix);
  text.AppendVFormat(fmt, args);
  OrkPutLatin1(text, out);
  // Flushed with each call, because abort need not write out what a stream still buffers.
  fflush(out);
}

[[noreturn]] void Stop(const char* firstFormat, const char* text, const char* file, int line, bool panic)
{
  // A stop is said whatever a command met before.
  OrkIofSilenceWhen(nullptr);
  OrkError(firstFormat, text);
  OrkError("File %s in line %d ... program stopped\n", file, line);
  // A bug check never adds this line; the other stops do so only after OrkEnablePanicMessage.
  if (panic && !TheQuietFlag)
    OrkError("Panic ... abnormal termination\n");
  OrkStopProcess();
}
} // namespace

void OrkSetStopHandler(void (*aHandler)())
{
  TheStopHandler = aHandler;
}

void OrkStopProcess()
{
  if (TheStopHandler)
    TheStopHandler();
  // Reached when no handler is set or when the handler returns; one that throws leaves before it.
  abort();
}

FILE* OrkDiagnosticStream()
{
  return OrkIofIsInteractive() ? stdout : stderr;
}

FILE* OrkTraceStream()
{
  return TheTraceFile ? TheTraceFile : OrkDiagnosticStream();
}

bool OrkSetTraceFile(const char* path)
{
  OrkCloseTraceFile();
  OrkDString why;
  // A failed open leaves this null, so traces and warnings then go to the diagnostic stream.
  TheTraceFile = OrkOpenLogFile(path, why);
  if (!TheTraceFile)
    OrkError("Cannot open trace file %s: %s\n", static_cast<const char*>(OrkPathShown(path)),
             static_cast<const char*>(why));
  return true;
}

bool OrkCloseTraceFile()
{
  if (TheTraceFile)
    fclose(TheTraceFile);
  TheTraceFile = nullptr;
  return true;
}

void OrkTrace(int level, const char* fmt, ...)
{
  // The indent serves one call and is used up even when the level holds the line back, so it
  // cannot spill onto a later trace.
  int indent = TheTraceIndent;
  TheTraceIndent = 0;
  if (level > TheTraceLevel)
    return;
  FILE* out = OrkTraceStream();
  // The star pads an empty string to the indent: 4 gives four spaces. A negative width would pad
  // too, by its absolute value, hence the 0.
  fprintf(out, "TRACE%d: %*s", level, indent > 0 ? indent : 0, "");
  va_list args;
  va_start(args, fmt);
  WriteFormatted(out, "", fmt, args);
  va_end(args);
}

void OrkWarning(const char* fmt, ...)
{
  if (OrkIofSilenced())
    return;
  va_list args;
  va_start(args, fmt);
  WriteFormatted(OrkTraceStream(), "***WARNING: ", fmt, args);
  va_end(args);
}

void OrkError(const char* fmt, ...)
{
  if (OrkIofSilenced())
    return;
  va_list args;
  va_start(args, fmt);
  WriteFormatted(OrkDiagnosticStream(), "***ERROR: ", fmt, args);
  va_end(args);
}

void OrkOsError(const char* text)
{
  // Unlike OrkWarning and OrkError, this does not ask OrkIofSilenced. The caller must come here
  // before anything else changes errno.
  FILE* out = OrkTraceStream();
  fprintf(out, "***OSERROR: %s:%s\n", text, strerror(errno));
  fflush(out);
}

void OrkRequireFailed(const char* expression, const char* file, int line)
{
  Stop("Unexpected error, program requires: (%s)\n", expression, file, line, true);
}

void OrkFatal(const char* text, const char* file, int line)
{
  Stop("Unexpected error: %s\n", text, file, line, true);
}

void OrkBugCheckFailed(const char* expression, const char* file, int line)
{
  Stop("Internal bug check: (%s)\n", expression, file, line, false);
}

void OrkEnablePanicMessage()
{
  TheQuietFlag = false;
}

int OrkTraceLevel()
{
  return TheTraceLevel;
}

void OrkSetTraceLevel(int level)
{
  // Neither warning keeps the level from being set; with -1 even a trace of level 0 is held back.
  if (level > 5)
    OrkWarning("Trace level > 5...\n");
  if (level < 0)
    OrkWarning("Trace level negative...\n");
  TheTraceLevel = level;
}

void OrkSetTraceIndent(int n)
{
  TheTraceIndent = n;
}

void OrkTraceToStdout()
{
  OrkCloseTraceFile();
}
