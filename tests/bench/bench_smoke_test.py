#!/usr/bin/env python3
"""Every benchmark at its smallest size: each must end with status 0.

The benchmarks check what they time and stop with a non-zero status when a
run did not do its work; this runs each of them once, small, so that one
that no longer works shows in CI. Every script of bench/ is either run here
(RUNS) or a module the others import (MODULES), and every Google Benchmark
program (bench/*_bench.cpp) runs with the shortest time per benchmark: a new
bench that is in neither fails the test until it is given its smallest run.
A Google Benchmark program's own errors (SkipWithError) do not change its
status, so its JSON report is read for them too.

    bench_smoke_test.py --build BUILD --source SOURCE --work DIR
"""
import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The scripts the benchmarks import.
MODULES = {"command_run.py", "generated_dump.py", "x_server.py"}


def runs(build, source):
    """The smallest run of each benchmark script, by file name."""
    zemtra = os.path.join(build, "zemtra")
    noop = os.path.join(build, "bench", "noop_cgi")
    storage = os.path.join(build, "bench", "storage_bench")
    return {
        "commands_e2e.py": [zemtra, "--weeks", "1", "--repeat", "1"],
        # The buffers a dump holds at any size keep its peak within 1.6 times the
        # open-only run's (1.25 to 1.35 at 5,000 records; 1.35 to 1.45 with read
        # windows twice as large and a fourth chunk in the writer's ring).
        "dump_e2e.py": [zemtra, "--weeks", "1", "--repeat", "1", "--most-peak", "1.6"],
        "load_peak_e2e.py": [zemtra, "--weeks", "1", "--rounds", "1"],
        "lwt_sqlite_e2e.py": [zemtra, "--weeks", "1", "--rounds", "1"],
        # Each of its rt runs takes a Saturday of its own: three with --repeat 1.
        "scaling_e2e.py": [zemtra, "--weeks", "3", "--repeat", "1"],
        "storage_bench_turns.py": ["--old", storage, "--new", storage, "--rounds", "1", "--repetitions", "2",
                                   "--min-time", "0.001", "--core", str(min(os.sched_getaffinity(0)))],
        "web_login_timing.py": ["--zemtra", zemtra, "--source", source, "--waves", "1"],
        "web_login_scale.py": ["--zemtra", zemtra, "--noop", noop, "--source", source, "--runs", "1"],
        "web_refusal.py": ["--zemtra", zemtra, "--noop", noop, "--source", source, "--rounds", "3"],
        "web_requests.py": ["--zemtra", zemtra, "--noop", noop, "--rounds", "1", "--requests", "1"],
        "week_windows_e2e.py": [zemtra, "--opens", "2"],
        "windows_scale_e2e.py": [zemtra, "--weeks", "1", "--rounds", "1"],
    }


# The Google Benchmark programs that time two sizes: the smaller alone.
FILTERS = {"commands_bench": "-/200(/|$)", "reports_bench": "-/200(/|$)"}


def benchmark_errors(report):
    """The benchmarks of a Google Benchmark JSON report that stopped with an error."""
    with open(report) as text:
        return ["%s: %s" % (b["name"], b.get("error_message", "")) for b in json.load(text)["benchmarks"]
                if b.get("error_occurred")]


def run(name, argv, env):
    """Runs one benchmark; its failure as text, else None."""
    start = time.monotonic()
    child = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           stdin=subprocess.DEVNULL)
    print("%-24s %5.1f s  status %d" % (name, time.monotonic() - start, child.returncode), flush=True)
    if child.returncode != 0:
        return "%s ended with status %d:\n%s" % (name, child.returncode,
                                                 child.stdout.decode(errors="replace")[-3000:])
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    work = tempfile.mkdtemp(prefix="bench-smoke-", dir=args.work)
    # ZEMTRA_BENCH_SMOKE: the Google Benchmark programs repeat their steps as
    # few times as still runs each of them (bench/BenchSmoke.h).
    env = dict(os.environ, ZEMTRA_BENCH_DIR=work, PYTHONDONTWRITEBYTECODE="1", ZEMTRA_BENCH_SMOKE="1")
    bench = os.path.join(args.source, "bench")
    table = runs(args.build, args.source)
    failures = []
    for script in sorted(os.path.basename(p) for p in glob.glob(os.path.join(bench, "*.py"))):
        if script in MODULES:
            continue
        if script not in table:
            failures.append("bench/%s has no smallest run in %s" % (script, os.path.basename(__file__)))
            continue
        failure = run(script, [sys.executable, os.path.join(bench, script)] + table[script], env)
        failures += [failure] if failure else []
    for source in sorted(glob.glob(os.path.join(bench, "*_bench.cpp"))):
        name = os.path.basename(source)[:-len(".cpp")]
        program = os.path.join(args.build, "bench", name)
        if not os.access(program, os.X_OK):
            failures.append("%s is not built" % program)
            continue
        report = os.path.join(work, name + ".json")
        argv = [program, "--benchmark_min_time=0.001", "--benchmark_out=" + report, "--benchmark_out_format=json"]
        failure = run(name, argv + ["--benchmark_filter=" + FILTERS[name]] if name in FILTERS else argv, env)
        if not failure:
            failure = "\n".join("%s: %s" % (name, e) for e in benchmark_errors(report)) or None
        failures += [failure] if failure else []
    shutil.rmtree(work)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
