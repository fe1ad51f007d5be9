#!/usr/bin/env python3
"""A load's peak resident memory against the database it makes.

The generated staff year (see generated_dump.py) of 25,000, 250,000 and
1,000,000 time records is loaded by the real `zemtra -cmd` into a fresh
data directory; the table gives the load's peak (time(1)'s, of zemtra
alone) as a ratio to the size of the database file it leaves: median,
lowest and highest of the rounds, with the load average of the machine
while they ran. With --beside, an older build loads the same dump by turns
with this one, so that both meet the same load of the machine.

The files go to a fresh directory under $ZEMTRA_BENCH_DIR (else the
temporary directory) and are removed at the end.

    bench/load_peak_e2e.py [path/to/zemtra] [--beside older/zemtra] [--rounds N] [--weeks N]

--weeks N measures that size alone (5,000 records a week).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
from command_run import run  # noqa: E402
from generated_dump import generate_dump  # noqa: E402


def load_once(zemtra, directory, dump):
    """The peak of one load of the dump into a fresh data directory, and
    the size of the database it made."""
    data = os.path.join(directory, "data")
    subprocess.run([os.path.join(ROOT, "scripts", "prepare-data.sh"), zemtra], check=True,
                   env=dict(os.environ, TYKDIR=data), stdout=subprocess.DEVNULL)
    try:
        # The first answer creates the time database.
        peak = run(zemtra, data, ["y", "load " + dump], b"Create project: PRJ49\n")[2]
        return peak, os.path.getsize(os.path.join(data, "tramvok.db"))
    finally:
        shutil.rmtree(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zemtra", nargs="?", default=os.path.join(ROOT, "build", "zemtra"))
    parser.add_argument("--beside", help="an older build, run by turns with this one")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--weeks", type=int, help="only this many weeks of records")
    arguments = parser.parse_args()
    builds = [("this", os.path.abspath(arguments.zemtra))]
    if arguments.beside:
        builds.append(("beside", os.path.abspath(arguments.beside)))
    me = subprocess.run(["id", "-un"], capture_output=True, text=True, check=True).stdout.strip()
    sizes = [arguments.weeks] if arguments.weeks else [5, 50, 200]
    directory = tempfile.mkdtemp(prefix="load-peak-", dir=os.environ.get("ZEMTRA_BENCH_DIR"))
    rows = []
    try:
        for weeks in sizes:
            dump = os.path.join(directory, "generated.dmp")
            records = generate_dump(dump, weeks, me)
            ratios = {name: [] for name, _ in builds}
            loads = []
            for _ in range(arguments.rounds):
                for name, zemtra in builds:
                    peak, size = load_once(zemtra, directory, dump)
                    ratios[name].append((peak / size, peak, size))
                    loads.append(os.getloadavg()[0])
            os.unlink(dump)
            rows.append((records, ratios, loads))
    finally:
        shutil.rmtree(directory)
    print("| records | build | database | peak | peak / database: median, min, max | load average |")
    print("|---|---|---|---|---|---|")
    for records, ratios, loads in rows:
        for name, measured in ratios.items():
            values = [m[0] for m in measured]
            print("| %d | %s | %.1f MB | %.1f MB | %.2f, %.2f, %.2f | %.0f to %.0f |" % (
                records, name, max(m[2] for m in measured) / 1e6, max(m[1] for m in measured) / 1e6,
                statistics.median(values), min(values), max(values), min(loads), max(loads)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
