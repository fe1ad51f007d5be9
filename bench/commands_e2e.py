#!/usr/bin/env python3
"""Command mode end to end on a year of a whole staff.

A dump of 200 persons, 50 projects and 250,000 time records is generated and
loaded into a fresh time database by the real executable; then each listing
and the dump run as a whole `zemtra -cmd` process of their own. Every time is
set against reading the database file once with a warm page cache in the
same run, the reads taken by turns with the command's runs. Each timed dump
writes a new file, as the first one does: the dump over an older one, timed
on its own line, also waits while the file system frees the older file's
blocks. The load's peak resident memory is zemtra's own, as time(1) reports
it. The files go to a fresh directory under $ZEMTRA_BENCH_DIR (else the
temporary directory) and are removed at the end.

    bench/commands_e2e.py [path/to/zemtra] [--repeat N] [--weeks N]

With --weeks 22 the database holds 110,000 records.
"""
import argparse
import os
import shutil
import subprocess
import tempfile
import time

from command_run import load_generated, run
from generated_dump import check_dump

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WEEKS = 50


def read_file(path):
    start = time.perf_counter()
    with open(path, "rb", buffering=0) as file:
        while file.read(1 << 20):
            pass
    return time.perf_counter() - start


def best(times):
    return min(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zemtra", nargs="?", default=os.path.join(ROOT, "build", "zemtra"))
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--weeks", type=int, default=WEEKS, help="weeks of records (5,000 records a week)")
    arguments = parser.parse_args()
    zemtra = os.path.abspath(arguments.zemtra)
    me = subprocess.run(["id", "-un"], capture_output=True, text=True, check=True).stdout.strip()
    directory = tempfile.mkdtemp(prefix="commands-e2e-", dir=os.environ.get("ZEMTRA_BENCH_DIR"))
    try:
        data, dump, records, (load, _, peak) = load_generated(zemtra, directory, arguments.weeks, me)
        database = os.path.join(data, "tramvok.db")
        size = os.path.getsize(database)
        read_file(database)
        read = best([read_file(database) for _ in range(arguments.repeat)])
        print("records %d, database %.1f MB, dump %.1f MB" % (records, size / 1e6, os.path.getsize(dump) / 1e6))
        print("%-22s %10s %8s" % ("work", "time", "/ read"))
        print("%-22s %9.1f ms %8.2f" % ("read database file", read * 1e3, 1.0))
        output = os.path.join(directory, "timed.dmp")
        week = "lwt 99-%02d" % min(26, arguments.weeks)
        def dump_over():
            spent = run(zemtra, data, ["dump " + output])[0]
            check_dump(output, records)
            return spent

        def new_dump():
            if os.path.exists(output):
                os.unlink(output)
            return dump_over()

        # Each run's output shows that it did its work.
        for name, timed in [("lp", lambda: run(zemtra, data, ["lp"], b"PRJ49\t")[0]),
                            ("lw", lambda: run(zemtra, data, ["lw"], b"99-01\n")[0]),
                            (week, lambda: run(zemtra, data, [week], b"TIME REPORT")[0]),
                            ("lpt PRJ0", lambda: run(zemtra, data, ["lpt PRJ0"], b"Total time used")[0]),
                            ("dump", new_dump),
                            ("dump over an older one", dump_over)]:
            # The runs alternate with reads of the file, and the command is set
            # against the best of those: the machine's pace drifts from one
            # minute to the next, so that a read timed minutes before would
            # move the ratio more than the command does.
            reads, times = [], []
            for _ in range(arguments.repeat):
                reads.append(read_file(database))
                times.append(timed())
            spent = best(times)
            print("%-22s %9.1f ms %8.2f" % (name, spent * 1e3, spent / best(reads)))
        print("%-22s %9.2f s  %8.1f   peak memory %.0f MB (%.2f x database)"
              % ("load", load, load / read, peak / 1e6, peak / size))
    finally:
        shutil.rmtree(directory)


if __name__ == "__main__":
    main()
