"""One `zemtra -cmd` run of a benchmark, timed and measured through time(1)."""
import os
import subprocess
import sys
import tempfile
import time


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
