"""A timesheet update through lighttpd is answered as soon as its commit is
durable and its page written: the close of the database that follows (held
back here by a slow sync as it puts the committed blocks into the data file)
keeps neither the answer waiting nor is it cut short by the server's SIGTERM
at the end of the output. The next program finds the file closed and the
hours stored."""
import concurrent.futures
import os
import re
import shutil
import signal
import sys
import tempfile
import time

from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login, test_arguments

# The update's commit is the sync of its log; the second sync is the first
# of the close, which puts the committed blocks into the data file, and the
# preloaded library (slow_sync.c) holds it back this long.
CLOSING_SYNC = 2
CLOSING_DELAY = 1.5


def slow_wrapper(args, name, sync):
    """A program in zemtra's place whose sync number sync is slow; it writes
    its process id into name.pid beside it."""
    wrapper = os.path.join(tempfile.mkdtemp(prefix="slow-", dir=os.path.abspath(args.work)), name)
    with open(wrapper, "w") as f:
        # The program itself takes the wrapper's place: the server's SIGTERM
        # reaches it. A sanitized build accepts a library loaded before its own.
        f.write("#!/bin/sh\necho $$ > '%s.pid'\nexport LD_PRELOAD='%s' ZEMTRA_SLOW_SYNC=%d "
                "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"\nexec '%s'\n"
                % (wrapper, os.path.abspath(args.slow_sync), sync, os.path.abspath(args.zemtra)))
    os.chmod(wrapper, 0o755)
    return wrapper


def in_slow_sync(pid_file):
    """The program sleeps in its slow sync (clock_nanosleep, 230)."""
    try:
        with open(pid_file) as f:
            pid = int(f.read())
        with open("/proc/%d/syscall" % pid) as f:
            return pid if f.read().startswith("230 ") else None
    except (OSError, ValueError):
        return None


def run_terminated_in_commit(failures, server, user, wrapper):
    """SIGTERM while the update's commit is on its way to the disk: the
    update is stored and answered whole, not with the server's 500."""
    # With a token the request sleeps nowhere before its commit.
    token = re.search(r'NAME="Passwd" TYPE=hidden VALUE="([^"]+)"',
                      server.post({"cmd": "MainMenu", "User": user, "Passwd": PASSWORD})[1]).group(1)
    fields = {"cmd": "UpdateTimesheet", "User": user, "Passwd": token, "Week": "00-14", "p0": "P1", "0:1": "6"}
    with concurrent.futures.ThreadPoolExecutor(1) as pool:
        answer = pool.submit(server.post, fields, "slow_commit")
        deadline = time.monotonic() + 30
        pid = None
        while pid is None and time.monotonic() < deadline:
            time.sleep(0.005)
            pid = in_slow_sync(wrapper + ".pid")
        if pid:
            os.kill(pid, signal.SIGTERM)
        status, page = answer.result()
    if not pid or status != 200 or "Week data added successfully..." not in page or \
            not page.rstrip().endswith("</HTML>"):
        failures.append("terminated in the commit (%s): status %d, page %r" % (pid, status, page[:300]))
    listed = server.run(["-cmd"], "lwt 00-14\n").stdout
    if not re.search(r"P1 +Project P1 +6\.0 +6\.0", listed):
        failures.append("terminated in the commit, then: " + listed)


def main():
    args = test_arguments("--slow-sync")
    os.makedirs(args.work, exist_ok=True)
    wrapper = slow_wrapper(args, "slow_close", CLOSING_SYNC)
    commit_wrapper = slow_wrapper(args, "slow_commit", 1)
    user = login()
    failures = []
    with ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([user]),
                      {"slow_close": wrapper, "slow_commit": commit_wrapper}) as server:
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
        run_terminated_in_commit(failures, server, user, commit_wrapper)
    for program in (wrapper, commit_wrapper):
        shutil.rmtree(os.path.dirname(program))
    if failures:
        print("\n".join(failures))
        return 1
    print("answered after %.3f s, before the close" % answered)
    return 0


if __name__ == "__main__":
    sys.exit(main())
