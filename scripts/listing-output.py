#!/usr/bin/env python3
"""Listings of the command mode go out as one text: a command that prints
its lines one at a time in a loop formats, checks and converts each by
itself (a project's thousands of records took a quarter of `lpt`). The
lines are gathered into one text and printed once (OrkIofPrintLines, or
the text built as the lines are made). Prints each loop of the command
sources whose one statement is a console call as "file:line: call" and
fails when there is one.

    scripts/listing-output.py [--root DIR]
"""
import re
import sys

from source_scan import check, sources

SOURCES = ["app/core/commands", "Ork/src/commands"]
CALL = re.compile(r"(?<![\w:.>])(OrkIofPrintf|OrkIofPrintfAsIs|OrkPutLatin1|printf|fputs|puts)\s*\(")
LOOP = re.compile(r"\b(?:for|while)\s*\(")


def closing(code, at, opening, closing_char):
    """The index after the bracket that closes the one at code[at]."""
    depth = 0
    for index in range(at, len(code)):
        if code[index] == opening:
            depth += 1
        elif code[index] == closing_char:
            depth -= 1
            if depth == 0:
                return index + 1
    return len(code)


def loop_bodies(code):
    """The body of each loop, its one statement, without the braces of a
    block that holds only it."""
    for m in LOOP.finditer(code):
        start = closing(code, m.end() - 1, "(", ")")
        body = code[start:code.find(";", start) + 1].strip()
        yield start, body[1:].strip() if body.startswith("{") else body


def found(root):
    for name, code in sources(root, SOURCES, set()):
        for start, body in loop_bodies(code):
            m = CALL.match(body)
            if m:
                yield name, code.count("\n", 0, start) + 1, m.group(1)


def main():
    return check(__doc__, found, "prints in a loop: gather the lines and print them once (OrkIofPrintLines)",
                 "console call(s) in loops of the command sources",
                 "No command prints a listing a line at a time.")


if __name__ == "__main__":
    sys.exit(main())
