"""Twenty users store their timesheets at the same moment through lighttpd:
every answer is a whole page, and afterwards every user's hours are stored.
Each has logged in before, as a person does, and sends the token the pages
carry: twenty passwords checked at once from one address would find the
waiting places of the login throttle taken."""
import concurrent.futures
import re
import sys
import time

from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, test_arguments

USERS = ["user%02d" % i for i in range(1, 21)]
# Tries of one user's update while the database is busy with the others.
TRIES = 10


def token(server, user):
    page = server.post({"cmd": "MainMenu", "User": user, "Passwd": PASSWORD})[1]
    found = re.search(r'NAME="Passwd" TYPE=hidden VALUE="([^"]*)"', page)
    assert found, "%s cannot log in: %r" % (user, page[:300])
    return found.group(1)


def update(server, number, user, passwd):
    """The sheet stored as a person stores it: a busy database is waited for
    a bounded time, and its answer asks to try again, which a person does.
    However slow the machine, the last answer is the sheet stored, and every
    busy answer before it says so."""
    fields = {"cmd": "UpdateTimesheet", "User": user, "Passwd": passwd, "Week": "00-13", "p0": "P1",
              "0:0": "%d.5" % (number % 9 + 1), "0:4": "1.0"}
    for _ in range(TRIES):
        status, page = server.post(fields)
        if status != 503:
            break
        if "The database is busy, please try again." not in page:
            return status, page
        time.sleep(2)
    return status, page


def main():
    args = test_arguments()
    with ZemtraServer(args.zemtra, args.source, args.work, fixture_dump(USERS)) as server:
        tokens = [token(server, user) for user in USERS]
        with concurrent.futures.ThreadPoolExecutor(len(USERS)) as pool:
            answers = list(pool.map(lambda nu: update(server, nu[0], nu[1], tokens[nu[0]]), enumerate(USERS)))
        failures = []
        for user, (status, page) in zip(USERS, answers):
            if status != 200 or not page.rstrip().endswith("</HTML>") or \
                    "Week data added successfully..." not in page:
                failures.append("%s: status %d, page %r" % (user, status, page[:300]))
        server.run(["-cmd"], "dump after.dmp\n")
        with open(server.data + "/after.dmp") as f:
            dump = f.read()
        for number, user in enumerate(USERS):
            for tenths in (10 * (number % 9 + 1) + 5, 10):
                record = r'TheHours = %d;\s*TheUser = "%s";' % (tenths, user)
                if not re.search(record, dump):
                    failures.append("%s: no record of %d tenths" % (user, tenths))
        if failures:
            print("\n".join(failures))
            raise SystemExit(1)
    print("%d parallel updates answered and stored" % len(USERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
