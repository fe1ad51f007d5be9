#!/usr/bin/env python3
"""A week's time report, `lwt`, and a project's time list, `lpt`, against
the sqlite3 command doing the same query on the same data, indexed: whole
processes, by turns.

The generated year of a whole staff (generated_dump.py) is loaded into a
fresh time database by the real executable, and the same persons, projects
and time records go into an SQLite database with an index on the records'
person and day and one on their project. Then, for each command, `zemtra
-cmd` and `sqlite3` running the query that gives the same rows take turns,
each a process of its own: for `lwt YY-WW` each project's hours of each day
of the week, and their sum, for the user; for `lpt PRJ0` each record of the
project (day, type, hours) and the sums of its hours. Both must give the
same number of rows, else the benchmark stops. It reports the median wall
and processor time of each and their ratio; with --instructions,
callgrind's count of one run of each as well.

With --beside, another build of zemtra (an older one) takes its turn in
each round as well, on the same data, and its ratios are reported beside.

    bench/lwt_sqlite_e2e.py [path/to/zemtra] [--beside path/to/other/zemtra] [--weeks N] [--rounds N]
                            [--instructions] [--commands lwt,lpt]
"""
import argparse
import datetime
import os
import re
import resource
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

from command_run import load_generated
from generated_dump import FIRST_MONDAY, PERSONS, PROJECTS, login, on_project, weekdays

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sqlite_database(path, weeks, me):
    """The generated records in SQLite, as generated_dump writes them."""
    connection = sqlite3.connect(path)
    connection.executescript(
        "CREATE TABLE person (id INTEGER PRIMARY KEY, login TEXT UNIQUE, first_name TEXT, number INTEGER);"
        "CREATE TABLE project (id INTEGER PRIMARY KEY, name TEXT UNIQUE, description TEXT);"
        "CREATE TABLE timerec (project INTEGER, person INTEGER, day TEXT, type TEXT, hours INTEGER);")
    connection.executemany("INSERT INTO person VALUES (?, ?, 'First', ?)",
                           [(p, login(p, me), p + 1) for p in range(PERSONS)])
    connection.executemany("INSERT INTO project VALUES (?, ?, 'A generated project')",
                           [(p, "PRJ%d" % p) for p in range(PROJECTS)])
    days = list(weekdays(weeks))
    connection.executemany("INSERT INTO timerec VALUES (?, ?, ?, 'n', 15)",
                           ((project, person, day) for project in range(PROJECTS)
                            for person in range(PERSONS) if on_project(person, project) for day in days))
    connection.execute("CREATE INDEX timerec_person_day ON timerec (person, day)")
    connection.execute("CREATE INDEX timerec_project ON timerec (project)")
    connection.commit()
    connection.close()


def week_query(me, week):
    """The report's rows: each of the user's projects of the week, its hours
    on each day and their sum, in tenths."""
    monday = FIRST_MONDAY + datetime.timedelta(days=7 * (week - 1))
    days = [(monday + datetime.timedelta(days=d)).strftime("%y%m%d") for d in range(7)]
    columns = ", ".join("sum(CASE WHEN t.day = '%s' THEN t.hours END)" % day for day in days)
    return ("SELECT p.name, p.description, %s, sum(t.hours) FROM timerec t JOIN project p ON p.id = t.project "
            "JOIN person u ON u.id = t.person WHERE u.login = '%s' AND t.day BETWEEN '%s' AND '%s' "
            "AND t.type = 'n' GROUP BY p.name ORDER BY p.name;" % (columns, me, days[0], days[-1]))


def project_query(project):
    """The project's list: each record's day, type and hours (in hours),
    then the sums of its hours by kind and in all."""
    return ("SELECT t.day, t.type, printf('%%.1f', t.hours / 10.0) FROM timerec t JOIN project p ON p.id = t.project "
            "WHERE p.name = '%s' ORDER BY t.rowid; SELECT printf('%%.1f', sum(CASE WHEN t.type = 'n' THEN t.hours END) "
            "/ 10.0), printf('%%.1f', sum(t.hours) / 10.0) FROM timerec t JOIN project p ON p.id = t.project "
            "WHERE p.name = '%s';" % (project, project))


def timed(argv, stdin, cwd, env):
    """Wall and processor time and the output of one process."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    child = subprocess.run(argv, input=stdin, cwd=cwd, env=env, capture_output=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if child.returncode != 0:
        sys.exit("%s failed: %s" % (argv, child.stderr.decode(errors="replace")[-2000:]))
    processor = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    return wall, processor, child.stdout.decode("iso-8859-1")


def instructions(argv, stdin, cwd, env):
    out = os.path.join(cwd, "callgrind.out")
    child = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + argv, input=stdin,
                           cwd=cwd, env=env, capture_output=True)
    os.unlink(out)
    return int(re.search(rb"Collected : (\d+)", child.stderr).group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zemtra", nargs="?", default=os.path.join(ROOT, "build", "zemtra"))
    parser.add_argument("--weeks", type=int, default=50, help="weeks of records (5,000 records a week)")
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--instructions", action="store_true", help="also count one run of each with callgrind")
    parser.add_argument("--beside", help="another build of zemtra timed by turns on the same data")
    parser.add_argument("--commands", default="lwt,lpt", help="the commands to time, of lwt and lpt")
    arguments = parser.parse_args()
    zemtra = os.path.abspath(arguments.zemtra)
    me = subprocess.run(["id", "-un"], capture_output=True, text=True, check=True).stdout.strip()
    week = min(26, arguments.weeks)
    directory = tempfile.mkdtemp(prefix="lwt-sqlite-", dir=os.environ.get("ZEMTRA_BENCH_DIR"))
    try:
        data, dump, records, _ = load_generated(zemtra, directory, arguments.weeks, me)
        os.unlink(dump)
        database = os.path.join(directory, "sqlite.db")
        sqlite_database(database, arguments.weeks, me)
        os.sync()
        for command in arguments.commands.split(","):
            compare(command, zemtra, arguments, data, directory, database, me, week, records)
    finally:
        shutil.rmtree(directory)


def compare(command, zemtra, arguments, data, directory, database, me, week, records):
    """Times the command against sqlite3 by turns and prints the ratios."""
    if command == "lwt":
        line, query = "lwt 99-%02d" % week, week_query(me, week)
        our_row, their_row = re.compile(r"^PRJ\d+ ", re.MULTILINE), re.compile(r"^PRJ\d+\|", re.MULTILINE)
    elif command == "lpt":
        line, query = "lpt PRJ0", project_query("PRJ0")
        # The first record follows the prompt on its line.
        our_row = re.compile(r"^(?:tyk> )?\d{6} n ", re.MULTILINE)
        their_row = re.compile(r"^\d{6}\|n\|", re.MULTILINE)
    else:
        sys.exit("No such command to time: %s" % command)
    mine = "zemtra " + command
    programs = {
        mine: ([zemtra, "-cmd"], (line + "\n").encode(), data, dict(os.environ, TYKDIR=data), our_row),
        "sqlite3": (["sqlite3", database, query], b"", directory, dict(os.environ), their_row),
    }
    if arguments.beside:
        programs[mine + " beside"] = (([os.path.abspath(arguments.beside), "-cmd"],) + programs[mine][1:])
    times = {name: ([], []) for name in programs}
    rows = {}
    for round_number in range(arguments.rounds + 1):
        order = list(programs) if round_number % 2 == 0 else list(reversed(list(programs)))
        for name in order:
            argv, stdin, cwd, env, row = programs[name]
            wall, processor, output = timed(argv, stdin, cwd, env)
            rows[name] = len(row.findall(output))
            if round_number > 0:  # the first round warms the page cache
                times[name][0].append(wall)
                times[name][1].append(processor)
    if len(set(rows.values())) != 1 or not rows["sqlite3"]:
        sys.exit("The answers differ in their rows: %s" % rows)
    print("records %d, %s, %d rows in both answers, %d rounds by turns"
          % (records, line, rows["sqlite3"], arguments.rounds))
    print("| program | wall (median) | processor time (median) |")
    print("|---|---|---|")
    for name, (walls, processors) in times.items():
        print("| %s | %.2f ms | %.2f ms |" % (name, statistics.median(walls) * 1e3,
                                              statistics.median(processors) * 1e3))
    for name in [name for name in times if name.startswith(mine)]:
        ratios = [ours / theirs for ours, theirs in zip(times[name][0], times["sqlite3"][0])]
        print("%s / sqlite3, wall: %.2f (median of the rounds' ratios, %.2f to %.2f)"
              % (name, statistics.median(ratios), min(ratios), max(ratios)))
        print("%s / sqlite3, processor time: %.2f" % (name, statistics.median(times[name][1]) /
                                                      statistics.median(times["sqlite3"][1])))
    if arguments.instructions:
        counts = {name: instructions(argv, stdin, cwd, env) for name, (argv, stdin, cwd, env, _) in programs.items()}
        for name in [name for name in counts if name.startswith(mine)]:
            print("instructions: %s %d, sqlite3 %d, ratio %.2f"
                  % (name, counts[name], counts["sqlite3"], counts[name] / counts["sqlite3"]))


if __name__ == "__main__":
    main()
