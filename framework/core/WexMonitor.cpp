/*
 * Formats diagnostic lines and sends each to the logger or, when none is set, to the console, and
 * also to the log file if one is open. The printf-style entries all pass through Emit, which ends
 * by trying to open the logger tool. The mask, the log file and the tool flags live in one shared
 * state, made on first use so that lines can be written early in the run.
 */
#include "WexMonitor.h"

#include "WexLogger.h"
#include "WexToolLink.h"

#include "OrkDString.h"
#include "OrkDate.h"
#include "OrkFiles.h"
#include "OrkIof.h"
#include "OrkTypedText.h"

#include <cstdarg>

namespace {
// The values index ThePrefixes, so both must keep the same order.
enum LineKind { ErrorLine, WarningLine, TraceLine, MessageLine };

// The prefixes of the console and the log file.
const char* const ThePrefixes[] = {"***ERROR: ", "***WARNING: ", "Trace: ", ""};

struct MonitorState
{
  int TheTraceMask = 0;
  FILE* TheLogFile = nullptr;
  bool TheToolTried = false;
  bool TheToolOpened = false;
};

MonitorState& State()
{
  static MonitorState theState;
  return theState;
}

// Made on first use and never destroyed: lines may be written during exit.
WexLoggerWexHandle& Logger()
{
  static WexLoggerWexHandle* theLogger = new WexLoggerWexHandle;
  return *theLogger;
}

void WriteLine(FILE* aOut, LineKind aKind, const OrkDString& aText)
{
  OrkDString line(ThePrefixes[aKind]);
  line.AppendFormat("%s\n", static_cast<const char*>(aText));
  // Flushed line by line, so that the output is not left in a buffer if the program dies.
  OrkPutLatin1(line, aOut);
  fflush(aOut);
}

void ToLogger(LineKind aKind, const OrkDString& aText)
{
  // The local handle keeps the logger alive if the call leads to WexSetLogger replacing it.
  WexLoggerWexHandle logger = Logger();
  switch (aKind) {
  case ErrorLine:
    logger->Error(aText);
    break;
  case WarningLine:
    logger->Warning(aText);
    break;
  case TraceLine:
    logger->Trace(aText);
    break;
  case MessageLine:
    logger->Message(aText);
    break;
  }
}

void Emit(LineKind aKind, const char* aFormat, va_list aArgs)
{
  // Silencing drops errors, warnings and messages, but traces still pass, as they were asked for
  // through the mask.
  if (aKind != TraceLine && OrkIofSilenced())
    return;
  OrkDString text;
  text.VFormat(aFormat, aArgs);
  if (Logger().IsNull())
    WriteLine(OrkDiagnosticStream(), aKind, text);
  else
    ToLogger(aKind, text);
  if (State().TheLogFile)
    WriteLine(State().TheLogFile, aKind, text);
  WexOpenLoggerTool();
}
} // namespace

// The printf-style entries that always write differ only in the kind of
// line: each hands its arguments to Emit.
#define WEX_EMITTING_ENTRY(Name, Kind)   \
  void Name(const char* aFormat, ...)    \
  {                                      \
    va_list args;                        \
    va_start(args, aFormat);             \
    Emit(Kind, aFormat, args);           \
    va_end(args);                        \
  }

WEX_EMITTING_ENTRY(WexError, ErrorLine)
WEX_EMITTING_ENTRY(WexWarning, WarningLine)
WEX_EMITTING_ENTRY(WexMessage, MessageLine)
WEX_EMITTING_ENTRY(WexMonitorMessage, MessageLine)

#undef WEX_EMITTING_ENTRY

void WexTrace(int aLevel, const char* aFormat, ...)
{
  // Tested before formatting, so a trace that is switched off costs little.
  if (!WexIsTraceOn(aLevel))
    return;
  va_list args;
  va_start(args, aFormat);
  Emit(TraceLine, aFormat, args);
  va_end(args);
}

void WexTraceOn(int aBits)
{
  State().TheTraceMask |= aBits;
}

// With a mask of 7, switching off 12 returns 4 and leaves 3. Passing the result to WexTraceOn
// restores what was cleared.
int WexTraceOff(int aBits)
{
  int cleared = State().TheTraceMask & aBits;
  State().TheTraceMask &= ~aBits;
  return cleared;
}

bool WexIsTraceOn(int aBits)
{
  return (State().TheTraceMask & aBits) != 0;
}

bool WexSetLogFile(const char* aPath)
{
  MonitorState& state = State();
  // Standard error may be standing in after a failed open and must not be closed.
  if (state.TheLogFile && state.TheLogFile != stderr)
    fclose(state.TheLogFile);
  if (state.TheLogFile != stderr)
    state.TheLogFile = nullptr;
  if (!aPath)
    return true;
  OrkDString why;
  FILE* file = OrkOpenLogFile(aPath, why);
  if (!file) {
    // Set before the report, so that the error line below already reaches standard error.
    state.TheLogFile = stderr;
    WexError("Cannot open log-file %s: %s", aPath, static_cast<const char*>(why));
    return false;
  }
  state.TheLogFile = file;
  OrkDate now;
  now.SetNow();
  OrkDString when;
  fprintf(file, "\nStart logging: %s\n", static_cast<const char*>(now.Format(when)));
  fflush(file);
  return true;
}

void WexSetLogger(const WexHandle& aLogger)
{
  Logger() = aLogger;
}

void WexGetLogger(WexHandle& aOut)
{
  aOut = Logger();
}

void WexOpenLoggerTool()
{
  MonitorState& state = State();
  if (state.TheToolTried || state.TheToolOpened || !WexGetToolLink() || Logger().IsNull())
    return;
  // Marked first: opening the tool writes lines that come back here.
  state.TheToolTried = true;
  WexHandle logger = Logger();
  if (WexOpenToolOnTModel(logger)) {
    // Success clears the tried mark, so the tool can open again once it is closed; after a failure
    // the mark stays and blocks further tries.
    state.TheToolOpened = true;
    state.TheToolTried = false;
  }
}

void WexLoggerToolClosed()
{
  State().TheToolOpened = false;
}
