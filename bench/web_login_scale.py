"""Whether a web login's cost grows with the persons: a login with a
password and a timesheet update with its token, each run as a CGI program
directly on a data directory of 10 and of 10,000 persons, counted in
instructions by callgrind (one run of each, after one to warm the data);
then the update's time against a no-op CGI program's, median of runs.

    bench/web_login_scale.py --zemtra build/zemtra --noop build/bench/noop_cgi

Prints a table of instructions per request and number of persons, the ratio
of 10,000 persons to 10, and the update's time as no-op requests.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web", "server"))
from zemtra_server import PASSWORD, PASSWORD_HASH, fixture_dump, login  # noqa: E402

SIZES = (10, 10000)


def persons_dump(user, count):
    """The user, a resource of P1, and count - 1 other web persons."""
    others = "".join('      %%TykMdlPerson : "person%05d"\n      {\n         Passwd = "%s";\n         CGIFlag = 1;\n'
                     '      }\n' % (n, PASSWORD_HASH) for n in range(count - 1))
    return fixture_dump([user]).replace("   %Persons\n   {\n", "   %Persons\n   {\n" + others, 1)


def prepare(source, zemtra, data, dump):
    os.makedirs(data)
    env = dict(os.environ, TYKDIR=data)
    subprocess.run([os.path.join(source, "scripts/prepare-data.sh"), zemtra], env=env, check=True,
                   capture_output=True)
    subprocess.run([zemtra, "-cmd"], input="y\n", env=env, check=True, capture_output=True, text=True)
    with open(os.path.join(data, "persons.dmp"), "w") as f:
        f.write(dump)
    loaded = subprocess.run([zemtra, "-cmd"], input="load persons.dmp\n", env=env, cwd=data, capture_output=True,
                            text=True, encoding="latin-1")
    if "Create project" not in loaded.stdout:
        sys.exit("the load failed: " + (loaded.stdout + loaded.stderr)[-500:])


def cgi(command, data, fields):
    """The page of one request, run as a web server runs the program."""
    body = "&".join("%s=%s" % item for item in fields.items()).encode()
    env = dict(os.environ, TYKDIR=data, REQUEST_METHOD="POST", CONTENT_TYPE="application/x-www-form-urlencoded",
               CONTENT_LENGTH=str(len(body)), GATEWAY_INTERFACE="CGI/1.1", REMOTE_ADDR="127.0.0.1",
               HTTP_HOST="localhost")
    return subprocess.run(command, input=body, env=env, capture_output=True).stdout.decode("latin-1")


def instructions(zemtra, data, fields, shows):
    """callgrind's count of instructions of one request."""
    out = os.path.join(data, "callgrind.out")
    page = cgi(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, zemtra], data, fields)
    if shows not in page:
        sys.exit("the request failed: " + page[:500])
    with open(out) as f:
        return int(re.search(r"^summary: (\d+)", f.read(), re.M).group(1))


def token_of(page):
    return re.search(r'NAME="Passwd" TYPE=hidden VALUE="([^"]*)"', page).group(1)


def requests(user, data, zemtra):
    """The forms of the password login and of the update with a token."""
    password = {"cmd": "MainMenu", "User": user, "Passwd": PASSWORD}
    token = token_of(cgi([zemtra], data, password))
    update = dict(cmd="UpdateTimesheet", User=user, Passwd=token, Week="00-13", p0="P1",
                  **{"0:%d" % d: "" for d in range(7)})
    return [("password login", password, "<TITLE>Zemtra Main Menu</TITLE>"),
            ("update with a token", dict(update, **{"0:0": "7.5"}), "Week data added successfully..."),
            ("update with a token", dict(update, **{"0:0": "8"}), "Week data added successfully...")]


def median_time(command, data, fields, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        cgi(command, data, fields)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zemtra", required=True)
    parser.add_argument("--noop", required=True)
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--runs", type=int, default=30)
    args = parser.parse_args()
    zemtra = os.path.abspath(args.zemtra)
    user = login()
    counts = {}
    with tempfile.TemporaryDirectory(prefix="zemtra-login-scale-") as work:
        for size in SIZES:
            data = os.path.join(work, "data%d" % size)
            prepare(args.source, zemtra, data, persons_dump(user, size))
            forms = requests(user, data, zemtra)
            for name, fields, shows in forms:
                counts[(name, size)] = instructions(zemtra, data, fields, shows)
            if size == SIZES[-1]:
                update = forms[1][1]
                ratio = median_time([zemtra], data, update, args.runs) / median_time(
                    [os.path.abspath(args.noop)], data, {}, args.runs)
    print("| request | %s | ratio |" % " | ".join("%d persons" % size for size in SIZES))
    print("|---|%s---|" % ("---|" * len(SIZES)))
    for name in ("password login", "update with a token"):
        values = [counts[(name, size)] for size in SIZES]
        print("| %s | %s | %.2f |" % (name, " | ".join("%.2fM" % (v / 1e6) for v in values), values[-1] / values[0]))
    print("\nThe update with a token at %d persons: %.1f no-op CGI requests (median of %d, run directly)."
          % (SIZES[-1], ratio, args.runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
