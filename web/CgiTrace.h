// Diagnostic lines of web requests, appended to a trace file that an
// administrator has made: "$ZEMTRA_CGI_TRACE", else "CgiTrace.txt" in the
// data directory. The file is used only when it exists as a regular file
// owned by the real user (OrkOpenTraceFile); it is never created and a link
// is never followed, so nobody else can switch the trace on or redirect it. Never trace a
// password or a login token. Each call writes one line: the newline that
// ends the text ends it, and every other control character and backslash
// is written as an escape ("\x0a", "\\"), so that what a request sends
// cannot add lines of its own.
#ifndef CGITRACE_H
#define CGITRACE_H

#include "OrkMonitor.h"

void CgiTrace(const char* aFormat, ...) ORK_PRINTF(1, 2);

#endif
