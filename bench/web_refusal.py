"""What an oversized web request costs: whole zemtra processes run as a web
server runs them (CGI variables, the body on standard input), timed and
measured (peak resident memory of the process) against the plain login page
of the same build and a no-op CGI program (the cost of starting a process on
this machine, time(1) included), in interleaved rounds.

    bench/web_refusal.py --zemtra build/zemtra --noop build/bench/noop_cgi

The 10 MB body of ampersands must be refused (413) in under 50 ms of
processor time more than the login page takes (time(1) included; the
program's start, which the two share, costs several times as much on a
busy machine, and the wall time there mostly waits for a processor) and
under 20 MB; the largest body within the size limit (1 MB of
ampersands, a million empty fields) is refused (413) by its count of fields
before one is decoded. A run whose answer is not the one its kind stands for
stops the benchmark with a non-zero status.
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


def run_once(program, data, variables, body_file):
    """(seconds, CPU seconds, peak resident kB, first line of the answer) of one process.
    time(1) reports the peak of zemtra alone: a child of this script would
    count the interpreter's pages it was forked with."""
    env = dict(os.environ, TYKDIR=data, SCRIPT_NAME="/cgi-bin/zemtra", **variables)
    with open(body_file, "rb") as body, tempfile.TemporaryFile() as out, \
            tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%U %S %M", "-o", peak.name, program], stdin=body, stdout=out,
                       stderr=subprocess.DEVNULL, env=env, cwd=data)
        elapsed = time.perf_counter() - start
        out.seek(0)
        user, system, resident = peak.read().split()[-3:]
        return elapsed, float(user) + float(system), int(resident), out.readline().decode("latin-1").strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zemtra", required=True)
    parser.add_argument("--noop", required=True)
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
        get = {"REQUEST_METHOD": "GET", "QUERY_STRING": ""}
        # Each kind with the start of the first line its answer must have
        # (a page is answered without a status line).
        page = "Content-type: text/html"
        kinds = {
            "no-op CGI program": (get, files["empty"], os.path.abspath(args.noop), ""),
            "login page (GET)": (get, files["empty"], server.zemtra, page),
            "10 MB body of '&' (refused)": (dict(form, CONTENT_LENGTH=str(10 * MB)), files["10 MB"], server.zemtra,
                                            "Status: 413"),
            "1 MB body of '&' (a million fields)": (dict(form, CONTENT_LENGTH=str(MB)), files["1 MB"], server.zemtra,
                                                    "Status: 413"),
        }
        results = {kind: [] for kind in kinds}
        answers = {}
        for _ in range(args.rounds):
            for kind, (variables, body, program, answer) in kinds.items():
                elapsed, cpu, peak, first = run_once(program, server.data, variables, body)
                if not first.startswith(answer):
                    sys.exit("%s was answered %r, not %r" % (kind, first, answer))
                results[kind].append((elapsed, cpu, peak))
                answers[kind] = first

    def median(kind, field):
        return statistics.median(values[field] for values in results[kind])

    base = "no-op CGI program"
    print("%d interleaved rounds, medians; ratios to the no-op program; load average %.1f"
          % (args.rounds, os.getloadavg()[0]))
    print("%-36s %10s %6s %9s %10s %6s  %s" % ("request", "wall", "ratio", "CPU", "peak", "ratio", "answer"))
    for kind in results:
        print("%-36s %7.1f ms %6.2f %6.1f ms %7.1f MB %6.2f  %s" % (
            kind, median(kind, 0) * 1000, median(kind, 0) / median(base, 0), median(kind, 1) * 1000,
            median(kind, 2) / 1024, median(kind, 2) / median(base, 2), answers[kind]))
    refused, page = "10 MB body of '&' (refused)", "login page (GET)"
    largest = max(values[2] for values in results[refused])
    # Its processor time beyond the login page's: on a busy machine the wall
    # time mostly waits for a processor, and the start both share costs more.
    beyond = median(refused, 1) - median(page, 1)
    ok = beyond < 0.050 and largest < 20 * 1024 and answers[refused].startswith("Status: 413")
    print("10 MB refused: median %.1f ms (%.1f ms more than the no-op program), %.1f ms of processor time "
          "(%.1f ms more than the login page), largest peak %.1f MB: %s" % (
              median(refused, 0) * 1000, (median(refused, 0) - median(base, 0)) * 1000, median(refused, 1) * 1000,
              beyond * 1000, largest / 1024,
              "within 50 ms of processor time beyond the login page and 20 MB" if ok else "TOO COSTLY"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
