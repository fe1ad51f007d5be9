"""What the checks of the program's sources share: the source files of some
folders with their comments and literals blanked, and a main that prints
each call found as "file:line: call ..." and fails when there is one."""
import argparse
import os
import re
from pathlib import Path

SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp"}
# Comments and literals, replaced by blanks that keep the line breaks.
HIDDEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(text):
    return HIDDEN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def sources(root, folders, skipped):
    """(name, code) of each source file under the folders, but the skipped names."""
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            name = path.relative_to(root).as_posix()
            if path.suffix in SUFFIXES and name not in skipped and path.is_file():
                yield name, code_of(path.read_text(errors="replace"))


def check(doc, found, wrong, counted, clean):
    """Runs found(root), which yields (name, line, call), on the tree that
    --root names (the checkout by default): prints each call with the words
    wrong, then their count with counted, or clean when there is none."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = Path(parser.parse_args().root).resolve()
    calls = sorted(set(found(root)))
    for name, line, call in calls:
        print("%s:%d: %s %s" % (name, line, call, wrong))
    if calls:
        print("%d %s." % (len(calls), counted))
        return 1
    print(clean)
    return 0
