"""Password guessing through lighttpd, as an attacker sends it: guesses sent
together are counted before any is answered, so that the right password
sent last gains nothing; a flood of guesses leaves only a few requests
waiting, and another person still logs in at once."""
import concurrent.futures
import os
import sys
import threading
import time

from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login, test_arguments

ALLOWED_FAILURES = 5
WAITING_LIMIT = 8
FAILED_LOGIN_DELAY = 1.0
OTHER = "other"


def guess(server, user, password, start):
    status, headers, page = server.request(
        "POST", body=("cmd=MainMenu&User=%s&Passwd=%s" % (user, password)).encode())
    return time.monotonic() - start, status, headers, page


def logged_in(page):
    return "<TITLE>Zemtra Main Menu</TITLE>" in page


def run_thirty(failures, server, user):
    """29 wrong guesses at once, then the right one while they are answered."""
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
    if len(checked) != ALLOWED_FAILURES or len(refused) != 29 - ALLOWED_FAILURES:
        failures.append("30 guesses: %d checked, %d locked out, statuses %s" %
                        (len(checked), len(refused), sorted(a[1] for a in wrongs)))
    if any(logged_in(a[3]) or "Invalid login..." not in a[3] or a[0] < FAILED_LOGIN_DELAY for a in checked):
        failures.append("30 guesses: a checked guess was answered early or let in")
    if right[1] != 429 or logged_in(right[3]) or not right[2].get("Retry-After", "").isdigit():
        failures.append("30 guesses: the right password, sent last, got %d %r" % (right[1], right[3][:300]))
    if any("Too many failed logins" not in a[3] or "askpasswd" not in a[3] for a in refused):
        failures.append("30 guesses: a locked-out answer does not say so or has no login form")
    later = guess(server, user, PASSWORD, start)
    if later[1] != 429 or int(later[2].get("Retry-After", "0")) <= 14 * 60:
        failures.append("30 guesses: the right password later got %d, Retry-After %r" %
                        (later[1], later[2].get("Retry-After")))
    other = guess(server, OTHER, PASSWORD, time.monotonic())
    if not logged_in(other[3]):
        failures.append("30 guesses: another person cannot log in: %d" % other[1])


class PlaceCounter(threading.Thread):
    """The most waiting places held at once: the kernel lists each held
    place as a lock of one byte, after the first, of the login lock file."""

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
            self.most = max(self.most, len(set(fields[-2] for fields in held if fields[-2] != "0")))
            time.sleep(0.005)


def run_hundred(failures, server):
    """100 guesses for 100 names at once: a few wait side by side, the rest
    are told at once to come back, and another person logs in meanwhile.
    What the throttle promises are counts and an order, never a time: a busy
    machine may take long for any request."""
    start = time.monotonic()
    places = PlaceCounter(server)
    places.start()
    with concurrent.futures.ThreadPoolExecutor(100) as pool:
        guesses = [pool.submit(guess, server, "nobody%03d" % n, "wrong", start) for n in range(100)]
        time.sleep(0.3)
        other_start = time.monotonic()
        other = guess(server, OTHER, PASSWORD, other_start)
        other_took = time.monotonic() - other_start
        answers = [g.result() for g in guesses]
    places.done.set()
    places.join()
    waited = [a for a in answers if a[1] == 200]
    turned_away = [a for a in answers if a[1] == 503]
    if not 1 < places.most <= WAITING_LIMIT or len(waited) + len(turned_away) != 100 or not turned_away:
        failures.append("100 guesses: %d waited at once, statuses %s" %
                        (places.most, sorted(a[1] for a in answers)))
    if any("Invalid login..." not in a[3] for a in waited):
        failures.append("100 guesses: a waiting answer is not a refused login")
    if any(not a[2].get("Retry-After", "").isdigit() for a in turned_away):
        failures.append("100 guesses: a 503 without Retry-After")
    # The other login is let in, never turned away for want of a place
    # (that it does not wait behind failed guesses, hardening_test shows
    # with a few of them, where the order cannot depend on the load).
    if not logged_in(other[3]):
        failures.append("100 guesses: another person was not let in: %d" % other[1])
    return other_took, places.most


def main():
    args = test_arguments()
    user = login()
    with ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([user, OTHER])) as server:
        failures = []
        run_thirty(failures, server, user)
        took, waited = run_hundred(failures, server)
        if failures:
            print("\n".join(failures))
            return 1
    print("30 guesses gave nothing; of 100, at most %d waited at once and another login took %.2f s" % (waited, took))
    return 0


if __name__ == "__main__":
    sys.exit(main())
