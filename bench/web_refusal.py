"""What an oversized web request costs: whole zemtra processes run as a web
server runs them (CGI variables, the body on standard input), timed and
measured (peak resident memory of the process) against the plain login page
of the same build, in interleaved rounds.

    bench/web_refusal.py --zemtra build/zemtra

The 10 MB body of ampersands must be refused (413) in under 50 ms and under
20 MB; the largest body taken (1 MB of ampersands, a million empty fields)
shows what an accepted request may cost at most.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web", "server"))
from zemtra_server import ZemtraServer, fixture_dump, login  # noqa: E402

MB = 1024 * 1024


def run_once(zemtra, data, variables, body_file):
    """(seconds, peak resident kB, first line of the answer) of one process."""
    env = dict(os.environ, TYKDIR=data, SCRIPT_NAME="/cgi-bin/zemtra", **variables)
    with open(body_file, "rb") as body, tempfile.TemporaryFile() as out:
        start = time.perf_counter()
        process = subprocess.Popen([zemtra], stdin=body, stdout=out, stderr=subprocess.DEVNULL, env=env, cwd=data)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        return elapsed, usage.ru_maxrss, out.readline().decode("latin-1").strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zemtra", required=True)
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--work", default=tempfile.gettempdir())
    parser.add_argument("--rounds", type=int, default=10)
    args = parser.parse_args()
    with ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([login()])) as server:
        files = {}
        for name, size in (("10 MB", 10 * MB), ("1 MB", MB), ("empty", 0)):
            files[name] = os.path.join(server.root, "body-%d" % size)
            with open(files[name], "wb") as f:
                f.write(b"&" * size)
        form = {"REQUEST_METHOD": "POST", "CONTENT_TYPE": "application/x-www-form-urlencoded"}
        kinds = {
            "login page (GET)": ({"REQUEST_METHOD": "GET", "QUERY_STRING": ""}, files["empty"]),
            "10 MB body of '&' (refused)": (dict(form, CONTENT_LENGTH=str(10 * MB)), files["10 MB"]),
            "1 MB body of '&' (taken)": (dict(form, CONTENT_LENGTH=str(MB)), files["1 MB"]),
        }
        results = {kind: [] for kind in kinds}
        answers = {}
        for _ in range(args.rounds):
            for kind, (variables, body) in kinds.items():
                elapsed, peak, first = run_once(server.zemtra, server.data, variables, body)
                results[kind].append((elapsed, peak))
                answers[kind] = first
    base_time = statistics.median(t for t, _ in results["login page (GET)"])
    base_peak = statistics.median(p for _, p in results["login page (GET)"])
    print("%d interleaved rounds, medians; ratios to the login page" % args.rounds)
    print("%-30s %10s %8s %10s %8s  %s" % ("request", "time", "ratio", "peak", "ratio", "answer"))
    for kind, values in results.items():
        elapsed = statistics.median(t for t, _ in values)
        peak = statistics.median(p for _, p in values)
        print("%-30s %7.1f ms %8.2f %7.1f MB %8.2f  %s" % (kind, elapsed * 1000, elapsed / base_time, peak / 1024,
                                                          peak / base_peak, answers[kind]))
    refused = results["10 MB body of '&' (refused)"]
    worst_time = max(t for t, _ in refused)
    worst_peak = max(p for _, p in refused)
    ok = worst_time < 0.050 and worst_peak < 20 * 1024 and answers["10 MB body of '&' (refused)"].startswith(
        "Status: 413")
    print("10 MB refused: slowest %.1f ms, largest %.1f MB: %s" % (worst_time * 1000, worst_peak / 1024,
                                                                  "within 50 ms and 20 MB" if ok else "TOO COSTLY"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
