"""Password guessing through lighttpd, as an attacker sends it: guesses sent
together are counted before any is answered, so that the right password
sent last gains nothing; failures are counted per name and client address,
so that guesses from one address never keep the person out from another; a
flood of guesses leaves only a few requests waiting, and those turned away
for want of a place are neither checked nor counted.

What the throttle promises are counts and an order, never a time: a busy
machine may take long for any request. The timings are printed only."""
import concurrent.futures
import fcntl
import hashlib
import os
import re
import statistics
import sys
import threading
import time
from contextlib import contextmanager

from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login, test_arguments

ALLOWED_FAILURES = 5
ADDRESS_FAILURES = 20
WAITING_LIMIT = 8
ADDRESS_PLACES = 6
FAILED_LOGIN_DELAY = 1.0
OLD_RECORD_LINES = 4096
OTHER = "other"
THIRD = "third"
FOURTH = "fourth"


def guess(server, user, password, start, source=None):
    status, headers, page = server.request(
        "POST", body=("cmd=MainMenu&User=%s&Passwd=%s" % (user, password)).encode(), source=source)
    return time.monotonic() - start, status, headers, page


def unless_busy(server, name, password, source):
    """The answer to the login, sent again while the database is busy (the
    floods' processes hold it; a slow build holds it longer)."""
    start = time.monotonic()
    while True:
        answer = guess(server, name, password, start, source=source)
        if "The database is busy, please try again." not in answer[3]:
            return answer
        time.sleep(0.05)


def logged_in(page):
    return "<TITLE>Zemtra Main Menu</TITLE>" in page


def said(page):
    """A page's text without its markup, for a failure's message."""
    return " ".join(re.sub(r"<[^>]*>", " ", page).split())[:300]


def error_log(server):
    with open(os.path.join(server.root, "cgi-error.log"), errors="replace") as f:
        return f.read()


def logged(server, since, text, count):
    """The error log from the offset on, once it names the text count times
    (or after a while): lighttpd may write what a request's program said
    after the answer has reached the client."""
    deadline = time.monotonic() + 30
    while True:
        log = error_log(server)[since:]
        if log.count(text) >= count or time.monotonic() > deadline:
            return log
        time.sleep(0.1)


def trace(server):
    with open(server.environment["ZEMTRA_CGI_TRACE"], errors="replace") as f:
        return f.read()


def run_thirty(failures, server, user):
    """29 wrong guesses at once, then the right one while they are answered;
    then the person from another address."""
    start = time.monotonic()
    locked = threading.Event()
    with concurrent.futures.ThreadPoolExecutor(30) as pool:
        def wrong(number):
            answer = guess(server, user, "wrong%02d" % number, start)
            if answer[1] == 429:
                locked.set()
            return answer
        wrongs = [pool.submit(wrong, n) for n in range(29)]
        # A refusal for the name shows that its allowance is taken.
        locked.wait(30)
        right = pool.submit(guess, server, user, PASSWORD, start).result()
        wrongs = [w.result() for w in wrongs]
    checked = [a for a in wrongs if a[1] == 200]
    refused = [a for a in wrongs if a[1] == 429]
    unplaced = [a for a in wrongs if a[1] == 503]
    if len(checked) != ALLOWED_FAILURES or not refused or len(refused) + len(unplaced) != 29 - ALLOWED_FAILURES:
        failures.append("30 guesses: %d checked, %d locked out, statuses %s" %
                        (len(checked), len(refused), sorted(a[1] for a in wrongs)))
    if any(logged_in(a[3]) or "Invalid login..." not in a[3] or a[0] < FAILED_LOGIN_DELAY for a in checked):
        failures.append("30 guesses: a checked guess was answered early or let in")
    if right[1] not in (429, 503) or logged_in(right[3]) or not right[2].get("Retry-After", "").isdigit():
        failures.append("30 guesses: the right password, sent last, got %d %r" % (right[1], right[3][:300]))
    if any("Too many failed logins" not in a[3] or "askpasswd" not in a[3] for a in refused):
        failures.append("30 guesses: a locked-out answer does not say so or has no login form")
    later = guess(server, user, PASSWORD, start)
    if later[1] != 429 or int(later[2].get("Retry-After", "0")) <= 14 * 60:
        failures.append("30 guesses: the right password later got %d, Retry-After %r" %
                        (later[1], later[2].get("Retry-After")))
    elsewhere = guess(server, user, PASSWORD, start, source="127.0.0.2")
    if not logged_in(elsewhere[3]):
        failures.append("30 guesses: the person cannot log in from another address: %d" % elsewhere[1])
    other = guess(server, OTHER, PASSWORD, time.monotonic())
    if not logged_in(other[3]):
        failures.append("30 guesses: another person cannot log in: %d" % other[1])
    lockouts = len(refused) + 1 + (right[1] == 429)
    log = logged(server, 0, 'login of "%s" from 127.0.0.1 locked out' % user, lockouts)
    if log.count('login of "%s" from 127.0.0.1 locked out' % user) != lockouts:
        failures.append("30 guesses: the error log does not name each lockout with the name and address")
    log = logged(server, 0, 'login of "%s" from 127.0.0.1 refused: unknown name or wrong password' % user,
                 ALLOWED_FAILURES)
    if log.count('login of "%s" from 127.0.0.1 refused: unknown name or wrong password' % user) != ALLOWED_FAILURES:
        failures.append("30 guesses: the error log does not name each refused login")


class PlaceCounter(threading.Thread):
    """The most shared waiting places held at once: the kernel lists each
    held place as a lock of one byte, of the first WAITING_LIMIT bytes of the
    login lock file."""

    def __init__(self, server):
        super().__init__()
        info = os.stat(os.path.join(server.data, "zemtra_login.lock"))
        self.file = " %02x:%02x:%d " % (os.major(info.st_dev), os.minor(info.st_dev), info.st_ino)
        self.most = 0
        self.done = threading.Event()

    def run(self):
        deadline = time.monotonic() + 30
        while not self.done.is_set() and time.monotonic() < deadline:
            with open("/proc/locks") as f:
                held = [line.split() for line in f if self.file in line]
            # The list is not read at one instant: a place let go and taken
            # again may show twice.
            places = set(fields[-2] for fields in held if fields[-2] == fields[-1] and int(fields[-2]) < WAITING_LIMIT)
            self.most = max(self.most, len(places))
            time.sleep(0.005)


def run_hundred(failures, server):
    """100 guesses for 100 names at once from one address: a few wait side
    by side, no more than its share of the places, the rest are told at once
    to come back; after its allowance for all names the address is locked
    out; and another person logs in meanwhile from another address. All
    requests share the time database: on a slow machine the person may be
    told that it is busy, and tries again, as a browser's user would."""
    start = time.monotonic()
    places = PlaceCounter(server)
    places.start()
    with concurrent.futures.ThreadPoolExecutor(100) as pool:
        guesses = [pool.submit(guess, server, "nobody%03d" % n, "wrong", start) for n in range(100)]
        time.sleep(0.3)
        other_start = time.monotonic()
        other = unless_busy(server, OTHER, PASSWORD, "127.0.0.2")
        other_took = time.monotonic() - other_start
        answers = [g.result() for g in guesses]
    places.done.set()
    places.join()
    waited = [a for a in answers if a[1] == 200]
    turned_away = [a for a in answers if a[1] in (429, 503)]
    if not 1 < places.most <= WAITING_LIMIT or len(waited) + len(turned_away) != 100 or \
            len(waited) > ADDRESS_FAILURES:
        failures.append("100 guesses: %d waited at once, statuses %s" %
                        (places.most, sorted(a[1] for a in answers)))
    if any("Invalid login..." not in a[3] for a in waited):
        failures.append("100 guesses: a waiting answer is not a refused login")
    if any(not a[2].get("Retry-After", "").isdigit() for a in turned_away):
        failures.append("100 guesses: a refusal without Retry-After")
    if not logged_in(other[3]):
        failures.append("100 guesses: another person was not let in: %d %s" % (other[1], said(other[3])))
    # The address has its own allowance for all names: the 5 failures of
    # the thirty guesses, those of the flood that were checked, then one
    # name after another until it is locked out.
    swept = [guess(server, "sweep%02d" % n, "wrong", start) for n in range(ADDRESS_FAILURES + 1)]
    swept = swept[:next((n + 1 for n, a in enumerate(swept) if a[1] != 200), len(swept))]
    if ALLOWED_FAILURES + len(waited) + len(swept) - 1 != ADDRESS_FAILURES or swept[-1][1] != 429 or \
            "from this address" not in swept[-1][3]:
        failures.append("100 guesses: the address was locked out after %d failures: %d" %
                        (ALLOWED_FAILURES + len(waited) + len(swept) - 1, swept[-1][1]))
    return other_took, places.most


def old_line(name):
    """The line of the record a name had when lines were chosen by an unkeyed digest."""
    digest = hashlib.sha256(("zemtra-login-name\n" + name).encode()).digest()
    return ((digest[0] << 8) | digest[1]) % OLD_RECORD_LINES


def run_same_old_line(failures, server, user):
    """A name that fell on the person's line locks out that name alone."""
    target = old_line(THIRD)
    twin = next("x%d" % n for n in range(1000000) if old_line("x%d" % n) == target)
    start = time.monotonic()
    answers = [guess(server, twin, "wrong", start, source="127.0.0.3") for _ in range(ALLOWED_FAILURES + 1)]
    if answers[-1][1] != 429:
        failures.append("same old line: %s was not locked out: %d" % (twin, answers[-1][1]))
    mine = guess(server, THIRD, PASSWORD, start, source="127.0.0.3")
    if not logged_in(mine[3]):
        failures.append("same old line: %s locked out %s: %d" % (twin, THIRD, mine[1]))
    return twin


@contextmanager
def places_taken(server):
    """Every shared waiting place held, as a flood of waiting answers holds them."""
    fd = os.open(os.path.join(server.data, "zemtra_login.lock"), os.O_RDWR | os.O_CREAT, 0o600)
    try:
        # A request that answered may still be ending, its place held.
        for place in range(WAITING_LIMIT):
            fcntl.lockf(fd, fcntl.LOCK_EX, 1, place)
        yield
    finally:
        os.close(fd)


def run_unplaced(failures, server):
    """100 guesses turned away for want of a place: none is checked or
    counted, so the person still has the whole allowance."""
    start = time.monotonic()
    # An address that has failed waits for no name's place of its own.
    guess(server, "nobody-here", "wrong", start, source="127.0.0.4")
    before = error_log(server)
    with places_taken(server):
        with concurrent.futures.ThreadPoolExecutor(20) as pool:
            answers = list(pool.map(lambda n: guess(server, FOURTH, "wrong%d" % n, start, source="127.0.0.4"),
                                    range(100)))
    # A guess that found the database busy was not checked either.
    unchecked = 'login of "%s" from 127.0.0.4 refused unchecked' % FOURTH
    busy = ("503 Service Unavailable: The database is busy", "503 Service Unavailable: Database locked by other user")
    log = logged(server, len(before), unchecked, 100)
    named = log.count(unchecked) + sum(log.count(b) for b in busy)
    if sorted(set(a[1] for a in answers)) != [503] or named != 100:
        failures.append("100 unplaced guesses: statuses %s, %d named in the error log" %
                        (sorted(set(a[1] for a in answers)), named))
    wrong = [guess(server, FOURTH, "again%d" % n, start, source="127.0.0.4") for n in range(ALLOWED_FAILURES - 1)]
    right = guess(server, FOURTH, PASSWORD, start, source="127.0.0.4")
    if any(a[1] != 200 or "Invalid login..." not in a[3] for a in wrong) or not logged_in(right[3]):
        failures.append("100 unplaced guesses were counted: then %s, and the right one %d" %
                        ([a[1] for a in wrong], right[1]))


def timed_table(server, rows):
    """Each row's name sent a few times; the time, status and password checks of each."""
    table = []
    for label, name, source in rows:
        times, statuses, checks = [], set(), set()
        for n in range(3):
            traced = trace(server).count("Check password")
            took, status, _, _ = guess(server, name, "wrong%d" % n, time.monotonic(), source=source)
            times.append(took)
            statuses.add(status)
            checks.add(trace(server).count("Check password") - traced)
        table.append((label, times, statuses, checks))
    return table


def run_timing(failures, server, user):
    """Known and unknown names take the same road: under full places both are
    turned away unchecked, with places free both have one password hashed
    and wait for the delay."""
    open(server.environment["ZEMTRA_CGI_TRACE"], "a").close()
    guess(server, "nobody-here", "wrong", time.monotonic(), source="127.0.0.5")
    with places_taken(server):
        full = timed_table(server, [("known, places full", user, "127.0.0.5"),
                                    ("unknown, places full", "nobody-at-all", "127.0.0.5")])
    free = timed_table(server, [("known, places free", user, "127.0.0.6"),
                                ("unknown, places free", "nobody-at-all", "127.0.0.6")])
    print("%-22s %8s %8s %8s  %s" % ("refused login", "min s", "median s", "max s", "status / hashes"))
    for label, times, statuses, checks in full + free:
        print("%-22s %8.3f %8.3f %8.3f  %s / %s" % (label, min(times), statistics.median(times), max(times),
                                                   sorted(statuses), sorted(checks)))
    if [(s, c) for _, _, s, c in full] != [({503}, {0})] * 2 or [(s, c) for _, _, s, c in free] != [({200}, {1})] * 2:
        failures.append("timing: known and unknown names take different roads: %s" %
                        [(label, s, c) for label, _, s, c in full + free])


def run_bad_keys(failures, server, user):
    """A key file that is a FIFO, a directory or a link to nothing: a login
    gets 500 at once, and other requests are served meanwhile, the time
    database included (the key is read before it is taken)."""
    key = os.path.join(server.data, "zemtra_web.key")
    aside = key + ".aside"
    os.rename(key, aside)
    makers = [("a FIFO", lambda: os.mkfifo(key, 0o600)), ("a directory", lambda: os.mkdir(key, 0o700)),
              ("a link to nothing", lambda: os.symlink(key + ".nothing", key))]
    try:
        for kind, make in makers:
            make()
            with concurrent.futures.ThreadPoolExecutor(4) as pool:
                bad = pool.submit(guess, server, user, PASSWORD, time.monotonic(), "127.0.0.7")
                pages = [pool.submit(server.request, "GET") for _ in range(3)]
                pages = [p.result() for p in pages]
                bad = bad.result()
            listed = server.run(["-cmd"], "lp\n")
            if bad[1] != 500 or "The service is not available." not in bad[3]:
                failures.append("key as %s: the login got %d" % (kind, bad[1]))
            if any(p[0] != 200 or "<TITLE>Login to Zemtra</TITLE>" not in p[2] for p in pages) or \
                    "P1" not in listed.stdout:
                failures.append("key as %s: other requests were not served: %s %r" %
                                (kind, [p[0] for p in pages], listed.stdout[-200:]))
            if os.path.isdir(key) and not os.path.islink(key):
                os.rmdir(key)
            else:
                os.unlink(key)
    finally:
        os.rename(aside, key)


def main():
    args = test_arguments()
    user = login()
    server = ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([user, OTHER, THIRD, FOURTH]))
    server.environment["ZEMTRA_CGI_TRACE"] = os.path.join(server.root, "trace.txt")
    with server:
        failures = []
        run_thirty(failures, server, user)
        took, waited = run_hundred(failures, server)
        twin = run_same_old_line(failures, server, user)
        run_unplaced(failures, server)
        run_timing(failures, server, user)
        run_bad_keys(failures, server, user)
        if failures:
            print("\n".join(failures))
            return 1
    print("30 guesses gave nothing; of 100, at most %d waited at once and another login took %.2f s; "
          "%s shares no count with %s; unplaced guesses counted nothing; bad keys gave 500"
          % (waited, took, twin, THIRD))
    return 0


if __name__ == "__main__":
    sys.exit(main())
