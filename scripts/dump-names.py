#!/usr/bin/env python3
"""Names of the dump: each block and entry name of a dump is written once,
in the format's table (TykDumpFormat), and every reader names them by row.
A source that reads a restore stream (it names QamRestoreStream or
QamBlock) holds no text equal to a name of the table, but where it names a
stored class or attribute of the object store; nothing passes a name to the
table itself. Prints each such place as "file:line: ..." and fails when
there is one.

    scripts/dump-names.py [--root DIR]
"""
import argparse
import os
import re
import sys
from pathlib import Path

TABLE = "app/core/base/TykDumpFormat.cpp"
FOLDERS = ["app", "web", "framework"]
ROW = re.compile(r'\{R::\w+, "(\w+)", "(\w*)", K::\w+\}')
READER = re.compile(r"\bQam(RestoreStream|Block)\b")
# Class and attribute names of the object store, which share some names
# with the dump but are a format of their own.
STORE = re.compile(r"\b(Attribute|BeginClass|VisitAsLong|TykVersionedAttributes|NewObject|IsOfType|"
                   r"TykLookupOrCreateNamed)\s*\(")
TO_TABLE = re.compile(r'\bTykDumpFormat::\w+\s*\(\s*"')
# Comments, replaced by blanks that keep the line breaks; literals stay.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
LITERAL = re.compile(r'"((?:\\.|[^"\\\n])*)"')


def code_of(text):
    def hide(m):
        token = m.group(0)
        return re.sub(r"[^\n]", " ", token) if token.startswith("/") else token
    return TOKEN.sub(hide, text)


def table_names(root):
    names = set()
    for block, entry in ROW.findall((root / TABLE).read_text()):
        names.update(n for n in (block, entry) if n)
    return names


def sources(root):
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.relative_to(root).as_posix() != TABLE:
                yield path


def found(root):
    names = table_names(root)
    for path in sources(root):
        name = path.relative_to(root).as_posix()
        code = code_of(path.read_text(errors="replace"))
        reader = READER.search(code) is not None
        for number, line in enumerate(code.splitlines(), 1):
            if TO_TABLE.search(line):
                yield name, number, "a name passed to the format's table: name the row"
            if reader and not STORE.search(line):
                for literal in LITERAL.findall(line):
                    if literal in names:
                        yield name, number, '"%s" names a block or entry of the dump outside its table' % literal


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = Path(parser.parse_args().root).resolve()
    places = sorted(set(found(root)))
    for name, line, what in places:
        print("%s:%d: %s" % (name, line, what))
    if places:
        print("%d place(s) name the dump's blocks or entries themselves." % len(places))
        return 1
    print("Every reader names the dump's blocks and entries by the rows of its table.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
