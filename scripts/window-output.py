#!/usr/bin/env python3
"""Console output of the windows: a window says what it refuses in a dialog
(WexWrp::ShowRefusal, TykSetStatus, the error dialog), never only on standard
output, which nobody at the display reads. Only the places listed below,
each for a time when no dialog can show, write to the console from the
window sources (framework/gui, app/tools). Prints each other call as
"file:line: call" and fails when there is one.

    scripts/window-output.py [--root DIR]
"""
import re
import sys

from source_scan import check, sources

SOURCES = ["framework/gui", "app/tools"]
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


def found(root):
    for name, code in sources(root, SOURCES, ALLOWED):
        for pattern in (CALL, STREAMS):
            for m in pattern.finditer(code):
                yield name, code.count("\n", 0, m.start()) + 1, m.group(1)


def main():
    return check(__doc__, found, "writes to the console: say it in a dialog (WexWrp::ShowRefusal)",
                 "console call(s) in the window sources",
                 "No console output in the window sources but the listed places.")


if __name__ == "__main__":
    sys.exit(main())
