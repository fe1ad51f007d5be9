"""Floods of failed logins through lighttpd, with the addresses' record of
failures made small (ZEMTRA_LOGIN_RECORD_BUCKETS: 32 addresses): a person's
right password from an address that has not failed logs in while other
addresses hold every shared waiting place; after lockouts, a flood from more
addresses than the record holds (half again as many, or two more where the
addresses before it fill the record) ends none of them early, and while the
record is full the addresses that find no room in it are checked and counted
by name: a person's right password from a fresh address logs in, a person
and an unknown name guessed from fresh addresses are answered alike, and so
they are when guessed from 20 addresses each, the most a name's record
holds: then refused from any other but the person's usual addresses, from
which the person logs in. Every
request goes to 127.0.0.1 from an address of 127.0.0.0/8."""
import concurrent.futures
import itertools
import os
import sys
import threading
import time

from login_attack_test import error_log, guess, logged, logged_in, unless_busy
from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login, test_arguments

# The sanitizer build, many times slower to start each request, floods a
# record of one bucket (16 addresses): the same full record, a third of the work.
RECORD_BUCKETS = int(os.environ.get("ZEMTRA_FLOOD_RECORD_BUCKETS", "2"))
RECORD_ADDRESSES = RECORD_BUCKETS * 16
# Half again as many as the record holds: with the addresses before them,
# both buckets are full but in a run of tens of thousands. One bucket is full
# before the flood (the twelve addresses of the first flood and the four of
# the lockouts hold it), so there the flood need only outnumber it: each
# flooding address is one more request at a time on a slow machine.
FLOOD_ADDRESSES = RECORD_ADDRESSES * 3 // 2 if RECORD_BUCKETS > 1 else RECORD_ADDRESSES + 2
NAME_ADDRESSES = 20
WINDOW = 15 * 60
OTHER = "other"


def counts_down(retry, since):
    """Whether a Retry-After is what is left of a window of failures that
    began at the monotonic time since or later: a slow machine makes the
    test longer, not the window."""
    return WINDOW - (time.monotonic() - since) - 2 < retry <= WINDOW


def all_failed(statuses):
    """Every flooding address had a guess checked, and one was turned away
    for want of a place."""
    return all(200 in s for s in statuses.values()) and any(503 in s for s in statuses.values())


def run_person_during_flood(failures, server, user):
    """Twelve addresses keep guessing other names (their places held); once
    each has failed, the person's right password from a fresh address logs
    in meanwhile. Before that, the floods' first guesses are from addresses
    without failures, which may hold the place of the person's name as a
    person's own would."""
    stop = threading.Event()
    addresses = ["127.0.2.%d" % (n + 1) for n in range(12)]
    statuses = {address: [] for address in addresses}
    # Each guess a name of its own: guesses of one name, from addresses
    # without failures, would wait in turn for its place.
    names = itertools.count()

    def flood(address):
        while not stop.is_set():
            status = guess(server, "flood%d" % next(names), "wrong", time.monotonic(), source=address)[1]
            statuses[address].append(status)
            if status == 429:
                return
            if status == 503:
                time.sleep(0.05)

    with concurrent.futures.ThreadPoolExecutor(36) as pool:
        floods = [pool.submit(flood, addresses[n // 3]) for n in range(36)]
        start = time.monotonic()
        while not all_failed(statuses) and time.monotonic() - start < 60:
            time.sleep(0.05)
        answers = [unless_busy(server, name, PASSWORD, source)
                   for name, source in ((user, "127.0.0.50"), (OTHER, "127.0.0.51"))]
        stop.set()
        for f in floods:
            f.result()
    if not all_failed(statuses):
        failures.append("flood: the places were never all taken, or an address never failed: %s" % statuses)
    for (took, status, _, page), name in zip(answers, (user, OTHER)):
        if not logged_in(page):
            failures.append("flood: %s's right password got %d after %.2f s: %s" % (name, status, took, page[:300]))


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
    """Three name lockouts of the person and one address lockout; their
    sources and when they began."""
    began = time.monotonic()
    sources = ["127.0.0.%d" % n for n in (1, 3, 4)]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        jobs = [pool.submit(until_locked_out, server, [user] * 6, s) for s in sources]
        jobs.append(pool.submit(until_locked_out, server, ["sweep%02d" % n for n in range(21)], "127.0.0.2"))
        for job in jobs:
            job.result()
    return sources, began


def lockouts_hold(failures, server, user, sources, began, when):
    for source in sources + ["127.0.0.2"]:
        _, status, headers, page = guess(server, user, PASSWORD, time.monotonic(), source=source)
        retry = int(headers.get("Retry-After", "0"))
        if status != 429 or logged_in(page) or not counts_down(retry, began):
            failures.append("%s: the lockout of %s from %s got %d, Retry-After %d" %
                            (when, user, source, status, retry))


def record_is_full(server):
    """Every record of the addresses' record counts a failure of the window."""
    with open(os.path.join(server.data, "zemtra_login.failures"), "rb") as f:
        records = [f.read(1024) for _ in range(RECORD_ADDRESSES)]
    return all(b"/" in record for record in records)


def until_answered(server, name, password, source):
    """The answer to the login, sent again while it finds no waiting place
    or the database busy, as a flood would."""
    while True:
        answer = guess(server, name, password, time.monotonic(), source=source)
        if not any(again in answer[3] for again in ("Too many refused logins are waiting",
                                                    "The database is busy, please try again.")):
            return answer
        time.sleep(0.05)


def answers_alike(failures, server, user):
    """A person and an unknown name, each guessed from a fresh address that
    finds no room, get the same answers: checked five times, then locked
    out for the window."""
    def guesses(name, source):
        answers = [until_answered(server, name, "wrong", source) for _ in range(6)]
        return [(a[1], "Invalid login..." in a[3], a[2].get("Retry-After")) for a in answers]

    began = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        known, unknown = pool.map(lambda args: guesses(*args), ((user, "127.0.0.61"), ("nobody", "127.0.0.62")))
    def alike(answers):
        """Its window began with its first guess, moments before."""
        return answers[:5] == [(200, True, None)] * 5 and answers[5][:2] == (429, False) and \
            counts_down(int(answers[5][2] or 0), began)

    if not alike(known) or not alike(unknown):
        failures.append("flood: a person and an unknown name were answered %s and %s" % (known, unknown))


def aimed_lockouts_alike(failures, server):
    """A person and an unknown name, each guessed once from as many
    addresses as a name's record holds (addresses without room in the
    addresses' record), are then refused from any other address alike; but
    the person's right password from an address it logged in from before
    the flood logs in, while an unknown name, which never logs in, is
    refused from there as from anywhere."""
    def aimed(name, net, person):
        usual = "127.0.%d.250" % net
        if person and not logged_in(until_answered(server, name, PASSWORD, usual)[3]):
            failures.append("aimed at %s: no login before the flood" % name)
        sources = ["127.0.%d.%d" % (net, n + 1) for n in range(NAME_ADDRESSES)]
        began = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            statuses = [a[1] for a in pool.map(lambda source: until_answered(server, name, "wrong", source), sources)]
        answer = until_answered(server, name, PASSWORD, "127.0.%d.200" % net)
        return statuses, answer[1], counts_down(int(answer[2].get("Retry-After", "0")), began), \
            "Too many failed logins for this user name." in answer[3], logged_in(answer[3]), \
            until_answered(server, name, PASSWORD, usual)

    before = len(error_log(server))
    for name, net, person in ((OTHER, 30, True), ("nobody-aimed", 31, False)):
        statuses, status, counted, page, entered, (_, usual_status, _, usual_page) = aimed(name, net, person)
        if statuses != [200] * NAME_ADDRESSES or status != 429 or not counted or not page or entered:
            failures.append("aimed at %s: %s, then %d, %s" % (name, statuses, status,
                                                              "" if counted else "a Retry-After out of its window"))
        if logged_in(usual_page) != person or usual_status != (200 if person else 429):
            failures.append("aimed at %s: from the person's address of its own, %d, %s" %
                            (name, usual_status, "logged in" if logged_in(usual_page) else "not logged in"))
    if logged(server, before, "of the name from other addresses", 3).count("of the name from other addresses") != 3:
        failures.append("aimed: the log does not say the names failed from other addresses")


def run_flood_after_lockouts(failures, server, user):
    """The flood goes on while the record is full: each address guesses
    new names until it is locked out."""
    sources, began = lock_out(server, user)
    lockouts_hold(failures, server, user, sources, began, "before the flood")
    addresses = ["127.0.%d.%d" % (10 + n // 250, 1 + n % 250) for n in range(FLOOD_ADDRESSES)]
    stop = threading.Event()
    answers = {address: [] for address in addresses}

    def flood(address):
        n = 0
        while not stop.is_set():
            answer = until_answered(server, "nobody-%s-%d" % (address, n), "wrong", address)
            answers[address].append(answer)
            n += 1
            if answer[1] == 429:
                return

    start = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(FLOOD_ADDRESSES) as pool:
        floods = [pool.submit(flood, address) for address in addresses]
        while not all(answers.values()) and time.monotonic() - start < 60:
            time.sleep(0.1)
        if not record_is_full(server):
            failures.append("flood: the record of %d addresses was never full" % RECORD_ADDRESSES)
        took, status, _, page = until_answered(server, user, PASSWORD, "127.0.0.60")
        if not logged_in(page):
            failures.append("flood: the right password from a fresh address got %d after %.2f s" % (status, took))
        answers_alike(failures, server, user)
        stop.set()
        for f in floods:
            f.result()
        aimed_lockouts_alike(failures, server)
    took = time.monotonic() - start
    every = [a for address in addresses for a in answers[address]]
    checked = [a for a in every if a[1] == 200 and "Invalid login..." in a[3]]
    if len(checked) + len([a for a in every if a[1] == 429]) != len(every) or not all(answers.values()):
        failures.append("flood of %d addresses: %d answers, %d checked, statuses %s" %
                        (FLOOD_ADDRESSES, len(every), len(checked), sorted(set(a[1] for a in every))))
    lockouts_hold(failures, server, user, sources, began, "after the flood")
    return len(checked), took


def main():
    args = test_arguments()
    user = login()
    server = ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([user, OTHER]),
                          environment={"ZEMTRA_LOGIN_RECORD_BUCKETS": str(RECORD_BUCKETS)})
    with server:
        failures = []
        run_person_during_flood(failures, server, user)
        checked, took = run_flood_after_lockouts(failures, server, user)
        if failures:
            print("\n".join(failures))
            return 1
    print("the person logged in during two floods; %d addresses, %d more than the record holds, had %d guesses "
          "checked (%.1f s); every lockout held; a person and an unknown name were answered alike" %
          (FLOOD_ADDRESSES, FLOOD_ADDRESSES - RECORD_ADDRESSES, checked, took))
    return 0


if __name__ == "__main__":
    sys.exit(main())
