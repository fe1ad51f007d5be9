"""rt and the web's timesheet through lighttpd keep a day's hours by one rule:
a day holds one record of a type whichever of them made it, zero hours on a
day without hours register nothing in the same words, a registration with rt
only adds, and the form sets the day (emptied or zero, it takes the hours
away)."""
import re
import sys

from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login, test_arguments

NOTHING = "Zero hours: nothing registered."
# Week 00-13 runs from Monday 000327.
DAYS = ["000327", "000328", "000329", "000330"]


def records(server):
    """{(day, type letter): tenths} of the dump, and the number of records."""
    dumped = server.run(["-cmd"], "dump check.dmp\n")
    assert dumped.returncode == 0, dumped.stdout + dumped.stderr
    with open(server.data + "/check.dmp", encoding="latin-1") as f:
        found = re.findall(r'TheDate = "(\d+)";\s*TheType = "(\w)";\s*TheHours = (\d+);', f.read())
    return {(day, kind): int(tenths) for day, kind, tenths in found}, len(found)


def post_week(server, user, cells):
    """The week's form with P1 in its first row and the cells given ({day: text}),
    the others empty."""
    fields = {"cmd": "UpdateTimesheet", "User": user, "Passwd": PASSWORD, "Week": "00-13", "p0": "P1"}
    for day in range(7):
        fields["0:%d" % day] = cells.get(day, "")
    return server.post(fields)


def rt(server, line):
    """What rt answers, and whether it was done (the command mode goes on
    after a failed command: its exit status says nothing of it)."""
    answer = server.run(["-cmd"], "rt " + line + "\n").stdout
    return answer, "Command failed..." not in answer


def check(failures, what, condition, seen):
    if not condition:
        failures.append("%s: %s" % (what, seen))


def main():
    args = test_arguments()
    user = login()
    failures = []
    with ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([user])) as server:
        # Twice the same day and type through rt: the second is refused.
        check(failures, "first rt", rt(server, "000327 P1 3 n")[1], "")
        second, done = rt(server, "000327 P1 4 n")
        check(failures, "second rt", not done and "Normal time on P1 for 000327 is registered already." in second,
              second)
        # Twice the same day through the web: the day's record takes the new hours.
        for hours in ("5", "6"):
            status, page = post_week(server, user, {0: "3", 1: hours})
            check(failures, "web " + hours, status == 200 and "Week data added successfully..." in page, page[-400:])
        # And rt after the web: the day has its record.
        third, done = rt(server, "000328 P1 2 n")
        check(failures, "rt after the web", not done and "is registered already." in third, third)
        check(failures, "overtime beside", rt(server, "000328 P1 2 o")[1], "")
        held, count = records(server)
        check(failures, "one record a day and type",
              held == {(DAYS[0], "n"): 30, (DAYS[1], "n"): 60, (DAYS[1], "o"): 20} and count == 3, (held, count))

        # Zero hours on a day without hours: nothing, in the same words.
        zero, done = rt(server, "000329 P1 0 n")
        check(failures, "rt zero", done and zero.count(NOTHING) == 1, zero)
        status, page = post_week(server, user, {0: "3", 1: "6", 3: "0"})
        check(failures, "web zero", status == 200 and page.count(NOTHING) == 1, page[-400:])
        after, count = records(server)
        check(failures, "zero stores nothing", after == held and count == 3, (after, count))

        # A registration never takes hours away; the form sets the day.
        kept, done = rt(server, "000327 P1 0 n")
        check(failures, "rt zero on hours", done and NOTHING in kept, kept)
        check(failures, "rt zero keeps", records(server)[0] == held, records(server))
        status, page = post_week(server, user, {0: "0", 1: ""})
        check(failures, "web zero and emptied", status == 200 and NOTHING not in page, page[-400:])
        check(failures, "web takes the hours away", records(server)[0] == {(DAYS[1], "o"): 20}, records(server))
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
