#!/usr/bin/env python3
"""Memory and time per open of the week sheet as a person opens and closes it.

The real `zemtra` runs under openbox on an X server of its own (Xvfb); the
week list is opened from the main window, and the sheet of a week with two
project rows (hours in both) is opened from the list with a double click and
closed again, --opens times by the sheet's Close button and as many times by
the window manager's close request (sent by the tests' `wm_close`, built
beside the program in tests/). For each way the resident memory of the program after the first
fifth of the opens (which warms up the toolkit's caches) and after the last is compared: the growth per open in KB
is printed, with the mean time of an open and close in the first fifth and
in the last. xdotool drives the windows, so the times include its polling.

    bench/week_windows_e2e.py [path/to/zemtra] [--opens N]   (default 20)
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_server import start_x_server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sh(command, **kwargs):
    return subprocess.run(command, shell=True, check=True, capture_output=True, text=True, **kwargs).stdout


def find_window(name, seconds=30):
    """The id of the shown window of exactly that name, None when it did
    not come within the time."""
    end = time.time() + seconds
    while time.time() < end:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"],
                             capture_output=True, text=True).stdout.split()
        for wid in out:
            if sh("xdotool getwindowname " + wid).strip() == name:
                return wid
        time.sleep(0.05)
    return None


def need(program, name, seconds):
    """The window's id; the benchmark stops when it did not come."""
    window = find_window(name, seconds)
    if window is None:
        ended = program.poll()
        sys.exit("the window %r did not come%s" % (name, "" if ended is None else
                                                  ": the program ended with status %d" % ended))
    return window


def wait_gone(name, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        if subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"],
                          capture_output=True, text=True).stdout.strip() == "":
            return True
        time.sleep(0.05)
    return False


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def prepare(zemtra, data):
    env = dict(os.environ, TYKDIR=data)
    subprocess.run([os.path.join(ROOT, "scripts", "prepare-data.sh"), zemtra], env=env, check=True,
                   capture_output=True)
    subprocess.run([zemtra, "-cmd"], input="y\n", env=env, cwd=data, check=True, capture_output=True, text=True)
    login = sh("id -un").strip()
    record = ('%%TykMdlTimeRec { TheDate = "%s"; TheType = "n"; TheHours = 75; TheUser = "' + login + '"; } ')
    projects = ""
    for number, day in ((1, "261214"), (2, "261215")):
        projects += ('  %%TykMdlProject : "P%d" { %%Resources { %%TykMdlResource { ResourceId = "%s"; } }\n'
                     "   %%TimRecs { %s} }\n" % (number, login, record % day))
    with open(os.path.join(data, "rows.dmp"), "w") as dump:
        dump.write("%TramvokDump {\n %Projects {\n" + projects + " }\n}\n")
    subprocess.run([zemtra, "-cmd"], input='rp P1 "First"\nrp P2 "Second"\nload rows.dmp\n', env=env, cwd=data,
                   check=True, capture_output=True, text=True)


def cycle(list_window, close, wm_close):
    """One open from the list and one close; the seconds it took."""
    start = time.time()
    # Without --sync: after a close by the window manager the pointer is
    # there already, and a move there would wait for a motion that never
    # comes.
    # On a busy machine the two clicks may come too far apart to be a
    # double click: they are given again.
    sheet = None
    for _ in range(3):
        sh("xdotool mousemove --window %s 40 80 sleep 0.1 click --repeat 2 --delay 60 1" % list_window)
        sheet = find_window("Zemtra week", 15)
        if sheet is not None:
            break
    if sheet is None:
        sys.exit("the sheet did not open")
    if close == "button":
        sh("xdotool mousemove --sync --window %s 665 57 click 1" % sheet)
    else:
        sh("'%s' %s" % (wm_close, sheet))
    if not wait_gone("Zemtra week"):
        sys.exit("the sheet did not close")
    return time.time() - start


def measure(pid, list_window, close, opens, wm_close):
    first = max(1, opens // 5)
    times = [cycle(list_window, close, wm_close) for _ in range(first)]
    time.sleep(1)
    before = resident_kb(pid)
    times += [cycle(list_window, close, wm_close) for _ in range(opens - first)]
    time.sleep(1)
    after = resident_kb(pid)
    per_open = (after - before) / max(1, opens - first)
    early = sum(times[:first]) / first * 1000
    late = sum(times[-first:]) / first * 1000
    print("%-22s %5d opens  %+7.2f KB per open  %6.0f ms per open first  %6.0f ms last"
          % ("Close button" if close == "button" else "window manager close", opens, per_open, early, late))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zemtra", nargs="?", default=os.path.join(ROOT, "build", "zemtra"))
    parser.add_argument("--opens", type=int, default=20)
    args = parser.parse_args()
    zemtra = os.path.abspath(args.zemtra)
    wm_close = os.path.join(os.path.dirname(zemtra), "tests", "wm_close")
    data = tempfile.mkdtemp(prefix="zemtra-week-windows-", dir=os.environ.get("ZEMTRA_BENCH_DIR"))
    processes = []
    try:
        prepare(zemtra, data)
        processes.append(start_x_server())
        processes.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
        time.sleep(1)
        program = subprocess.Popen([zemtra], cwd=data, env=dict(os.environ, TYKDIR=data), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(program)
        main_window = need(program, "Zemtra", 60)
        sh("xdotool mousemove --sync --window %s 60 14 click 1" % main_window)
        time.sleep(0.5)
        sh("xdotool mousemove --window %s 67 41 click 1" % main_window)
        list_window = need(program, "Zemtra weeks", 30)
        for close in ("button", "manager"):
            measure(program.pid, list_window, close, args.opens, wm_close)
    finally:
        for process in reversed(processes):
            process.terminate()
            process.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
