"""Logouts and lockouts that nothing forgets, through lighttpd: a record of
the persons' stamps that cannot be used, or is damaged or removed, never
leaves a token live that should not be, and a logout that cannot be kept
says so (500, a line in the log); many persons log in and out, and every
token issued before a logout is refused; a login form sent again after its
person logged out is answered as an unknown name's wrong password is, and
counted; a name's lockout holds across a load that adds persons before it,
and no ended token comes back after a dump loaded again;
a value of the token's form is never counted as a password."""
import concurrent.futures
import os
import re
import sys
import time

from login_attack_test import error_log, logged, logged_in
from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login, test_arguments

PERSONS = ["p%03d" % n for n in range(40)]
RECORD = "zemtra_login.persons"
# The persons' record: the probe's line, then slots of an owner's line, a
# record of failures and a stamp's line.
PROBE, OWNER, FAILURES, STAMP = 512, 128, 2048, 128
SLOT = OWNER + FAILURES + STAMP
ENDED = "Your login has ended: please log in again."


def token_of(page):
    found = re.search(r'NAME="Passwd" TYPE=hidden VALUE="([^"]*)"', page)
    return found.group(1) if found else None


def form_stamp(server):
    page = server.request("GET")[2]
    return re.search(r'NAME="LoginForm" TYPE=hidden VALUE="([^"]*)"', page).group(1)


def post(server, fields, source=None):
    """(status, page) of a posted form from the source address, sent again
    while it finds no waiting place or the database busy (a busy machine)."""
    body = "&".join("%s=%s" % item for item in fields.items()).encode()
    while True:
        status, _, page = server.request("POST", body=body, source=source)
        if not any(again in page for again in ("Too many refused logins are waiting",
                                               "The database is busy, please try again.")):
            return status, page
        time.sleep(0.05)


def log_in(server, user, source):
    status, page = post(server, {"cmd": "MainMenu", "User": user, "Passwd": PASSWORD}, source)
    return token_of(page) if logged_in(page) else None


def menu(server, user, token, source="127.0.0.1"):
    return post(server, {"cmd": "MainMenu", "User": user, "Passwd": token}, source)


def log_out(server, user, token, source="127.0.0.1"):
    return post(server, {"cmd": "Login", "User": user, "Passwd": token}, source)


def taken_slots(server):
    """The starts of the slots taken in the persons' record."""
    with open(os.path.join(server.data, RECORD), "rb") as f:
        data = f.read()
    return [at for at in range(PROBE, len(data), SLOT) if data[at:at + 1] not in (b"", b"\0")]


def run_unusable_record(failures, server, user):
    """The record in another's place (a FIFO, a folder, a file others may
    read): a logout answers 500 and says it could not be recorded, the log
    names the file, and the token is refused meanwhile; the record back,
    the token (never ended) works again. A damaged stamp or a removed
    record ends the token for good; a new login works at once."""
    token = log_in(server, user, "127.0.0.1")
    path = os.path.join(server.data, RECORD)
    kept = path + ".kept"
    for name, make in (("FIFO", os.mkfifo), ("folder", os.mkdir),
                       ("readable file", lambda p: open(os.open(p, os.O_CREAT | os.O_WRONLY, 0o644), "w").close())):
        os.rename(path, kept)
        make(path)
        before = len(error_log(server))
        status, page = log_out(server, user, token)
        if status != 500 or "The logout could not be recorded" not in page or "You have logged out." in page:
            failures.append("%s: the logout got %d %r" % (name, status, page[:300]))
        line = "zemtra: 500 Internal Server Error: the logout of \"%s\" could not be recorded: The login record %s" % (
            user, path)
        said = logged(server, before, line, 1)
        if line not in said:
            failures.append("%s: the log does not say the logout failed: %r" % (name, said[-400:]))
        status, page = menu(server, user, token)
        if logged_in(page) or status != 500:
            failures.append("%s: the token got %d, %s" % (name, status, "logged in" if logged_in(page) else page[:200]))
        os.rmdir(path) if os.path.isdir(path) else os.remove(path)
        os.rename(kept, path)
    if not logged_in(menu(server, user, token)[1]):
        failures.append("the record back: the token never ended is refused")
    slots = taken_slots(server)
    if len(slots) != 1:
        failures.append("one person logged in, %d slots taken" % len(slots))
    with open(path, "r+b") as f:
        f.seek(slots[0] + OWNER + FAILURES + 3)
        byte = f.read(1)
        f.seek(-1, os.SEEK_CUR)
        f.write(bytes([byte[0] ^ 1]))
    status, page = menu(server, user, token)
    if logged_in(page) or ENDED not in page:
        failures.append("a damaged stamp: the token got %d %r" % (status, page[:300]))
    token = log_in(server, user, "127.0.0.1")
    os.remove(path)
    status, page = menu(server, user, token)
    if logged_in(page) or ENDED not in page:
        failures.append("a removed record: the token got %d %r" % (status, page[:300]))
    if not log_in(server, user, "127.0.0.1"):
        failures.append("a removed record: no new login")


def run_many_logouts(failures, server):
    """Every person logs in (the first ten twice, from two addresses),
    then out with the first token: every token issued before the logout is
    refused, whatever the number of persons; a new login works."""
    def tokens(n):
        person = PERSONS[n]
        first = log_in(server, person, "127.0.%d.%d" % (1 + n // 200, 1 + n % 200))
        return [first] + ([log_in(server, person, "127.0.9.%d" % (1 + n))] if n < 10 else [])

    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        issued = list(pool.map(tokens, range(len(PERSONS))))
        if not all(all(t) for t in issued):
            failures.append("many: %d logins failed" % sum(1 for t in issued if not all(t)))
            return
        outs = list(pool.map(lambda n: log_out(server, PERSONS[n], issued[n][0]), range(len(PERSONS))))
        ended = [n for n, (status, page) in enumerate(outs) if status == 200 and "You have logged out." in page]
        answers = list(pool.map(lambda nt: menu(server, PERSONS[nt[0]], nt[1]),
                                [(n, t) for n in range(len(PERSONS)) for t in issued[n]]))
        fresh = list(pool.map(lambda n: log_in(server, PERSONS[n], "127.0.8.%d" % (1 + n)), range(8)))
    if len(ended) != len(PERSONS):
        failures.append("many: %d of %d logouts answered as done" % (len(ended), len(PERSONS)))
    live = [page[:100] for status, page in answers if logged_in(page) or ENDED not in page]
    if live:
        failures.append("many: %d of %d ended tokens still open a page: %r" % (len(live), len(answers), live[:2]))
    if not all(fresh):
        failures.append("many: a login after the logout failed")
    return [(PERSONS[n], t) for n in range(len(PERSONS)) for t in issued[n]]


def run_ended_after_round_trip(failures, server, user, ended):
    """A dump of every person (the hashes with it) loaded back brings no
    ended token back: the stamps are not in the database."""
    server.make_administrator(user)
    dumped = server.run(["-cmd"], "dump all.dmp\nload all.dmp\n")
    if dumped.returncode != 0 or "Update person: " + PERSONS[0] not in dumped.stdout:
        failures.append("round trip: %s" % (dumped.stdout + dumped.stderr)[-300:])
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        answers = list(pool.map(lambda pt: menu(server, *pt), ended))
    live = [page[:100] for status, page in answers if logged_in(page) or ENDED not in page]
    if live:
        failures.append("round trip: %d ended tokens open a page again" % len(live))


def masked(page):
    return re.sub(r'NAME="LoginForm" TYPE=hidden VALUE="[^"]*"', "", page)


def run_replayed_form(failures, server):
    """A login form made before its person logged out, posted again with
    the right password, gets the page of an unknown name's wrong password,
    as late, and is counted: five of them lock the name out."""
    person = PERSONS[0]
    stamp = form_stamp(server)
    time.sleep(1.1)
    log_out(server, person, log_in(server, person, "127.0.20.1"))
    answers = []
    for user, password in ((person, PASSWORD), ("nobody", "wrong")):
        start = time.monotonic()
        status, page = post(server, {"cmd": "MainMenu", "User": user, "Passwd": password, "LoginForm": stamp},
                            "127.0.20.2")
        answers.append((status, masked(page).replace(user, "NAME"), time.monotonic() - start))
    if answers[0][:2] != answers[1][:2] or "Invalid login..." not in answers[0][1]:
        failures.append("replayed: %r against %r" % (answers[0][:2], answers[1][:2]))
    if min(a[2] for a in answers) < 0.9:
        failures.append("replayed: answered after %.2f and %.2f s" % (answers[0][2], answers[1][2]))
    replay = {"cmd": "MainMenu", "User": person, "Passwd": PASSWORD, "LoginForm": stamp}
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        list(pool.map(lambda _: post(server, replay, "127.0.20.2"), range(4)))
    status, page = post(server, replay, "127.0.20.2")
    if status != 429:
        failures.append("replayed: the sixth got %d, not locked out" % status)


def run_token_shapes(failures, server, user):
    """Values of the token's form, in capitals or with a blank, are never
    checked as passwords: six of them, and the right password logs in."""
    token = log_in(server, user, "127.0.30.1")
    before = len(error_log(server))
    for shaped in [token.upper(), token + " ", " " + token, token.upper() + " "] * 2:
        status, page = post(server, {"cmd": "MainMenu", "User": user, "Passwd": shaped.replace(" ", "+")},
                            "127.0.30.2")
        if status != 200 or ENDED not in page or "Invalid login..." in page:
            failures.append("shapes: %r got %d %r" % (shaped[:12], status, page[:200]))
    if "refused: unknown name or wrong password" in error_log(server)[before:]:
        failures.append("shapes: a token's form was checked as a password")
    if not log_in(server, user, "127.0.30.2"):
        failures.append("shapes: the right password was refused after them")


def run_lockout_across_load(failures, server):
    """A name locked out (from one address, and aimed at from twenty) stays
    locked out after a load adds thirty persons whose logins sort before
    it."""
    person = PERSONS[-1]
    wrong = {"cmd": "MainMenu", "User": person, "Passwd": "wrong"}
    with concurrent.futures.ThreadPoolExecutor(5) as pool:
        statuses = list(pool.map(lambda _: post(server, wrong, "127.0.40.1")[0], range(5)))
        statuses += pool.map(lambda n: post(server, wrong, "127.0.41.%d" % (n + 1))[0], range(19))
    if statuses != [200] * 24:
        failures.append("before the load: %r" % statuses)
    added = ["a%02d" % n for n in range(30)]
    with open(os.path.join(server.data, "added.dmp"), "w") as f:
        f.write(fixture_dump(added))
    loaded = server.run(["-cmd"], "load added.dmp\n")
    if loaded.returncode != 0:
        failures.append("load: %s" % (loaded.stdout + loaded.stderr)[-300:])
    right = {"cmd": "MainMenu", "User": person, "Passwd": PASSWORD}
    for source, text in (("127.0.40.1", "for this user name"), ("127.0.42.1", "for this user name")):
        status, page = post(server, right, source)
        if status != 429 or logged_in(page) or text not in page:
            failures.append("after the load: from %s the right password got %d" % (source, status))
    if not log_in(server, added[0], "127.0.43.1"):
        failures.append("after the load: an added person cannot log in")


def main():
    args = test_arguments()
    user = login()
    server = ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([user] + PERSONS))
    with server:
        failures = []
        run_unusable_record(failures, server, user)
        ended = run_many_logouts(failures, server)
        run_replayed_form(failures, server)
        run_token_shapes(failures, server, user)
        run_lockout_across_load(failures, server)
        run_ended_after_round_trip(failures, server, user, ended or [])
        if failures:
            print("\n".join(failures))
            return 1
    print("no logout forgotten or lost unsaid; %d persons logged out; a replayed form answered as a wrong password; "
          "a lockout held across a load" % len(PERSONS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
