#!/usr/bin/env python3
"""Calls that open, make, rename or remove a file by name outside the file
module: only Ork/src/base/OrkFiles.cpp, OrkRegularFile.cpp and
OrkOutputFile.cpp call open, fopen, mkstemp, rename, unlink and their kind
of the system or the C library; every other source takes files through
OrkFiles.h, so that one set of rules covers every file the program touches.
Prints each call found as "file:line: call" and fails when there is one.

    scripts/file-calls.py [--root DIR]
"""
import re
import sys

from source_scan import check, sources

# The program's sources; tests, benchmarks and fuzz targets make their own files.
SOURCES = ["Ork/src", "lexer", "postscript", "framework", "app", "web"]
MODULE = {"Ork/src/base/OrkFiles.cpp", "Ork/src/base/OrkRegularFile.cpp", "Ork/src/base/OrkOutputFile.cpp"}

CALLS = ["open", "open64", "openat", "openat2", "creat", "creat64", "fopen", "fopen64", "freopen", "fdopen",
         "mkstemp", "mkstemps", "mkostemp", "mkostemps", "mkdtemp", "tmpfile", "tmpnam", "tempnam", "rename",
         "renameat", "renameat2", "unlink", "unlinkat", "remove", "rmdir", "link", "linkat", "symlink",
         "symlinkat", "mkfifo", "mkfifoat", "mknod", "mknodat", "truncate", "opendir"]
# A free call: not a member (".", "->"), not another class's or namespace's
# function ("Foo::open"), but the global or std one ("::open", "std::remove").
CALL = re.compile(r"(?:(?<![\w:.>])|(?<=std::)|(?<=[^\w:]::))(%s)\s*\(" % "|".join(CALLS))
STREAMS = re.compile(r"(?<![\w:])(?:std::)?(ifstream|ofstream|fstream|filebuf)\b")


def arguments(code, start):
    """The number of top-level arguments of the call whose "(" is at start."""
    depth, commas = 0, 0
    for c in code[start:]:
        depth += c in "([{"
        depth -= c in ")]}"
        if depth == 0:
            break
        commas += c == "," and depth == 1
    return commas + 1


def calls_in(code):
    """(line, call) for each file call in the code."""
    for m in CALL.finditer(code):
        # std::remove of three arguments is the algorithm, not the file call.
        if m.group(1) == "remove" and arguments(code, code.index("(", m.start(1))) == 3:
            continue
        yield code.count("\n", 0, m.start()) + 1, m.group(1)
    for m in STREAMS.finditer(code):
        yield code.count("\n", 0, m.start()) + 1, m.group(1)


def found(root):
    for name, code in sources(root, SOURCES, MODULE):
        for line, call in calls_in(code):
            yield name, line, call


def main():
    return check(__doc__, found, "outside the file module (Ork/src/base/OrkFiles.h)",
                 "file call(s) outside the file module", "No file call outside the file module.")


if __name__ == "__main__":
    sys.exit(main())
