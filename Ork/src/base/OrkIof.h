// Console helpers of the command mode: prompting and reading standard input.
// All of them are silent while the program is not interactive (web requests).
#ifndef ORKIOF_H
#define ORKIOF_H

#include "OrkInteractive.h"
#include "OrkMonitor.h"
#include "OrkTmpArray.h"

// Output is buffered: it goes out when a line is read and after each command.
// Text is kept in ISO-8859-1 and goes out in the charset of the terminal.
void OrkIofPrintf(const char* fmt, ...) ORK_PRINTF(1, 2);
// Output that is in the terminal's charset already, such as a refusal that
// quotes a character as it was typed or as a file holds it: out as it is.
void OrkIofPrintfAsIs(const char* fmt, ...) ORK_PRINTF(1, 2);
// Each line followed by a line end, all in one print: a listing of
// thousands of lines is formatted and converted once, not line by line.
void OrkIofPrintLines(const OrkDStringOrkTmpArray& aLines);
void OrkIofFlush();
// While aSilenced (when not null) says so, the output above goes nowhere: a
// command that met a failed read says that failure and nothing after it.
// Gives back the test it replaces.
using OrkIofSilenceTest = bool (*)();
OrkIofSilenceTest OrkIofSilenceWhen(OrkIofSilenceTest aSilenced);
// The test above says silence now. The error, warning and message lines
// (OrkError, WexError, WexMessage) keep it too: what a command reports after
// its failed read is about the blank stand-ins of what could not be read,
// not about the data.
bool OrkIofSilenced();
bool OrkIofReadLine(const char* prompt, OrkDString& line);
bool OrkIofReadInt(const char* prompt, int& value);
// True when the last line read was refused (its reason printed): a NUL
// byte, or a text the stored charset cannot hold.
bool OrkIofLineRefused();
// True once a read found the end of standard input.
bool OrkIofEndOfInput();
// Forget an earlier end of input (tests that feed a new stdin).
void OrkIofResetEndOfInput();

#endif
