#!/usr/bin/env python3
"""No source of the web front end walks the persons of the time database
(their library, TykMdlPerson::GetPersonLib): a request finds its person by
one keyed look-up (TykMdlPerson::FindPerson, the slot of
zemtra_login.persons), so that its cost does not grow with the persons.
Prints each place that walks them and fails when there is one.

    scripts/person-walks.py [--root DIR]
"""
import argparse
import os
import re
import sys
from pathlib import Path

WALK = re.compile(r"\bGetPersonLib\b")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = Path(parser.parse_args().root).resolve()
    walks = []
    for path in sorted((root / "web").glob("*.[ch]*")):
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            if WALK.search(line):
                walks.append("%s:%d: %s" % (path.relative_to(root), number, line.strip()))
    print("\n".join(walks) if walks else "no web source walks the persons")
    return 1 if walks else 0


if __name__ == "__main__":
    sys.exit(main())
