"""Whether the time of a refused login tells which names exist: waves of
refused logins sent at once through lighttpd, known and unknown names mixed
in each wave, every login from an address of its own (127.0.x.y) so that no
count locks one out. The persons' hashes are what `openssl passwd -6`
prints, as the documentation says to store them; each person has first
logged in from as many addresses as its record keeps as usual ones, so
that its record is read and written at its largest.

    bench/web_login_timing.py --zemtra build/zemtra

Prints, per number of logins at once, the times of known and unknown names
and the difference of their medians.
"""
import argparse
import concurrent.futures
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web", "server"))
from zemtra_server import PASSWORD, PASSWORD_HASH, ZemtraServer, fixture_dump  # noqa: E402

KNOWN = ["known%d" % n for n in range(4)]
USUAL_ADDRESSES = 4


def refused_login(server, user, source):
    """Seconds to the answer of a wrong password, and its status."""
    start = time.monotonic()
    status, _, _ = server.request("POST", body=("cmd=MainMenu&User=%s&Passwd=wrong-guess" % user).encode(),
                                  source=source)
    return time.monotonic() - start, status


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zemtra", required=True)
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--work", default=tempfile.gettempdir())
    parser.add_argument("--waves", type=int, default=6)
    args = parser.parse_args()
    sha512 = subprocess.run(["openssl", "passwd", "-6", PASSWORD], capture_output=True, text=True,
                            check=True).stdout.strip()
    dump = fixture_dump(KNOWN).replace(PASSWORD_HASH, sha512)
    addresses = ("127.0.%d.%d" % (n // 250 + 1, n % 250 + 1) for n in range(100000))
    rows = []
    with ZemtraServer(args.zemtra, args.source, args.work, dump) as server:
        for user in KNOWN:
            for _ in range(USUAL_ADDRESSES):
                status, _, page = server.request("POST", body=("cmd=MainMenu&User=%s&Passwd=%s" % (
                    user, PASSWORD)).encode(), source=next(addresses))
                if "<TITLE>Zemtra Main Menu</TITLE>" not in page:
                    print("%s did not log in: %d" % (user, status))
                    return 1
        for width in (1, 4, 8):
            times = {"known": [], "unknown": []}
            statuses = set()
            for wave in range(args.waves):
                logins = [("known" if n % 2 == 0 else "unknown",
                           KNOWN[n // 2 % len(KNOWN)] if n % 2 == 0 else "nobody%d-%d" % (wave, n))
                          for n in range(max(width, 2))]
                with concurrent.futures.ThreadPoolExecutor(len(logins)) as pool:
                    answers = [(kind, pool.submit(refused_login, server, user, next(addresses)))
                               for kind, user in logins]
                    for kind, answer in answers:
                        took, status = answer.result()
                        times[kind].append(took)
                        statuses.add(status)
            rows.append((max(width, 2), times, statuses))
    print("refused logins at once through lighttpd, sha512-crypt hashes; load average %.1f" % os.getloadavg()[0])
    print("%5s %-8s %6s %8s %8s %8s %10s  %s" % ("at once", "name", "count", "min s", "median s", "max s",
                                                "diff ms", "statuses"))
    for width, times, statuses in rows:
        difference = (statistics.median(times["unknown"]) - statistics.median(times["known"])) * 1000
        for kind in ("known", "unknown"):
            values = times[kind]
            print("%7d %-8s %6d %8.3f %8.3f %8.3f %10s  %s" % (
                width, kind, len(values), min(values), statistics.median(values), max(values),
                "%+.0f" % difference if kind == "unknown" else "", sorted(statuses)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
