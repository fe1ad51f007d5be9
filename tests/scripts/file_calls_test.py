#!/usr/bin/env python3
"""The check of file calls fails on a planted fopen in a front-end source
and passes on the tree: a copy of the sources, once as it is, once with
the call added to a web command (beside a comment and a text that only
name fopen, which do not count)."""
from planted_tree import run_planted

PLANTED = "web/CgiCmdMainMenu.cpp"


def main():
    planted, lines = run_planted(
        "file-calls.py", ["Ork/src", "lexer", "postscript", "framework", "app", "web"], PLANTED,
        ['// fopen("comment", "r") is no call', 'const char* TheNamed = "fopen(text)";',
         'FILE* Planted() { return fopen("/etc/passwd", "r"); }'])
    assert planted.returncode == 1, planted.stdout
    expected = "%s:%d: fopen outside the file module" % (PLANTED, len(lines))
    assert expected in planted.stdout, planted.stdout
    assert planted.stdout.count("outside the file module (") == 1, planted.stdout
    print("The planted fopen fails the check; the tree passes.")


if __name__ == "__main__":
    main()
