#!/usr/bin/env python3
"""The files the web front end keeps in the data directory (each name
"zemtra_login.*" or "zemtra_web.*" its sources give) are each among the data
directory's own files (the list of app/core/models/TykUtil.cpp, which no
log or dump may be written to) and in the table of files of
docs/administration.md. Prints each name missing from either and fails when
there is one, so that a new file of the data directory is not left out.

    scripts/own-files.py [--root DIR]
"""
import argparse
import os
import re
import sys
from pathlib import Path

SOURCES = ["web", "app"]
NAME = re.compile(r'"(zemtra_(?:login|web)\.[a-z]+)"')
OWN_LIST = "app/core/models/TykUtil.cpp"
TABLE = "docs/administration.md"


def named(root):
    for folder in SOURCES:
        for path in sorted((root / folder).rglob("*.cpp")):
            if path.relative_to(root).as_posix() != OWN_LIST:
                yield from NAME.findall(path.read_text(errors="replace"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = Path(parser.parse_args().root).resolve()
    own = set(NAME.findall((root / OWN_LIST).read_text()))
    table = (root / TABLE).read_text()
    missing = []
    for name in sorted(set(named(root))):
        if name not in own:
            missing.append("%s: not among the data directory's own files of %s" % (name, OWN_LIST))
        if "| `%s`" % name not in table and ", `%s`" % name not in table:
            missing.append("%s: not in the table of files of %s" % (name, TABLE))
    print("\n".join(missing) if missing else "every file of the web front end is listed")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
