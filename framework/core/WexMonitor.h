// The framework's diagnostic output: errors, warnings, traces selected by a
// mask of categories, and plain messages. Lines go to the console (standard
// output, standard error while a web page is being answered) until a logger
// is installed, and in addition to the log file when one is open.
#ifndef WEXMONITOR_H
#define WEXMONITOR_H

#include "OrkMonitor.h"

class WexHandle;

// Trace categories: bits of the mask and of a trace call's level.
enum WexTraceCategory {
  WexTraceChangeUpdate = 1,
  WexTraceGarbColl = 2,
  WexTraceToolHnd = 4,
  WexTraceTransactions = 8,
  WexTraceActions = 16,
  WexTraceApplication = 0x1000000
};

void WexError(const char* aFormat, ...) ORK_PRINTF(1, 2);
void WexWarning(const char* aFormat, ...) ORK_PRINTF(1, 2);
void WexMessage(const char* aFormat, ...) ORK_PRINTF(1, 2);
// The same as WexMessage, in the form of the lexer's error function.
void WexMonitorMessage(const char* aFormat, ...) ORK_PRINTF(1, 2);
// Written only when aLevel shares a bit with the trace mask.
void WexTrace(int aLevel, const char* aFormat, ...) ORK_PRINTF(2, 3);

void WexTraceOn(int aBits);
// Switches the bits off; the bits that were on (0 when none was).
int WexTraceOff(int aBits);
bool WexIsTraceOn(int aBits);

// Appends to the file at aPath from now on (null: no log file). A file that
// cannot be opened gives false, and standard error takes its place.
bool WexSetLogFile(const char* aPath);
// The logger (a WexLogger or null) receives the lines instead of the console.
void WexSetLogger(const WexHandle& aLogger);
void WexGetLogger(WexHandle& aOut);
// Opens the logger tool on the logger unless it is open, or a try to open
// it has failed in this run.
void WexOpenLoggerTool();
// The logger tool was closed: the next line or request opens it again.
void WexLoggerToolClosed();

#endif
