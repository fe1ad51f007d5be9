// The monitor: error, warning, trace and operating-system lines, and the
// fatal stops that report through the error channel.
#ifndef ORKMONITOR_H
#define ORKMONITOR_H

#include <cstdio>

#define ORK_PRINTF(fmtIndex, argIndex) __attribute__((format(printf, fmtIndex, argIndex)))

bool OrkSetTraceFile(const char* path);
bool OrkCloseTraceFile();
void OrkTrace(int level, const char* fmt, ...) ORK_PRINTF(2, 3);
void OrkWarning(const char* fmt, ...) ORK_PRINTF(1, 2);
void OrkError(const char* fmt, ...) ORK_PRINTF(1, 2);
void OrkOsError(const char* text);
// A fatal stop ends the process with abort(), after the handler set here
// if there is one. A handler may leave by throwing instead: the fuzz targets
// take a clear stop on damaged input as the accepted end of one input.
void OrkSetStopHandler(void (*aHandler)());
[[noreturn]] void OrkStopProcess();
[[noreturn]] void OrkRequireFailed(const char* expression, const char* file, int line);
[[noreturn]] void OrkFatal(const char* text, const char* file, int line);
[[noreturn]] void OrkBugCheckFailed(const char* expression, const char* file, int line);
void OrkEnablePanicMessage();
int OrkTraceLevel();
void OrkSetTraceLevel(int level);
void OrkSetTraceIndent(int n);
void OrkTraceToStdout();

// Where "standard output" diagnostics go: standard output normally, standard
// error while a web request is answered (the page owns standard output).
FILE* OrkDiagnosticStream();
// The current trace file (the diagnostic stream unless one was opened).
FILE* OrkTraceStream();

#define OrkRequire(cond, text) ((cond) ? (void)0 : OrkRequireFailed(text, __FILE__, __LINE__))
#define OrkBugCheck(cond) ((cond) ? (void)0 : OrkBugCheckFailed(#cond, __FILE__, __LINE__))

#endif
