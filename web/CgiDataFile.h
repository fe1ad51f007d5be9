// The web's own files beside the databases (the login key, the failed-login
// record and the waiting places) are opened the one way: never waiting on
// what stands in a file's place (a FIFO, a device), never following a link,
// and used only when they are regular files private to this user.
#ifndef CGIDATAFILE_H
#define CGIDATAFILE_H

#include "OrkDString.h"

// The descriptor of aPath opened with aFlags (O_CREAT makes it, mode 0600,
// or 0660 in a set-group-id program), or -1 with aProblem saying what is
// wrong: "cannot be opened (<reason>)", "is not a regular file" or "is not a
// private file of this user (mode 0600)" ("is not a file of this
// installation's group alone (mode 0660)"). errno is then that of the open, EACCES when the file is of the
// wrong kind or mode, so that a caller makes only a missing file (ENOENT).
// The open is that of every file of the data directory (OrkOpenRegularFile);
// this adds the mode and the web's words.
int CgiOpenDataFile(const char* aPath, int aFlags, OrkDString& aProblem);

#endif
