"""Web requests through lighttpd on 127.0.0.1, each kind timed as a ratio to
a no-op CGI program served by the same server, in interleaved rounds.

    bench/web_requests.py --zemtra build/zemtra --noop build/bench/noop_cgi

--compare NAME=PATH times another build of zemtra (an older one, say) in
the same rounds, on the same data; its executable's file name must differ
from the others', and NAME must not start with "zemtra" (the server's
aliases match by prefix). The builds take turns in a rotating order, so that
none always follows another's updates (whose close may still hold the
database), and each kind's time is also given as the median and range of
its per-round ratios to zemtra's.
"""
import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web", "server"))
from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, login  # noqa: E402


KINDS = ("MainMenu", "timesheet update")


def label(kind, build):
    return kind if build == "zemtra" else "%s (%s)" % (kind, build)


def kinds(user, builds):
    """Each kind's forms by build, posted by turns: every update changes the hours."""
    login_fields = {"User": user, "Passwd": PASSWORD}
    # A whole row, as a browser sends it: a post that lacks a day of a row with hours is refused.
    update = dict(login_fields, cmd="UpdateTimesheet", Week="00-13", p0="P1", **{"0:%d" % day: "" for day in range(7)})
    requests = {}
    for build in builds:
        requests[build] = [
            (label("MainMenu", build), [dict(login_fields, cmd="MainMenu")]),
            (label("timesheet update", build),
             [dict(update, **{"0:0": "7.5", "0:3": "2"}), dict(update, **{"0:0": "8", "0:3": "2.5"})])]
    return requests


def round_order(requests, round_number):
    """The no-op program first, then the builds' kinds, the builds rotated by one each round."""
    builds = list(requests)
    shift = round_number % len(builds)
    order = [("no-op CGI program", "noop_cgi", [{}])]
    for build in builds[shift:] + builds[:shift]:
        order += [(name, build, forms) for name, forms in requests[build]]
    return order


def flush_latency(directory, count=50):
    """Median time of a small overwrite and fdatasync after a short pause,
    as each sync of an update follows work that left the disk idle."""
    path = os.path.join(directory, "flush-probe")
    descriptor = os.open(path, os.O_RDWR | os.O_CREAT, 0o600)
    try:
        os.pwrite(descriptor, bytes(4096), 0)
        os.fsync(descriptor)
        times = []
        for i in range(count):
            time.sleep(0.001)
            start = time.perf_counter()
            os.pwrite(descriptor, bytes([i % 256]) * 112, 0)
            os.fdatasync(descriptor)
            times.append(time.perf_counter() - start)
        return statistics.median(times)
    finally:
        os.close(descriptor)
        os.unlink(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zemtra", required=True)
    parser.add_argument("--noop", required=True)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--requests", type=int, default=20, help="requests of each kind per round")
    parser.add_argument("--compare", action="append", default=[], metavar="NAME=PATH",
                        help="another zemtra executable timed alongside")
    args = parser.parse_args()
    if any(compare.startswith("zemtra") for compare in args.compare):
        parser.error("a compared build's NAME must not start with zemtra")
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    user = login()
    work = os.path.join(os.path.dirname(os.path.abspath(args.zemtra)), "benchtmp")
    compared = dict(compare.split("=", 1) for compare in args.compare)
    programs = {"noop_cgi": os.path.abspath(args.noop)}
    programs.update((name, os.path.abspath(path)) for name, path in compared.items())
    with ZemtraServer(args.zemtra, source, work, fixture_dump([user]), programs) as server:
        requests = kinds(user, ["zemtra"] + list(compared))
        times = {name: [] for name, _, _ in round_order(requests, 0)}
        for round_number in range(args.rounds):
            for name, program, forms in round_order(requests, round_number):
                start = time.perf_counter()
                for i in range(args.requests):
                    status, page = server.post(forms[i % len(forms)], program)
                    assert status == 200 and "</HTML>" in page, page[:500]
                times[name].append((time.perf_counter() - start) / args.requests)
        flush = flush_latency(server.data)
    noop = statistics.median(times["no-op CGI program"])
    print("| request | median time | ratio to no-op |")
    print("|---|---|---|")
    for name, values in times.items():
        median = statistics.median(values)
        print("| %s | %.2f ms | %.1f |" % (name, median * 1000, median / noop))
    for build in compared:
        print("\nzemtra's time against %s's, per round (median, lowest, highest):" % build)
        for kind in KINDS:
            ratios = [ours / theirs for ours, theirs in zip(times[kind], times[label(kind, build)])]
            print("- %s: %.2f (%.2f to %.2f)" % (kind, statistics.median(ratios), min(ratios), max(ratios)))
    print("\nA flush of the data directory's disk after a 1 ms pause: %.2f ms (%.1f no-op requests);"
          " an update waits for one, its log's, before its answer." % (flush * 1000, flush / noop))
    return 0


if __name__ == "__main__":
    sys.exit(main())
