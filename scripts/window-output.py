#!/usr/bin/env python3
"""Console output of the windows: a window says what it refuses in a dialog
(WexWrp::ShowRefusal, TykSetStatus, the error dialog), never only on standard
output, which nobody at the display reads. Only the places listed below,
each for a time when no dialog can show, write to the console from the
window sources (framework/gui, app/tools). Prints each other call as
"file:line: call" and fails when there is one.

    scripts/window-output.py [--root DIR]
"""
import argparse
import os
import re
import sys
from pathlib import Path

SOURCES = ["framework/gui", "app/tools"]
SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp"}
# The files that may write to the console, and when they do.
ALLOWED = {
    "framework/gui/controllers/WexPanicMsg.cpp": "the panic as the program aborts",
    "framework/gui/controllers/WexSignals.cpp": "the display lost: no dialog can show",
    "framework/gui/toolmanager/WexDisplay.cpp": "the locale, before the first window",
    "framework/gui/widgets/WexIcon.cpp": "an icon the setup lacks",
    "framework/gui/widgets/WexWidXmText.cpp": "a refused text with no display to show it on",
    "framework/gui/wrappers/WexWrpTextFile.cpp": "an edit kept at a signal's end, with nobody to ask",
}
CALLS = ["OrkWarning", "OrkError", "OrkIofPrintf", "OrkIofPrintfAsIs", "OrkPutLatin1", "printf", "fprintf",
         "puts", "fputs", "perror"]
CALL = re.compile(r"(?<![\w:.>])(?:std::)?(%s)\s*\(" % "|".join(CALLS))
STREAMS = re.compile(r"(?<![\w:])std::(cout|cerr|clog)\b")
# Comments and literals, replaced by blanks that keep the line breaks.
HIDDEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(text):
    return HIDDEN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def found(root):
    for folder in SOURCES:
        for path in sorted((root / folder).rglob("*")):
            name = path.relative_to(root).as_posix()
            if path.suffix not in SUFFIXES or name in ALLOWED or not path.is_file():
                continue
            code = code_of(path.read_text(errors="replace"))
            for pattern in (CALL, STREAMS):
                for m in pattern.finditer(code):
                    yield name, code.count("\n", 0, m.start()) + 1, m.group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = Path(parser.parse_args().root).resolve()
    calls = sorted(set(found(root)))
    for name, line, call in calls:
        print("%s:%d: %s writes to the console: say it in a dialog (WexWrp::ShowRefusal)" % (name, line, call))
    if calls:
        print("%d console call(s) in the window sources." % len(calls))
        return 1
    print("No console output in the window sources but the listed places.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
