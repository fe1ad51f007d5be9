// The one door for files. Every file the program opens, makes, renames or
// removes by name goes through this module, and only its three sources
// (OrkFiles.cpp, OrkRegularFile.cpp, OrkOutputFile.cpp) call open, fopen,
// mkstemp, rename, unlink and their kind; scripts/file-calls.py fails the
// build's tests when any other source does. Each file is taken under one of
// four rules:
//  - an input a user names (a dump to load, a command file, an import, a
//    setup source, a text to load): a regular file only, followed through
//    links, opened once and never waited on; a FIFO, a device, a directory
//    or a missing file is refused with the reason in words, and so is a
//    file of the data directory (OrkOpenInputFile);
//  - an output a user names (a dump, an export, a report, a form, a print to
//    a file): the sticky-folder rules of OrkOutputFile.h, never a file of the
//    data directory, new files private (0600), a regular file written whole
//    beside it and renamed into its place (OrkWriteWhole);
//  - the data directory's own files (data files, logs, locks, keys): a
//    regular file of the directory, never through a link in its last part
//    (OrkRegularFile.h);
//  - log files and traces: the output rules, appended to, made 0600
//    (OrkOpenLogFile).
#ifndef ORKFILES_H
#define ORKFILES_H

#include "OrkDString.h"
#include "OrkOutputFile.h"
#include "OrkRegularFile.h"

#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>

// Whose own file a path is. A rule answers what owns aPath ("the open
// database tramvok"), or "" when it is none of its files; the layers that
// keep files (the databases, the application's data directory) add theirs
// from a static initialiser.
using OrkFileOwnerRule = OrkDString (*)(const char* aPath);
void OrkAddFileOwnerRule(OrkFileOwnerRule aRule);
// What owns aPath by the first rule that names an owner; "" for none.
OrkDString OrkOwnerOfFile(const char* aPath);
// Whether two names lead to one file: the same device and inode where both
// are there, otherwise the same real folder and last part.
bool OrkIsSameFile(const char* aPath, const char* aOther);

// An input a user names, opened read-only once (close-on-exec), or -1 with
// aWhy telling why in words ("a FIFO, not a regular file", the system's
// reason, "it is a file of the open database tramvok").
int OrkOpenInputFile(const char* aPath, OrkDString& aWhy);
// The same as a stream; null with aWhy.
FILE* OrkOpenInputStream(const char* aPath, OrkDString& aWhy);
// The whole input into aBytes; false with aWhy. aOpened, when given, tells
// a read that failed (a disk's error) from an open that was refused.
bool OrkReadInputFile(const char* aPath, std::string& aBytes, OrkDString& aWhy, bool* aOpened = nullptr);

// How OrkWriteWhole puts the new file in its place: over the old one, or
// only where there is none yet (the first of two writers wins, EEXIST for
// the second; EEXIST as well for anything at the name, whoever's, before
// any output rule is asked).
enum class OrkWholeFilePlace { Replace, NewOnly };
// The rule the target is taken under: an output a user names; one that is
// private whatever the file it replaces allowed (a dump holds password
// hashes); or a file of the data directory, which is never followed
// through a link nor written in place.
enum class OrkWholeFileRule { Output, PrivateOutput, OwnFile };

// The one "write beside, then rename". aWrite fills a new, empty file made
// beside aTarget (given by its path and its open descriptor, which it must
// not close) and answers whether all went out; the file is synced and then
// takes aTarget's name, so that aTarget is either as it was or whole. A
// new file gets aMode, a replaced one keeps its permissions (a private
// output gets aMode as well). A link at
// aTarget is followed (the file it names is replaced) where the output
// rules let it be; something that is no regular file (a terminal, a pipe,
// a FIFO with a reader) is written in place through aWrite. An output that
// is there but that may not be written (its mode gives nobody write
// permission, or the file system refuses to open it for writing) is never
// replaced.
// Answers 0, or the errno value of the failure; a refusal of the output
// rules has said its line and answers EPERM (ENXIO for a FIFO nobody
// reads), with aWhy in words in each case.
int OrkWriteWhole(const char* aTarget, mode_t aMode, OrkWholeFilePlace aPlace, OrkWholeFileRule aRule,
                  const std::function<bool(const char* aPath, int aDescriptor)>& aWrite, OrkDString& aWhy);
// aLength bytes held in memory as an output a user names, written whole by
// OrkWriteWhole; a new file is private (0600).
int OrkWriteWholeOutput(const char* aTarget, const char* aBytes, size_t aLength, OrkWholeFilePlace aPlace,
                        OrkDString& aWhy);
// aLength bytes to a descriptor, again after a short write or a signal;
// false with errno set (ENOSPC for a write that took nothing).
bool OrkWriteAll(int aDescriptor, const void* aBytes, size_t aLength);
// The same at aOffset of the file (pwrite): a short write goes on with the
// rest, so that the failure, if any, has its own reason.
bool OrkWriteAllAt(int aDescriptor, const void* aBytes, size_t aLength, off_t aOffset);

// A log file or a trace, opened for appending under the output rules, made
// private (0600); never a file of the data directory. Null with aWhy.
FILE* OrkOpenLogFile(const char* aPath, OrkDString& aWhy);
// A trace that is there already, appended to only when it is a regular file
// of the real user (a trace is never made by the program); -1 otherwise.
int OrkOpenTraceFile(const char* aPath);

// Removes or renames a name; false with errno.
bool OrkRemoveFile(const char* aPath);
bool OrkRenameFile(const char* aFrom, const char* aTo);
// A folder opened to sync its names (read-only, close-on-exec); -1 with errno.
int OrkOpenFolder(const char* aPath);
// /dev/null, to stand in for a standard stream; -1 with errno.
int OrkOpenNullDevice(int aFlags);

#endif
