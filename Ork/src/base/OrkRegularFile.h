// Opens a file that a data directory keeps as its own: a data file, a log,
// a lock file, a key. Only a regular file is taken. The open never follows
// a symbolic link in the path's last part and never waits: a FIFO or a
// device would block the open or every read, so the kind is looked at
// before the open (a device or a FIFO is never opened) and again on the
// open file; then reads and writes wait as usual. A path reached through a
// link the caller accepts is resolved by the caller first.
#ifndef ORKREGULARFILE_H
#define ORKREGULARFILE_H

#include "OrkDString.h"

#include <sys/types.h>

// aFlags are those of open(2); O_CREAT makes a missing file of
// OrkUtilDataFileMode: private (0600), or the group's (0660) while a
// set-group-id program's rights are raised. The open descriptor
// (close-on-exec), or -1: then aWhy says why in words, the system's reason
// or what the path is instead of a regular file, and errno tells the
// system's reason (EINVAL for a file of another kind, ELOOP for a symbolic
// link). aMade, when given, tells whether this open
// made the file.
int OrkOpenRegularFile(const char* aPath, int aFlags, OrkDString& aWhy, bool* aMade = nullptr);
// What a file that is no regular one is, in words ("a FIFO", "a device").
const char* OrkKindOfFile(mode_t aMode);

#endif
