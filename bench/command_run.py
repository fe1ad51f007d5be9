"""One `zemtra -cmd` run of a benchmark, timed and measured through time(1)."""
import os
import subprocess
import sys
import tempfile
import time

from generated_dump import generate_dump

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(zemtra, data, lines, expect=None):
    """Wall time, processor time and peak resident memory (bytes) of one
    command-mode run on the data directory, fed the lines. time(1) reports
    the peak of zemtra alone: a child of the benchmark's interpreter would
    count the interpreter's pages it was forked with (some 20 MB once a dump
    is generated). A run that fails, says a command failed, or whose output
    lacks expect stops the benchmark: it timed something else."""
    with tempfile.NamedTemporaryFile("r") as peak, tempfile.TemporaryFile() as output:
        start = time.perf_counter()
        child = subprocess.run(["/usr/bin/time", "-f", "%U %S %M", "-o", peak.name, zemtra, "-cmd"], cwd=data,
                               env=dict(os.environ, TYKDIR=data), input=("\n".join(lines) + "\n").encode(),
                               stdout=output, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        if child.returncode != 0:
            sys.exit("%s failed: %s" % (lines, child.stderr.decode(errors="replace")[-2000:]))
        output.seek(0)
        printed = output.read()
        if b"Command failed" in printed or (expect is not None and expect not in printed):
            sys.exit("%s did not do its work: %s" % (lines, printed.decode(errors="replace")[-2000:]))
        user, system, resident = peak.read().split()[-3:]
    return elapsed, float(user) + float(system), int(resident) * 1024


def load_generated(zemtra, directory, weeks, me):
    """A fresh data directory, directory/data, that a generated dump of the
    weeks (directory/generated.dmp, kept) is loaded into: the data
    directory, the dump, its number of time records and the load's run."""
    data = os.path.join(directory, "data")
    subprocess.run([os.path.join(ROOT, "scripts", "prepare-data.sh"), zemtra], check=True,
                   env=dict(os.environ, TYKDIR=data), stdout=subprocess.DEVNULL)
    dump = os.path.join(directory, "generated.dmp")
    records = generate_dump(dump, weeks, me)
    # The first answer creates the time database.
    return data, dump, records, run(zemtra, data, ["y", "load " + dump], b"Create project: PRJ49\n")
