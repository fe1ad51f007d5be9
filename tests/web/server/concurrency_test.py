"""Twenty users store their timesheets at the same moment through lighttpd:
every answer is a whole page, and afterwards every user's hours are stored."""
import concurrent.futures
import re
import sys

from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, test_arguments

USERS = ["user%02d" % i for i in range(1, 21)]


def update(server, number, user):
    fields = {"cmd": "UpdateTimesheet", "User": user, "Passwd": PASSWORD, "Week": "00-13", "p0": "P1",
              "0:0": "%d.5" % (number % 9 + 1), "0:4": "1.0"}
    return server.post(fields)


def main():
    args = test_arguments()
    with ZemtraServer(args.zemtra, args.source, args.work, fixture_dump(USERS)) as server:
        with concurrent.futures.ThreadPoolExecutor(len(USERS)) as pool:
            answers = list(pool.map(lambda nu: update(server, *nu), enumerate(USERS)))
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
