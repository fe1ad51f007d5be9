#!/usr/bin/env python3
"""What one command costs as the history grows.

Databases of 25,000 and 250,000 time records (and 1,000,000 with --million)
are generated: 200 persons, 50 projects, each person a resource of 5 of them
with one record per project and weekday. Each is loaded by the real `zemtra
-cmd`, then these run as whole processes of their own on it:

- `rt` of one record (on a Saturday of the generated weeks, a new day each run),
- `lp`,
- a web timesheet update (a direct CGI run of one posted form, changing the
  hours of a week that holds records),
- a week-sheet cell change (with DISPLAY set and the `week_cell_change`
  driver built beside `zemtra` in bench/, or given by --cell): the sheet of
  the same week opens on the display and a cell of its first row takes new
  hours through the callback a typed cell calls.

For each, the instructions (valgrind's callgrind, in a run of its own), the
bytes the process hands to write calls and takes from read calls, and its
wall time (best of --repeat runs without valgrind) are printed with the ratio of each larger database to
the smallest. Every run must do what it stands for, or the benchmark stops
with a non-zero status before it reports: no command says it failed, the
update posts the week's whole form (as the timesheet page gives it) and is
answered as stored, and the records and hours the runs stored are read back. The cell change counts the change alone: the instructions of
the driver's function that makes it, its wall time as the driver measures
it, and the bytes written to files by the whole process (strace; the
driver's X requests to the display are left out). The files go to a fresh directory under $ZEMTRA_BENCH_DIR (else
the temporary directory) and are removed at the end; each database is
removed before the next is made, the largest (1M) takes about 1 GB of disk.

    bench/scaling_e2e.py [path/to/zemtra] [--million] [--repeat N] [--cell path/to/week_cell_change]
                         [--weeks N]

--weeks N measures that size alone (5,000 records a week), set against itself;
each rt run takes a Saturday of its own, so N must be at least --repeat + 2.
"""
import argparse
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web", "server"))
from generated_dump import FIRST_MONDAY, generate_dump  # noqa: E402
from zemtra_server import PASSWORD, PASSWORD_HASH, FormReader  # noqa: E402

class Run:
    def __init__(self, zemtra, data):
        self.zemtra = zemtra
        self.data = data

    def env(self, extra=None):
        env = dict(os.environ, TYKDIR=self.data)
        for name in ("REQUEST_METHOD", "QUERY_STRING", "CONTENT_TYPE", "CONTENT_LENGTH"):
            env.pop(name, None)
        env.update(extra or {})
        return env

    def process(self, argv, stdin, env, expect=None):
        """Wall time, bytes written, standard error, bytes read and standard
        output of one process: its /proc io is read while it is a zombie,
        before it is reaped. A process that fails, or whose output lacks
        expect, stops the benchmark."""
        with tempfile.TemporaryFile() as output:
            start = time.perf_counter()
            child = subprocess.Popen(argv, cwd=self.data, env=env, stdin=subprocess.PIPE,
                                     stdout=output, stderr=subprocess.PIPE)
            child.stdin.write(stdin)
            child.stdin.close()
            os.waitid(os.P_PID, child.pid, os.WEXITED | os.WNOWAIT)
            elapsed = time.perf_counter() - start
            with open("/proc/%d/io" % child.pid) as io:
                counts = io.read()
            written = int(re.search(r"wchar: (\d+)", counts).group(1))
            read = int(re.search(r"rchar: (\d+)", counts).group(1))
            errors = child.stderr.read()
            child.wait()
            output.seek(0)
            printed = output.read()
        if child.returncode != 0:
            sys.exit("%s failed: %s" % (argv, errors.decode(errors="replace")[-2000:]))
        if b"Command failed" in printed or (expect is not None and expect not in printed):
            sys.exit("%s did not do its work: %s" % (argv, printed.decode(errors="replace")[-2000:]))
        return elapsed, written, errors, read, printed

    def command(self, lines, valgrind=False, expect=None):
        return self.run([self.zemtra, "-cmd"], ("\n".join(lines) + "\n").encode(), self.env(), valgrind, expect)

    def cell(self, driver, week, day, hours, valgrind=False):
        """A cell change by the driver: its instructions with valgrind, else
        its wall time and the bytes the process wrote to files. Each run
        takes new hours from the iterator hours, so that each one changes."""
        if valgrind:
            return self.run([driver, week, day, next(hours)], b"", self.env(), True,
                            options=["--toggle-collect=*BenchChangeCell*"])
        argv = [driver, week, day, next(hours)]
        trace = os.path.join(self.data, "cell.strace")
        self.process(["strace", "-f", "-y", "-qq", "-e", "trace=write,pwrite64,writev,pwritev",
                                "-o", trace] + argv, b"", self.env())
        with open(trace) as lines:
            written = sum(int(m.group(2)) for m in
                          (re.search(r"\(\d+<([^>]*)>.*= (\d+)$", line) for line in lines)
                          if m and not re.match(r"(socket|pipe|/dev/)", m.group(1)))
        os.unlink(trace)
        argv[-1] = next(hours)
        child = subprocess.run(argv, cwd=self.data, env=self.env(), capture_output=True, check=True)
        micros = int(child.stdout.split()[0])
        return micros / 1e6, written, b"", None

    def cgi(self, fields, valgrind=False, expect=b"</HTML>"):
        body = urllib.parse.urlencode(fields).encode()
        env = self.env({"REQUEST_METHOD": "POST", "CONTENT_TYPE": "application/x-www-form-urlencoded",
                        "CONTENT_LENGTH": str(len(body))})
        return self.run([self.zemtra], body, env, valgrind, expect)

    def update_form(self, login):
        """The fields of the week's update form as a browser sends them,
        logged in by password."""
        reader = FormReader()
        reader.feed(self.cgi(dict(login, cmd="Timesheet"))[4].decode("iso-8859-1"))
        return dict(reader.update_form(), **login)

    def run(self, argv, stdin, env, valgrind, expect=None, options=()):
        if not valgrind:
            return self.process(argv, stdin, env, expect)
        out = os.path.join(self.data, "callgrind.out")
        _, _, errors, _, _ = self.process(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] +
                                          list(options) + argv, stdin, env, expect)
        os.unlink(out)
        return int(re.search(rb"Collected : (\d+)", errors).group(1))


def saturdays(weeks):
    return [(FIRST_MONDAY + datetime.timedelta(days=7 * w + 5)).strftime("%y%m%d") for w in range(weeks)]


def check_stored(run, login, days, hours):
    """The records the rt runs made and the hours the last update posted are
    stored: else the benchmark timed something else and stops."""
    for day in days:
        monday = datetime.datetime.strptime(day, "%y%m%d").date().isocalendar()
        listed = run.command(["lwt %02d-%02d" % (monday[0] % 100, monday[1])])[4].decode(errors="replace")
        if not re.search(r"^PRJ0 .* 7\.5 +\S+$", listed, re.MULTILINE):
            sys.exit("The rt of %s is not stored: %s" % (day, listed))
    stored = run.update_form(login)
    if float(stored["0:0"]) != float(hours):
        sys.exit("The web update is not stored: %r" % stored)


def measure(zemtra, cell, directory, weeks, me, repeat):
    data = os.path.join(directory, "data")
    subprocess.run([os.path.join(ROOT, "scripts", "prepare-data.sh"), zemtra], check=True,
                   env=dict(os.environ, TYKDIR=data), stdout=subprocess.DEVNULL)
    dump = os.path.join(directory, "generated.dmp")
    records = generate_dump(dump, weeks, me, PASSWORD_HASH)
    run = Run(zemtra, data)
    run.command(["y", "load " + dump], expect=b"Create project: PRJ49\n")
    os.unlink(dump)
    # The load leaves hundreds of megabytes for the kernel to write back: a
    # command's own syncs would wait for them too.
    os.sync()
    size = os.path.getsize(os.path.join(data, "tramvok.db"))
    free_days = iter(saturdays(weeks))
    used_days = []
    # The update changes the hours of the last generated week each time.
    week = (FIRST_MONDAY + datetime.timedelta(days=7 * (weeks - 1))).isocalendar()
    login = {"User": me, "Passwd": PASSWORD, "Week": "%02d-%02d" % (week[0] % 100, week[1])}
    hours = iter(["%d.5" % (i % 8 + 1) for i in range(1000)])
    posted = []

    def rt(valgrind):
        used_days.append(next(free_days))
        return run.command(["rt %s PRJ0 7.5 n" % used_days[-1]], valgrind)

    def web_update(valgrind):
        # Each update is posted from a fresh page, as a browser does: a form
        # posted twice is refused as stale (409).
        posted.append(next(hours))
        return run.cgi(dict(run.update_form(login), **{"0:0": posted[-1]}), valgrind,
                       b"Week data added successfully...")

    work = {
        "rt": rt,
        "lp": lambda valgrind: run.command(["lp"], valgrind, b"PRJ49\t"),
        "web update": web_update,
    }
    if cell:
        work["cell change"] = lambda valgrind: run.cell(cell, login["Week"], "wed", hours, valgrind)
    results = {}
    for name, step in work.items():
        step(False)  # warms the page cache
        runs = [step(False) for _ in range(repeat)]
        instructions = step(True)
        read = min(r[3] for r in runs) if runs[0][3] is not None else None
        results[name] = (instructions, min(r[1] for r in runs), min(r[0] for r in runs), read)
    check_stored(run, login, used_days, posted[-1])
    shutil.rmtree(data)
    return records, size, results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zemtra", nargs="?", default=os.path.join(ROOT, "build", "zemtra"))
    parser.add_argument("--million", action="store_true", help="also 1,000,000 records (about 1 GB of disk)")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--weeks", type=int, help="only this many weeks of records")
    parser.add_argument("--cell", help="the week_cell_change driver (default: bench/ beside zemtra)")
    arguments = parser.parse_args()
    zemtra = os.path.abspath(arguments.zemtra)
    cell = os.path.abspath(arguments.cell or os.path.join(os.path.dirname(zemtra), "bench", "week_cell_change"))
    if not os.environ.get("DISPLAY") or not os.access(cell, os.X_OK):
        print("No DISPLAY or no %s: the cell change is left out." % cell, file=sys.stderr)
        cell = None
    me = subprocess.run(["id", "-un"], capture_output=True, text=True, check=True).stdout.strip()
    sizes = [5, 50] + ([200] if arguments.million else [])
    if arguments.weeks:
        sizes = [arguments.weeks]
    directory = tempfile.mkdtemp(prefix="scaling-e2e-", dir=os.environ.get("ZEMTRA_BENCH_DIR"))
    try:
        measured = [measure(zemtra, cell, os.path.join(directory, str(weeks)), weeks, me, arguments.repeat)
                    for weeks in sizes]
    finally:
        shutil.rmtree(directory)
    base = measured[0][2]
    print("| work | records | database | instructions | ratio | bytes written | ratio | bytes read | ratio "
          "| wall time | ratio |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for records, size, results in measured:
        for name, (instructions, written, wall, read) in results.items():
            first = base[name]
            # The cell change counts the bytes its driver writes, not those it reads.
            reads = "%.1f KB | %.2f" % (read / 1e3, read / first[3]) if read is not None else "- | -"
            print("| %s | %d | %.0f MB | %.2fM | %.2f | %.1f KB | %.2f | %s | %.1f ms | %.2f |"
                  % (name, records, size / 1e6, instructions / 1e6, instructions / first[0],
                     written / 1e3, written / first[1], reads, wall * 1e3, wall / first[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
