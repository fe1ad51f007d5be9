#!/usr/bin/env python3
"""Lines of a load: a load says what it did through its report
(TykLoadReport), which holds each line until the load's outcome is known and
tells the lines of a change only once it is committed, so that nothing not
stored is ever said loaded. In the load's sources only the functions listed
below, each before the load changes anything or after its outcome, write a
line themselves. Prints each other call as "file:line: call in function"
and fails when there is one.

    scripts/load-output.py [--root DIR]
"""
import argparse
import os
import re
import sys
from pathlib import Path

# The load's sources, and the functions in them that may write, and when.
ALLOWED = {
    "app/core/commands/TykCmdLoad.cpp": {
        "CheckDump": "the file is no dump: nothing is loaded",
        "OpenDump": "the file cannot be read: nothing is loaded",
        "NoNul": "the file holds a NUL byte: nothing is loaded",
        "ToLatin1": "the file's characters, before the load",
    },
    "app/core/models/TykBackupBlocks.cpp": {},
    "app/core/models/TykMdlProject.cpp": {
        "AddTimeRec": "a record the project cannot take, the failure itself",
    },
    "app/core/models/TykMdlResource.cpp": {},
    "app/core/models/TykMdlPerson.cpp": {},
    "app/tools/reports/TykWrpImport.cpp": {
        "LogLine": "the import's log, which the report tells into",
        "NothingImported": "the outcome: nothing imported",
        "Import": "before the load, and the failed write after it",
    },
}
CALLS = ["WexError", "WexWarning", "WexMessage", "WexMonitorMessage", "OrkError", "OrkWarning", "OrkIofPrintf",
         "OrkIofPrintfAsIs", "OrkPutLatin1", "printf", "fprintf", "puts", "fputs", "perror", "aLog", "aLogAsIs"]
CALL = re.compile(r"(?<![\w:.>])(?:std::)?(%s)\s*\(" % "|".join(CALLS))
STREAMS = re.compile(r"(?<![\w:])std::(cout|cerr|clog)\b")
# A function's definition starts at the line's start: its name is the last
# word before the first parenthesis.
DEFINITION = re.compile(r"^(?!#|namespace\b|template\b)[A-Za-z_][^;(]*?(\w+)\s*\(", re.M)
# Comments and literals, replaced by blanks that keep the line breaks.
HIDDEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(text):
    return HIDDEN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def found(root):
    for name, allowed in sorted(ALLOWED.items()):
        code = code_of((root / name).read_text(errors="replace"))
        starts = [(m.start(), m.group(1)) for m in DEFINITION.finditer(code)]
        for pattern in (CALL, STREAMS):
            for m in pattern.finditer(code):
                function = next((f for at, f in reversed(starts) if at < m.start()), "")
                if function not in allowed:
                    yield name, code.count("\n", 0, m.start()) + 1, m.group(1), function


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = Path(parser.parse_args().root).resolve()
    calls = sorted(set(found(root)))
    for name, line, call, function in calls:
        print("%s:%d: %s in %s writes a line of the load: hold it in its TykLoadReport" % (name, line, call, function))
    if calls:
        print("%d line(s) of the load written past its report." % len(calls))
        return 1
    print("Every line of the load goes through its report but the listed places.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
