#!/usr/bin/env python3
"""Every test of a build either runs the build's compiled code or carries the
label `source`, which the sanitizer run leaves out: a test whose command
and arguments name no program of the build (a check of the sources or the
docs) gives the same verdict in both builds. Lists the tests that do
neither; exit status 1 when there is one."""
import argparse
import json
import os
import subprocess
import sys


def runs_compiled_code(build, command):
    """Whether the command or one of its arguments is a program of the build,
    or the build directory itself, where a test takes its programs from."""
    for word in command:
        path = os.path.realpath(word)
        if path == build:
            return True
        if path.startswith(build + os.sep) and os.path.isfile(path) and os.access(path, os.X_OK):
            return True
    return False


def prop(test, name, default):
    for found in test.get("properties", []):
        if found["name"] == name:
            return found["value"]
    return default


def exempt(test):
    """Labelled source, or the set-up or clean-up of a fixture that tests of
    the build require, which runs wherever they do."""
    return "source" in prop(test, "LABELS", []) or prop(test, "FIXTURES_CLEANUP", None) \
        or prop(test, "FIXTURES_SETUP", None)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the build directory whose tests are listed")
    args = parser.parse_args()
    build = os.path.realpath(args.build)
    listed = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, text=True, check=True)
    tests = json.loads(listed.stdout)["tests"]
    unlabelled = [t["name"] for t in tests
                  if not exempt(t) and not runs_compiled_code(build, t.get("command", []))]
    for name in unlabelled:
        print("%s: runs no program of the build and has no label source" % name)
    if not tests:
        print("no tests listed in " + build)
        return 1
    return 1 if unlabelled else 0


if __name__ == "__main__":
    sys.exit(main())
