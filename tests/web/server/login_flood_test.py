"""Floods of failed logins through lighttpd, with the record of failures made
small (ZEMTRA_LOGIN_RECORD_BUCKETS: 64 addresses): a person's right password
from an address that has not failed logs in while other addresses hold every
shared waiting place; after lockouts, 300 addresses, far more than the record
holds, end none of them early: the addresses that find no room are refused
unchecked. Every request goes to 127.0.0.1 from an address of 127.0.0.0/8."""
import concurrent.futures
import os
import sys
import threading
import time

from login_attack_test import error_log, guess, logged, logged_in
from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login, test_arguments

RECORD_BUCKETS = 4
RECORD_ADDRESSES = RECORD_BUCKETS * 16
FLOOD_ADDRESSES = 300
WINDOW = 15 * 60
OTHER = "other"


def run_person_during_flood(failures, server, user):
    """Twelve addresses keep guessing other names (their places held); the
    person's right password from a fresh address logs in meanwhile."""
    stop = threading.Event()
    statuses = []

    def flood(address):
        n = 0
        while not stop.is_set():
            status = guess(server, "flood%d" % n, "wrong", time.monotonic(), source=address)[1]
            statuses.append(status)
            n += 1
            if status == 429:
                return
            if status == 503:
                time.sleep(0.05)

    with concurrent.futures.ThreadPoolExecutor(36) as pool:
        floods = [pool.submit(flood, "127.0.2.%d" % (n // 3 + 1)) for n in range(36)]
        time.sleep(1.5)
        answers = [guess(server, name, PASSWORD, time.monotonic(), source=source)
                   for name, source in ((user, "127.0.0.50"), (OTHER, "127.0.0.51"))]
        stop.set()
        for f in floods:
            f.result()
    if 503 not in statuses:
        failures.append("flood: the places were never all taken: %s" % sorted(set(statuses)))
    for (took, status, _, page), name in zip(answers, (user, OTHER)):
        if not logged_in(page):
            failures.append("flood: %s's right password got %d after %.2f s" % (name, status, took))


def until_locked_out(server, names, source):
    """Wrong guesses of the names from the source, six at a time, those
    turned away for a place sent again, until one is locked out."""
    names = iter(names)
    locked = threading.Event()

    def send():
        for name in names:
            status = 503
            while status == 503 and not locked.is_set():
                status = guess(server, name, "wrong", time.monotonic(), source=source)[1]
            if status == 429:
                locked.set()

    with concurrent.futures.ThreadPoolExecutor(6) as pool:
        list(pool.map(lambda _: send(), range(6)))


def lock_out(server, user):
    """Three name lockouts of the person and one address lockout."""
    sources = ["127.0.0.%d" % n for n in (1, 3, 4)]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        jobs = [pool.submit(until_locked_out, server, [user] * 6, s) for s in sources]
        jobs.append(pool.submit(until_locked_out, server, ["sweep%02d" % n for n in range(21)], "127.0.0.2"))
        for job in jobs:
            job.result()
    return sources


def lockouts_hold(failures, server, user, sources, when):
    for source in sources + ["127.0.0.2"]:
        _, status, headers, page = guess(server, user, PASSWORD, time.monotonic(), source=source)
        retry = int(headers.get("Retry-After", "0"))
        if status != 429 or logged_in(page) or not WINDOW - 120 < retry <= WINDOW:
            failures.append("%s: the lockout of %s from %s got %d, Retry-After %d" %
                            (when, user, source, status, retry))


def run_flood_after_lockouts(failures, server, user):
    sources = lock_out(server, user)
    lockouts_hold(failures, server, user, sources, "before the flood")
    before = len(error_log(server))
    addresses = ["127.0.%d.%d" % (10 + n // 250, 1 + n % 250) for n in range(FLOOD_ADDRESSES)]
    start = time.monotonic()

    def flood(address):
        """Sent again while it finds no waiting place or the database busy, as a flood would."""
        while True:
            answer = guess(server, "nobody-" + address, "wrong", time.monotonic(), source=address)
            if not any(again in answer[3] for again in ("Too many refused logins are waiting",
                                                        "The database is busy, please try again.")):
                return answer
            time.sleep(0.05)

    with concurrent.futures.ThreadPoolExecutor(40) as pool:
        answers = list(pool.map(flood, addresses))
    took = time.monotonic() - start
    checked = [a for a in answers if a[1] == 200 and "Invalid login..." in a[3]]
    full = [a for a in answers if a[1] == 503 and 0 < int(a[2].get("Retry-After", "0")) <= WINDOW and
            "Too many addresses have failed logins" in a[3]]
    if len(checked) + len(full) != FLOOD_ADDRESSES or len(checked) > RECORD_ADDRESSES or not full:
        failures.append("flood of %d addresses: %d checked, %d refused for want of room, statuses %s" %
                        (FLOOD_ADDRESSES, len(checked), len(full), sorted(set(a[1] for a in answers))))
    log = logged(server, before, "has no room for the address", len(full))
    if log.count("refused unchecked: the record of failed logins has no room for the address") != len(full):
        failures.append("flood: the error log does not name each refusal for want of room")
    lockouts_hold(failures, server, user, sources, "after the flood")
    # An address that found no room is not counted: it still finds none.
    again = guess(server, "nobody", "wrong", time.monotonic(), source=addresses[-1])
    if full and addresses[-1] not in [addresses[i] for i, a in enumerate(answers) if a[1] == 200] and again[1] != 503:
        failures.append("flood: an address without room got %d later" % again[1])
    return len(checked), len(full), took


def main():
    args = test_arguments()
    user = login()
    server = ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([user, OTHER]),
                          environment={"ZEMTRA_LOGIN_RECORD_BUCKETS": str(RECORD_BUCKETS)})
    with server:
        failures = []
        run_person_during_flood(failures, server, user)
        checked, full, took = run_flood_after_lockouts(failures, server, user)
        if failures:
            print("\n".join(failures))
            return 1
    print("the person logged in during a flood; of %d flooding addresses %d were checked and %d found no room "
          "(%.1f s); every lockout held" % (FLOOD_ADDRESSES, checked, full, took))
    return 0


if __name__ == "__main__":
    sys.exit(main())
