#!/usr/bin/env python3
"""Runs two builds of storage_bench by turns and prints, per work, the median
over the rounds of each build's Ork/SQLite time ratio (of the medians of a
round's repetitions), with the lowest and highest round in brackets, and the
new build's median over the old one's. The builds share the minutes and the
core they are pinned to, so that the machine's other work moves both alike.

  storage_bench_turns.py --old OLD/storage_bench --new NEW/storage_bench
                         [--rounds 8] [--repetitions 5] [--core 0] [--filter REGEX]
                         [--min-time SECONDS]

The database files go to $ZEMTRA_BENCH_DIR, as storage_bench puts them.
"""
import argparse
import re
import statistics
import subprocess


def ratios(binary, args):
    command = ["taskset", "-c", str(args.core), binary, f"--benchmark_repetitions={args.repetitions}",
               "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"]
    if args.filter:
        command.append(f"--benchmark_filter={args.filter}")
    if args.min_time:
        command.append(f"--benchmark_min_time={args.min_time}")
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    summary = output[output.index("Ork/SQLite time ratio"):]
    return {m.group(1): float(m.group(2))
            for m in re.finditer(r"^\s+(\S+)/real_time_median\s+([\d.]+)$", summary, re.MULTILINE)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--old", required=True)
    parser.add_argument("--new", required=True)
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--filter", default="")
    parser.add_argument("--min-time", help="each benchmark's least time per repetition, in seconds")
    args = parser.parse_args()
    rounds = {"old": [], "new": []}
    for turn in range(args.rounds):
        # Each build goes first in every other round.
        order = ["old", "new"] if turn % 2 == 0 else ["new", "old"]
        for build in order:
            rounds[build].append(ratios(getattr(args, build), args))
        print(f"round {turn + 1} of {args.rounds} done", flush=True)
    works = sorted(set(rounds["new"][0]) | set(rounds["old"][0]))
    print(f"{'work':32} {'old':>20} {'new':>20} {'new/old':>8}")
    medians = {}
    for work in works:
        cells = []
        for build in ("old", "new"):
            values = [r[work] for r in rounds[build] if work in r]
            medians[build] = statistics.median(values) if values else 0
            cells.append(f"{medians[build]:.2f} ({min(values):.2f}-{max(values):.2f})" if values else "-")
        change = f"{medians['new'] / medians['old']:.2f}" if medians["old"] else "-"
        print(f"{work:32} {cells[0]:>20} {cells[1]:>20} {change:>8}")


if __name__ == "__main__":
    main()
