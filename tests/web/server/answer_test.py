"""A timesheet update through lighttpd is answered as soon as its commit is
durable and its page written: the close of the database that follows (held
back here by a slow sync as it puts the committed blocks into the data file)
keeps neither the answer waiting nor is it cut short by the server's SIGTERM
at the end of the output. The next program finds the file closed and the
hours stored."""
import os
import re
import sys
import tempfile
import time

from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login, test_arguments

# The update's commit is the sync of its log; the second sync is the first
# of the close, which puts the committed blocks into the data file, and the
# preloaded library (slow_sync.c) holds it back this long.
CLOSING_SYNC = 2
CLOSING_DELAY = 1.5


def main():
    args = test_arguments("--slow-sync")
    os.makedirs(args.work, exist_ok=True)
    wrapper = os.path.join(tempfile.mkdtemp(prefix="slow-close-", dir=os.path.abspath(args.work)), "slow_close")
    with open(wrapper, "w") as f:
        # The program itself takes the wrapper's place: the server's SIGTERM
        # reaches it. A sanitized build accepts a library loaded before its own.
        f.write("#!/bin/sh\nexport LD_PRELOAD='%s' ZEMTRA_SLOW_SYNC=%d "
                "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"\nexec '%s'\n"
                % (os.path.abspath(args.slow_sync), CLOSING_SYNC, os.path.abspath(args.zemtra)))
    os.chmod(wrapper, 0o755)
    user = login()
    failures = []
    with ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([user]), {"slow_close": wrapper}) as server:
        fields = {"cmd": "UpdateTimesheet", "User": user, "Passwd": PASSWORD, "Week": "00-13", "p0": "P1",
                  "0:0": "7.5", "0:3": "2"}
        start = time.monotonic()
        status, page = server.post(fields, "slow_close")
        answered = time.monotonic() - start
        lock = os.path.join(server.data, "tramvok.lock")
        closing = os.path.exists(lock)
        if status != 200 or "Week data added successfully..." not in page or not page.rstrip().endswith("</HTML>"):
            failures.append("answer: status %d, page %r" % (status, page[:300]))
        # The answer came while the close still ran: the lock was still held.
        if not closing:
            failures.append("answered after %.2f s, the close %s" % (answered, "running" if closing else "done"))
        # A program that dies in its close leaves its lock file behind.
        deadline = time.monotonic() + CLOSING_DELAY + 5
        while os.path.exists(lock) and time.monotonic() < deadline:
            time.sleep(0.01)
        if os.path.exists(lock):
            failures.append("the close did not end")
        listed = server.run(["-cmd"], "lwt 00-13\n").stdout
        if "Rollback" in listed or not re.search(r"P1 +Project P1 +7\.5 +2\.0 +9\.5", listed):
            failures.append("after the close: " + listed)
    os.remove(wrapper)
    os.rmdir(os.path.dirname(wrapper))
    if failures:
        print("\n".join(failures))
        return 1
    print("answered after %.3f s, before the close" % answered)
    return 0


if __name__ == "__main__":
    sys.exit(main())
