#!/usr/bin/env python3
"""What a dump and a load of the whole time database cost as it grows.

The generated staff year (see generated_dump.py; every person a web user)
is loaded by the real `zemtra -cmd` into a fresh data directory, and the
database is dumped again. For 25,000 and 110,000 records (and 250,000 with
--large) the table gives the wall time of the load and of the dump (best of
--repeat dumps) as a ratio to reading the data file once from the page
cache, and the peak resident memory of each process. Most of a dump's peak
is the program itself (its code, libraries and setup database): the table
also gives the peak of a run that opens the same database and does
nothing, and the dump's peak above it, which is what the dump holds; the
two runs take turns, and the ratio of their peaks is given round by round
(median, lowest, highest). The dump writes one record after the other and lets go of what it read: all
it keeps as the records grow is a few bytes for each row of a week.

The files go to a fresh directory under $ZEMTRA_BENCH_DIR (else the
temporary directory) and are removed at the end.

    bench/dump_e2e.py [path/to/zemtra] [--large] [--repeat N] [--weeks N] [--most-peak R]

--weeks N measures that size alone (5,000 records a week); --most-peak R
ends with status 1 when a dump's peak passes R times the open-only run's.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web", "server"))
from command_run import run  # noqa: E402
from generated_dump import check_dump, generate_dump  # noqa: E402
from zemtra_server import PASSWORD_HASH  # noqa: E402


def read_time(path, repeat):
    """Best wall time and processor time of reading the file whole, in
    large blocks."""
    times = []
    for _ in range(repeat + 1):
        start = (time.perf_counter(), time.process_time())
        with open(path, "rb", buffering=0) as data:
            while data.read(1 << 20):
                pass
        times.append((time.perf_counter() - start[0], time.process_time() - start[1]))
    return min(t[0] for t in times), min(t[1] for t in times)


def measure(zemtra, directory, weeks, me, repeat):
    data = os.path.join(directory, "data")
    subprocess.run([os.path.join(ROOT, "scripts", "prepare-data.sh"), zemtra], check=True,
                   env=dict(os.environ, TYKDIR=data), stdout=subprocess.DEVNULL)
    dump = os.path.join(directory, "generated.dmp")
    records = generate_dump(dump, weeks, me, PASSWORD_HASH)
    load = run(zemtra, data, ["y", "load " + dump], b"Create project: PRJ49\n")
    os.unlink(dump)
    os.sync()
    database = os.path.join(data, "tramvok.db")
    again = os.path.join(directory, "again.dmp")
    run(zemtra, data, ["dump " + again])  # warms the page cache
    dumps = []
    idles = []
    # A dump and a run that only opens take turns, so that each ratio of
    # their peaks is of one moment of the machine.
    for _ in range(repeat):
        dumps.append(run(zemtra, data, ["dump " + again]))
        check_dump(again, records)
        idles.append(run(zemtra, data, [""])[2])
    dumped = (min(d[0] for d in dumps), min(d[1] for d in dumps), max(d[2] for d in dumps))
    idle = (max(idles), [d[2] / i for d, i in zip(dumps, idles)])
    read = read_time(database, repeat)
    size = os.path.getsize(database)
    shutil.rmtree(data)
    os.unlink(again)
    return records, size, read, load, dumped, idle


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zemtra", nargs="?", default=os.path.join(ROOT, "build", "zemtra"))
    parser.add_argument("--large", action="store_true", help="also 250,000 records")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--weeks", type=int, help="only this many weeks of records")
    parser.add_argument("--most-peak", type=float,
                        help="ends with status 1 when a dump's peak passes this multiple of the open-only run's")
    arguments = parser.parse_args()
    zemtra = os.path.abspath(arguments.zemtra)
    me = subprocess.run(["id", "-un"], capture_output=True, text=True, check=True).stdout.strip()
    sizes = [5, 22] + ([50] if arguments.large else [])
    if arguments.weeks:
        sizes = [arguments.weeks]
    directory = tempfile.mkdtemp(prefix="dump-e2e-", dir=os.environ.get("ZEMTRA_BENCH_DIR"))
    try:
        measured = [measure(zemtra, os.path.join(directory, str(weeks)), weeks, me, arguments.repeat)
                    for weeks in sizes]
    finally:
        shutil.rmtree(directory)
    # Wall time and processor time, each as a ratio to reading the file: on
    # a busy machine the wall time also holds the waits for the disk.
    # The peaks are of zemtra alone; "idle" is a run that opens the database
    # and does nothing, "dump's own" the dump's peak above it.
    print("| records | database | read: wall, cpu | load: wall, cpu | ratios | load peak "
          "| dump: wall, cpu | ratios | dump peak | idle peak | dump's own | dump / idle: median, min, max |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for records, size, read, load, dump, (idle, ratios) in measured:
        print("| %d | %.0f MB | %.0f, %.0f ms | %.2f, %.2f s | %.0f, %.0f | %.1f MB | %.0f, %.0f ms | %.1f, %.1f "
              "| %.1f MB | %.1f MB | %.1f MB | %.2f, %.2f, %.2f |" % (
                  records, size / 1e6, read[0] * 1e3, read[1] * 1e3, load[0], load[1], load[0] / read[0],
                  load[1] / read[1], load[2] / 1e6, dump[0] * 1e3, dump[1] * 1e3, dump[0] / read[0],
                  dump[1] / read[1], dump[2] / 1e6, idle / 1e6, (dump[2] - idle) / 1e6,
                  statistics.median(ratios), min(ratios), max(ratios)))
    highest = max(max(idle[1]) for *_, idle in measured)
    if arguments.most_peak is not None and highest > arguments.most_peak:
        print("A dump's peak was %.2f times the open-only run's, above %.2f" % (highest, arguments.most_peak))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
