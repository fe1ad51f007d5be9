#!/usr/bin/env python3
"""The check of file calls fails on a planted fopen in a front-end source
and passes on the tree: a copy of the sources, once as it is, once with
the call added to a web command (beside a comment and a text that only
name fopen, which do not count)."""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "file-calls.py"
FOLDERS = ["Ork/src", "lexer", "postscript", "framework", "app", "web"]
PLANTED = "web/CgiCmdMainMenu.cpp"


def check(root):
    return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True)


def main():
    scratch = os.environ.get("ZEMTRA_TEST_TMP")
    if scratch:
        os.makedirs(scratch, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="file-calls-", dir=scratch) as work:
        copy = Path(work)
        for folder in FOLDERS:
            shutil.copytree(ROOT / folder, copy / folder, ignore=shutil.ignore_patterns("*.png", "*.o"))
        clean = check(copy)
        assert clean.returncode == 0, clean.stdout
        front = copy / PLANTED
        lines = front.read_text().splitlines()
        lines += ['// fopen("comment", "r") is no call', 'const char* TheNamed = "fopen(text)";',
                  'FILE* Planted() { return fopen("/etc/passwd", "r"); }']
        front.write_text("\n".join(lines) + "\n")
        planted = check(copy)
        assert planted.returncode == 1, planted.stdout
        expected = "%s:%d: fopen outside the file module" % (PLANTED, len(lines))
        assert expected in planted.stdout, planted.stdout
        assert planted.stdout.count("outside the file module (") == 1, planted.stdout
    print("The planted fopen fails the check; the tree passes.")


if __name__ == "__main__":
    main()
