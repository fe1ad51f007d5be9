#!/usr/bin/env python3
"""The windows on a large organisation: the project editor and the person reports.

A dump of the generated staff year (bench/generated_dump.py: 200 persons, 50
projects, 5,000 time records a week; --weeks 50 gives 250,000) is loaded
together with the projects BIG300 and BIG1000, whose resources are 300 and
1,000 further persons. Each build given then runs as the real program on an
X server of the benchmark's own (Xvfb), builds taking turns, --rounds times:

- the project editor of BIG300 and of BIG1000, opened from the project list
  (the list's first and second row, by the keyboard); and
- the person reports of all persons over 1999, from the person report window.

For each it prints the wall time until the window shows, the processor time
of the program until it is idle again, and for the reports its resident
memory before, with the report open and after the report's window closed
(medians over the rounds). A window that does not come or does not close
again, or a program that ends, ends the benchmark with a failure. The
windows are closed as the window manager does, by `wm_close` (built in
tests/ beside the first build).

    bench/windows_scale_e2e.py [NAME=]path/to/zemtra ... [--weeks N] [--rounds N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_dump import PERSONS, generate_dump  # noqa: E402
from x_server import start_x_server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZES = (300, 1000)


def sh(command):
    return subprocess.run(command, shell=True, check=True, capture_output=True, text=True).stdout


def find_window(name, seconds):
    """The id of the window of exactly that name, None when it did not come."""
    end = time.time() + seconds
    while time.time() < end:
        found = subprocess.run(["xdotool", "search", "--name", "^" + name + "$"], capture_output=True,
                               text=True).stdout.split()
        for wid in found:
            if sh("xdotool getwindowname " + wid).strip() == name:
                return wid
        time.sleep(0.05)
    return None


def processor_ms(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def wait_idle(pid):
    """The processor time once the program has used none for 0.3 s."""
    before = -1
    while True:
        now = processor_ms(pid)
        if now == before:
            return now
        before = now
        time.sleep(0.3)


def big_dump(path):
    with open(path, "w") as out:
        out.write("%TramvokDump {\n %Persons {\n")
        for n in range(max(SIZES)):
            out.write('  %%TykMdlPerson : "res%04d" { FirstName = "Resource%d"; }\n' % (n, n))
        out.write(" }\n %Projects {\n")
        for size in SIZES:
            out.write('  %%TykMdlProject : "BIG%d" { %%Resources {\n' % size)
            for n in range(size):
                out.write('   %%TykMdlResource { ResourceId = "res%04d"; NormalRate = %d; }\n' % (n, 100 + n))
            out.write("  } }\n")
        out.write(" }\n}\n")


def prepare(zemtra, data, weeks, login):
    env = dict(os.environ, TYKDIR=data)
    subprocess.run([os.path.join(ROOT, "scripts", "prepare-data.sh"), zemtra], env=env, check=True,
                   capture_output=True)
    generate_dump(os.path.join(data, "year.dmp"), weeks, login)
    big_dump(os.path.join(data, "big.dmp"))
    with open(os.path.join(data, "open.td"), "w") as setup:
        setup.write('%% Group: WexAdministrators { Comment = "Administrators"; UserId = "%s"; }\n'
                    '%% Startup: WexDevelopmentTool {\n'
                    '  Startup = WexOpenToolOnWrp("TykWrpLibProject", "TykProjectListTool");\n'
                    '  Startup = WexOpenToolOnWrp("TykWrpRptPerson", "TykPersonReportsTool");\n}\n' % login)
    for lines in ("y\n", "load big.dmp\nload year.dmp\n"):
        subprocess.run([zemtra, "-cmd"], input=lines, env=env, cwd=data, check=True, capture_output=True, text=True)
    subprocess.run([zemtra, "-compile", "open.td"], env=env, cwd=data, check=True, capture_output=True)


def type_into(window, x, y, text):
    sh("xdotool mousemove --sync --window %s %d %d click 1 sleep 0.3 key End shift+Home type --delay 20 %s"
       % (window, x, y, text))
    sh("xdotool key Tab sleep 0.4")


class Run:
    """One run of the program on the data directory until it is stopped."""

    def __init__(self, zemtra, data, wm_close):
        self.wm_close = wm_close
        self.data = data
        with open(os.path.join(data, "run.out"), "w") as out:
            self.program = subprocess.Popen([zemtra, "-dev", "-lf", "run.log"], cwd=data,
                                            env=dict(os.environ, TYKDIR=data), stdin=subprocess.DEVNULL,
                                            stdout=out, stderr=subprocess.STDOUT)
        self.pid = self.program.pid
        self.projects = self.need("Zemtra projects", 120)
        self.reports = self.need("Zemtra person reports", 60)
        time.sleep(1)

    def need(self, name, seconds):
        window = find_window(name, seconds)
        ended = self.program.poll()
        if window is None or ended is not None:
            self.stop()
            said = ""
            for output in ("run.out", "run.log"):
                path = os.path.join(self.data, output)
                if os.path.exists(path):
                    with open(path, errors="replace") as text:
                        said += "%s:\n%s\n" % (output, text.read()[-1500:])
            sys.exit("the window %r did not come%s\n%s" % (name, "" if ended is None else
                                                        ": the program ended with status %d" % ended, said))
        return window

    def editor(self, row):
        """Opens the editor of the project list's row (0 or 1) by the keyboard."""
        sh("xdotool windowraise %s mousemove --sync --window %s 60 68 click 1 sleep 0.3" % (self.projects,
                                                                                        self.projects))
        sh("xdotool key --clearmodifiers ctrl+Home" + (" Down" if row else "") + " sleep 0.3")
        start_cpu, start = processor_ms(self.pid), time.perf_counter()
        sh("xdotool key Return")
        editor = self.need("Zemtra project", 300)
        shown = time.perf_counter() - start
        used = wait_idle(self.pid) - start_cpu
        self.close(editor, "Zemtra project")
        return shown, used

    def person_reports(self):
        type_into(self.reports, 145, 20, "990101")
        type_into(self.reports, 240, 20, "991231")
        before, start_cpu, start = resident_mb(self.pid), processor_ms(self.pid), time.perf_counter()
        sh("xdotool windowraise %s mousemove --sync --window %s 52 62 click 1" % (self.reports, self.reports))
        text = self.need("Zemtra text", 300)
        shown = time.perf_counter() - start
        used = wait_idle(self.pid) - start_cpu
        with_report = resident_mb(self.pid)
        self.close(text, "Zemtra text")
        time.sleep(1)
        return shown, used, before, with_report, resident_mb(self.pid)

    def close(self, window, name):
        """Closes the window as the window manager does; fails when it stays."""
        sh("'%s' %s" % (self.wm_close, window))
        end = time.time() + 60
        while find_window(name, 0.1) is not None:
            if time.time() > end or self.program.poll() is not None:
                self.stop()
                sys.exit("the window %r did not close" % name)

    def stop(self):
        self.program.terminate()
        self.program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="+", help="[NAME=]path of a zemtra")
    parser.add_argument("--weeks", type=int, default=50)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    builds = []
    for given in args.builds:
        name, _, path = given.rpartition("=")
        builds.append((name or path, os.path.abspath(path)))
    login = sh("id -un").strip()
    # The close request of a window manager, built beside the first build.
    wm_close = os.path.join(os.path.dirname(builds[0][1]), "tests", "wm_close")
    data = tempfile.mkdtemp(prefix="zemtra-windows-scale-", dir=os.environ.get("ZEMTRA_BENCH_DIR"))
    xvfb = None
    try:
        prepare(builds[0][1], data, args.weeks, login)
        xvfb = start_x_server()
        figures = {name: {} for name, _ in builds}
        for _ in range(args.rounds):
            for name, zemtra in builds:
                run = Run(zemtra, data, wm_close)
                try:
                    for row, size in enumerate(SIZES):
                        figures[name].setdefault("editor %d" % size, []).append(run.editor(row))
                    figures[name].setdefault("reports", []).append(run.person_reports())
                finally:
                    run.stop()
        print("%d time records; medians of %d rounds" % (PERSONS * 5 * 5 * args.weeks, args.rounds))
        for name, _ in builds:
            for size in SIZES:
                rounds = figures[name]["editor %d" % size]
                print("%-12s project editor, %4d resources: shown %6.2f s, processor %6.0f ms"
                      % (name, size, statistics.median(r[0] for r in rounds),
                         statistics.median(r[1] for r in rounds)))
            rounds = figures[name]["reports"]
            print("%-12s person reports of a year: shown %6.2f s, processor %6.0f ms, resident %.0f MB before, "
                  "%.0f MB with the report, %.0f MB after its close"
                  % ((name,) + tuple(statistics.median(r[i] for r in rounds) for i in range(5))))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
