// The files the program writes for a person by a name the person gives (a
// dump, an export, a ten-day form, a log file) are opened here
// alone, by the rules the kernel keeps for sticky folders that everybody
// writes to (/tmp) when protected_fifos, protected_regular and
// protected_symlinks are on, whatever the system sets: what stands at the
// name there and is not the real user's (a FIFO, a file, a link) is never
// written, as another login may have put it there to catch or stall the
// output. A FIFO is never waited on: with nobody reading it the open fails
// at once, so that a database held meanwhile is never held waiting.
// Nor is a file of the data directory ever written (OrkOwnerOfFile).
// A refusal is said in a line of the program's output ("... : not
// written.") and leaves errno EPERM, a FIFO without a reader ENXIO; the
// forms with aWhy tell it in words as well ("it is a FIFO that nobody
// reads", or the system's reason for a failed open).
#ifndef ORKOUTPUTFILE_H
#define ORKOUTPUTFILE_H

#include "OrkDString.h"

#include <cstdio>
#include <sys/types.h>

// Whether the rules let the output at aPath be written (made anew, or
// replaced by a file made beside it); false after the line.
bool OrkOutputAllowed(const char* aPath, OrkDString& aWhy);
bool OrkOutputAllowed(const char* aPath);
// open(2) of an output with aFlags (O_WRONLY or O_RDWR, O_CREAT, O_TRUNC,
// O_APPEND) and aMode for a new file; close-on-exec. -1 when refused.
int OrkOpenOutputFile(const char* aPath, int aFlags, mode_t aMode, OrkDString& aWhy);
int OrkOpenOutputFile(const char* aPath, int aFlags, mode_t aMode);
// The same as a stream, "w" or "a" (aAppend); null when refused.
FILE* OrkOpenOutputStream(const char* aPath, bool aAppend, mode_t aMode = 0600);

#endif
