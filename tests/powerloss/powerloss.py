#!/usr/bin/env python3
"""Power loss at any point of a workload leaves a database that opens and
holds every command the program had answered.

A workload runs once under a preloaded library that records every create,
write, truncation, sync, unlink and rename on the data directory. The
driver gives the program one command at a time and marks in the same record
when it has answered one (its next prompt came); a web workload runs one
request at a time, answered when its process ended. The workloads: rt
commands in one session, a load alone, a load followed by rt and rp
commands, two loads with rt between, many small commits after a load (as a
session of the windows makes them), timesheet updates through the web
front end, and the first creation of the time database. A last workload
records scripts/prepare-data.sh as it builds the setup database: there each
state must be one that the script, run again, completes, after which the
program opens with every compiled message. From the record, the files
are rebuilt as a power loss would leave them at many points: every sync,
and a sample between. What a sync made durable stays; of what was written
since a file's last sync, a loss model keeps a part:
  lost    nothing
  kept    everything
  subset  any subset of the writes, in their order
  prefix  the writes up to some point, in the order they were made
  sector  any subset of the 512-byte sectors the writes touched
  page    any subset of the 4096-byte pages the writes touched
  size    any subset of the writes, the file as long as all of them made it
          (appended bytes that never arrived read as zeros)
Each state is then opened read-only by a reader, then by the program, which
dumps the database; the dump must be that of the last answered command or
of the one under way (never a part of one), and a second open must change
nothing. Exit status 0 when every state passed.
"""
import argparse
import hashlib
import os
import pwd
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

PROMPT = b"tyk> "
# The question that a start without a time database asks first.
QUESTION = b"(y/n) "
MODELS = ["lost", "kept", "subset", "prefix", "sector", "page", "size"]
SECTOR = 512
PAGE = 4096
# The files of the time database; the setup database is only read.
DATABASE = ("tramvok.db", "tramvok.bim", "tramvok.lock", "tramvok.db.new")
# Workloads that start without a time database: their first command answers
# the question that creates it, and their states are checked with that
# answer (taken for an unknown command where the database is there).
CREATING = ("create",)


def timesheet(count, project="P1", start=0):
    """count rt commands on days that follow each other."""
    lines = []
    for i in range(start, start + count):
        year, day = 1999 + i // 300, i % 300
        month, mday = 1 + day // 28, 1 + day % 28
        hours = ["7.5", "1", "2,5", "8", "0.5"][i % 5]
        kind = ["n", "o", "p"][i % 3]
        lines.append("rt %02d%02d%02d %s %s %s" % (year % 100, month, mday, project, hours, kind))
    return lines


def big_dump(projects, records, year=99):
    """A dump of projects with records time records each in one year, as dump
    writes it. The login is a resource of each, so that the sessions can
    register on them."""
    user = pwd.getpwuid(os.getuid()).pw_name
    out = ["// Dump of zemtra DB contents", "%TramvokDump", "{", "   %Persons", "   {",
           '      %%TykMdlPerson : "%s"' % user, "      {", "      }", "   }", "   %Projects", "   {"]
    for p in range(projects):
        out += ['      %%TykMdlProject : "L%d"' % p, "      {", '         TheDescription = "Loaded project %d";' % p,
                "         %Resources", "         {", "            %TykMdlResource", "            {",
                '               ResourceId = "%s";' % user, "               ClosedFlag = 0;", "            }",
                "         }", "         %TimRecs", "         {"]
        for r in range(records):
            out += ["            %TykMdlTimeRec", "            {", '               TheDate = "%02d%02d%02d";' %
                    (year, 1 + r // 28 % 12, 1 + r % 28), '               TheType = "%s";' % "nop"[r % 3],
                    "               TheHours = %d;" % (5 + r % 70), '               TheUser = "%s";' % user,
                    "            }"]
        out += ["         }", "      }"]
    out += ["   }", "}", ""]
    return "\n".join(out)


def web_dump():
    """The login as a web user with the password "secret12", resource of P1."""
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        import crypt
        hashed = crypt.crypt(WEB_PASSWORD, crypt.mksalt(crypt.METHOD_SHA512))
    user = pwd.getpwuid(os.getuid()).pw_name
    return ('%%TramvokDump\n{\n   %%Persons\n   {\n      %%TykMdlPerson : "%s"\n      {\n'
            '         Passwd = "%s";\n         CGIFlag = 1;\n      }\n   }\n   %%Projects\n   {\n'
            '      %%TykMdlProject : "P1"\n      {\n         %%Resources\n         {\n'
            '            %%TykMdlResource\n            {\n               ResourceId = "%s";\n'
            '               ClosedFlag = 0;\n            }\n         }\n         %%TimRecs\n         {\n'
            '         }\n      }\n   }\n}\n' % (user, hashed, user))


def web_updates(count):
    """Timesheet updates of the login's week 00-13, each a request with the
    whole row, as a browser sends it."""
    user = pwd.getpwuid(os.getuid()).pw_name
    return ["cmd=UpdateTimesheet&User=%s&Passwd=%s&Week=00-13&p0=P1&" % (user, WEB_PASSWORD) +
            "&".join("0%%3A%d=%s" % (day, 1 + i % 9 if day == i % 5 else "") for day in range(7))
            for i in range(count)]


WEB_PASSWORD = "secret12"


# Each workload: the commands that prepare its database (not recorded), and
# those of the recorded session (or, for "web", the requests). The database
# holds a loaded dump (a.dmp); loading a second one (b.dmp, the same
# projects in another year) changes so many committed blocks that its
# commit goes by before-images. The registrations are on days that the
# dumps leave free (a.dmp's run to April), so that each is stored.
def workloads(scale):
    rt_rp = [c for i in range(10) for c in timesheet(1, "L1", 100 + i) + ["rp R%d Extra" % i]]
    prepare = ["rp P1 First", "load a.dmp"]
    return {
        "rt": (prepare, timesheet(12)),
        "load": (prepare, ["load b.dmp"]),
        "load-rt-rp": (prepare, ["load b.dmp"] + rt_rp),
        "load-rt-load": (prepare, ["load b.dmp", "rt 990302 P1 3 n", "load c.dmp", "rt 990303 P1 2 p"]),
        "gui": (prepare, ["load b.dmp"] + timesheet(30, "L2", 120)),
        "web": (["load a.dmp", "load web.dmp"], web_updates(8)),
        "create": ([], ["y", "rp P1 First", "rt 990301 P1 7.5 n"]),
        "compile": None,
    }


def write_dumps(directory, scale):
    for name, year in (("a.dmp", 99), ("b.dmp", 98), ("c.dmp", 97)):
        with open(os.path.join(directory, name), "w") as out:
            out.write(big_dump(12 * scale, 100, year))
    with open(os.path.join(directory, "web.dmp"), "w") as out:
        out.write(web_dump())


# ---- running the program -------------------------------------------------


class Program:
    def __init__(self, args):
        self.zemtra = os.path.abspath(args.zemtra)
        self.source = os.path.abspath(args.source)
        self.open_tool = os.path.abspath(args.open_tool)
        self.shim = os.path.abspath(args.shim)

    def env(self, directory, extra=None):
        env = dict(os.environ, TYKDIR=directory)
        env.update(extra or {})
        return env

    def prepare(self, directory, creating=False):
        self.prepare_setup(directory)
        if not creating:
            self.batch(directory, ["y"])

    def prepare_setup(self, directory, extra=None):
        """Runs scripts/prepare-data.sh: its exit status and output."""
        done = subprocess.run([os.path.join(self.source, "scripts/prepare-data.sh"), self.zemtra],
                              env=self.env(directory, extra), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=300)
        if done.returncode != 0 and extra is None:
            raise RuntimeError("prepare-data failed:\n" + done.stdout.decode("latin-1"))
        return done.returncode, done.stdout.decode("latin-1")

    def batch(self, directory, commands, timeout=300):
        """Runs commands in one session; the exit status and the output."""
        done = subprocess.run([self.zemtra, "-cmd"], input=("\n".join(commands) + "\n").encode(),
                              cwd=directory, env=self.env(directory), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=timeout)
        return done.returncode, done.stdout.decode("latin-1")

    def record(self, directory, commands, trace):
        """Runs the session under the recording library, one command at a
        time, and marks each answered command in the trace."""
        env = self.env(directory, {"LD_PRELOAD": self.shim, "POWERLOSS_DIR": directory,
                                   "POWERLOSS_TRACE": trace})
        if commands[0].startswith("cmd="):
            return self.record_requests(directory, commands, trace, env)
        child = subprocess.Popen([self.zemtra, "-cmd"], cwd=directory, env=env, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = read_until_prompt(child)
        for index, command in enumerate(commands):
            child.stdin.write((command + "\n").encode())
            child.stdin.flush()
            output += read_until_prompt(child)
            # The program waits for the next line: nothing else is written.
            with open(trace, "ab") as marks:
                marks.write(entry(b"A", b"", index + 1))
        child.stdin.close()
        output += child.stdout.read()
        # A refused command writes nothing: its states would check less than meant.
        if child.wait() != 0 or b"Command failed" in output:
            raise RuntimeError("recorded session failed:\n" + output.decode("latin-1"))

    def record_requests(self, directory, requests, trace, env):
        """Web requests, each answered when its process has ended."""
        for index, body in enumerate(requests):
            cgi = dict(env, SCRIPT_NAME="/cgi-bin/zemtra", REQUEST_METHOD="POST",
                       CONTENT_TYPE="application/x-www-form-urlencoded", CONTENT_LENGTH=str(len(body)))
            done = subprocess.run([self.zemtra], input=body.encode(), cwd=directory, env=cgi,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
            if done.returncode != 0 or b"<html" not in done.stdout.lower():
                raise RuntimeError("request failed:\n" + done.stdout.decode("latin-1"))
            with open(trace, "ab") as marks:
                marks.write(entry(b"A", b"", index + 1))

    def dump(self, directory, creating=False):
        """The program's open and a dump: (exit status, output, dump body)."""
        target = os.path.join(directory, "check.dmp")
        if os.path.exists(target):
            os.unlink(target)
        status, output = self.batch(directory, (["y"] if creating else []) + ["dump check.dmp"], timeout=120)
        body = None
        if os.path.exists(target):
            with open(target, "rb") as dump:
                text = dump.read()
            at = text.find(b"\n%")
            body = text[at + 1:] if at >= 0 else text
        return status, output, body

    def open_read_only(self, directory):
        done = subprocess.run([self.open_tool, os.path.join(directory, "tramvok")], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=120)
        return done.returncode, done.stdout.decode("latin-1")


def read_until_prompt(child):
    output = b""
    while not output.endswith(PROMPT) and not output.endswith(QUESTION):
        byte = child.stdout.read(1)
        if not byte:
            raise RuntimeError("the program ended before its prompt:\n" + output.decode("latin-1"))
        output += byte
    return output


# ---- the record ----------------------------------------------------------


def entry(kind, name, offset, data=b"", length=None):
    length = len(data) if length is None else length
    return kind + struct.pack("<I", len(name)) + name + struct.pack("<QQ", offset, length) + data


def read_trace(path):
    with open(path, "rb") as trace:
        raw = trace.read()
    calls = []
    at = 0
    while at < len(raw):
        kind = chr(raw[at])
        (name_length,) = struct.unpack_from("<I", raw, at + 1)
        name = raw[at + 5:at + 5 + name_length].decode()
        offset, length = struct.unpack_from("<QQ", raw, at + 5 + name_length)
        at += 21 + name_length
        data = b""
        if kind in "WR":
            data = raw[at:at + length]
            at += length
        calls.append((kind, name, offset, data))
    return calls


def apply(files, call, zero_fill=False):
    """Applies one call to a {name: bytearray} of file contents."""
    kind, name, offset, data = call
    if kind == "C":
        files.setdefault(name, bytearray())
    elif kind == "W":
        content = files.setdefault(name, bytearray())
        if len(content) < offset:
            content.extend(bytes(offset - len(content)))
        content[offset:offset + len(data)] = data
    elif kind == "T":
        content = files.setdefault(name, bytearray())
        del content[offset:]
        if len(content) < offset:
            content.extend(bytes(offset - len(content)))
    elif kind == "U":
        files.pop(name, None)
    elif kind == "R":
        target = data.decode()
        if name in files:
            files[target] = files.pop(name)


def pieces(call, size):
    """A write cut at the boundaries of size-byte units of its file."""
    kind, name, offset, data = call
    result = []
    at = offset
    while at < offset + len(data):
        end = min((at // size + 1) * size, offset + len(data))
        result.append((kind, name, at, data[at - offset:end - offset]))
        at = end
    return result


class Disk:
    """Replays the record: what each file holds on the disk for sure (its
    last sync) and the calls made to it since."""

    def __init__(self, initial):
        self.durable = {name: bytearray(content) for name, content in initial.items()}
        self.pending = []

    def step(self, call):
        kind, name = call[0], call[1]
        if kind == "S":
            for pending in [c for c in self.pending if c[1] == name]:
                apply(self.durable, pending)
            self.pending = [c for c in self.pending if c[1] != name]
        elif kind in "WT":
            self.pending.append(call)
        elif kind in "CUR":
            # Names are taken as durable at once: the program syncs the
            # directory where a name must survive.
            if kind == "U":
                self.pending = [c for c in self.pending if c[1] != name]
            apply(self.durable, call)

    def state(self, model, rng):
        files = {name: bytearray(content) for name, content in self.durable.items()}
        calls = list(self.pending)
        if model == "lost":
            chosen = []
        elif model == "kept":
            chosen = calls
        elif model == "prefix":
            chosen = calls[:rng.randint(0, len(calls))]
        elif model in ("sector", "page"):
            size = SECTOR if model == "sector" else PAGE
            chosen = [p for c in calls for p in (pieces(c, size) if c[0] == "W" else [c]) if rng.random() < 0.5]
        else:
            chosen = [c for c in calls if rng.random() < 0.5]
        for call in chosen:
            apply(files, call)
        if model == "size":
            for kind, name, offset, data in calls:
                if kind == "W" and name in files and len(files[name]) < offset + len(data):
                    files[name].extend(bytes(offset + len(data) - len(files[name])))
        return files


# ---- the check -----------------------------------------------------------


def write_state(directory, setup, files, names=DATABASE):
    """The files of a state (of the given names; all for None), with the
    setup database linked in by a symbolic link: a data file with a second
    name is not opened."""
    os.makedirs(directory)
    for name, path in setup.items():
        os.symlink(path, os.path.join(directory, name))
    for name, content in files.items():
        if names is None or name in names:
            path = os.path.join(directory, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(content)


def check_state(program, directory, expected, creating=False):
    """An empty string when the state passes, else what went wrong. A
    reader opens first, except where the state may hold no database yet."""
    status, output = program.open_read_only(directory)
    if status != 0 and not creating:
        return "read-only open failed (%d): %s" % (status, output.strip())
    status, output, body = program.dump(directory, creating)
    if status != 0 or body is None:
        return "the program's open failed (%d): %s" % (status, output.strip()[-600:])
    if body not in expected:
        return "the database holds neither the last answered command nor the next:\n" + output[-600:]
    before = read(directory, "tramvok.db")
    status, output, second = program.dump(directory, creating)
    if status != 0 or second != body:
        return "a second open changed what the database holds: " + output[-600:]
    if "Rollback" in output or read(directory, "tramvok.db") != before:
        return "a second open changed the data file: " + output[-600:]
    return ""


def read(directory, name):
    with open(os.path.join(directory, name), "rb") as content:
        return content.read()


def run_workload(program, name, scale, states, rng, work, jobs, failures_dir):
    if name == "compile":
        return run_compile(program, states, rng, work, jobs, failures_dir)
    prepare, session = workloads(scale)[name]
    creating = name in CREATING
    base = os.path.join(work, name)
    data = os.path.join(base, "data")
    os.makedirs(data)
    program.prepare(data, creating)
    write_dumps(data, scale)
    status, output = program.batch(data, prepare) if prepare else (0, "")
    if status != 0:
        raise RuntimeError(output)
    setup = {n: os.path.join(base, "setup-" + n) for n in os.listdir(data) if n.startswith("zemtra_setup.")}
    for n, path in setup.items():
        shutil.copy(os.path.join(data, n), path)
    initial = {n: bytearray(read(data, n)) for n in DATABASE if os.path.exists(os.path.join(data, n))}
    trace = os.path.join(base, "trace")
    program.record(data, session, trace)
    calls = read_trace(trace)

    # The dump after each answered command that a checked state may hold
    # (the last answered one or the next), from the state with every write
    # kept at its mark: each is a run of the program, as long as a state's.
    crashes = crash_states(calls, initial, states, rng)
    points = sorted(set([0] + [i for i, c in enumerate(calls) if c[0] == "A"]))
    wanted = {points[n] for _, _, answered, _ in crashes for n in (answered, answered + 1) if n < len(points)}
    references = {}
    disk = Disk(initial)
    for index in range(len(calls) + 1):
        if index in wanted:
            directory = os.path.join(base, "reference-%d" % index)
            write_state(directory, setup, disk.state("kept", rng))
            status, output, body = program.dump(directory, creating)
            if status != 0 or body is None:
                raise RuntimeError("reference state fails: " + output)
            references[points.index(index)] = body
            shutil.rmtree(directory)
        if index < len(calls):
            disk.step(calls[index])

    jobs_list = []
    for index, model, answered, files in crashes:
        expected = {references[n] for n in (answered, answered + 1) if n in references}
        jobs_list.append((index, model, answered, files, expected))

    def one(job):
        index, model, acked, files, expected = job
        directory = os.path.join(base, "state-%d-%s" % (index, model))
        write_state(directory, setup, files)
        problem = check_state(program, directory, expected, creating)
        keep_failure(failures_dir, "%s-%d-%s" % (name, index, model), problem, files, DATABASE)
        shutil.rmtree(directory)
        return index, model, acked, problem

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(one, jobs_list))
    syncs = sum(1 for c in calls if c[0] == "S")
    return len(calls), syncs, len(set(references.values())), results


def crash_states(calls, initial, states, rng):
    """The states a power loss leaves, as (call index, model, commands
    answered before it, files): before every sync, and a sample of the
    other calls; at each, every model, the random ones drawn again while
    states are wanted. Each state once."""
    syncs = [i for i, c in enumerate(calls) if c[0] == "S"]
    others = [i for i, c in enumerate(calls) if c[0] in "WTCUR"]
    between = min(len(others), max(len(syncs) + 10, states // len(MODELS) - len(syncs)))
    chosen = sorted(set(syncs + rng.sample(others, between) + [len(calls)]))
    draws = max(1, -(-states // (len(chosen) * len(MODELS))))
    plan = [(index, model) for index in chosen for model in MODELS
            for _ in range(draws if model not in ("lost", "kept") else 1)]
    rng.shuffle(plan)
    plan = sorted(plan[:states])

    result = []
    disk = Disk(initial)
    answered = 0
    seen = set()
    cursor = 0
    for index, model in plan:
        while cursor < index:
            if calls[cursor][0] == "A":
                answered += 1
            disk.step(calls[cursor])
            cursor += 1
        files = disk.state(model, rng)
        digest = hashlib.sha1(b"".join(n.encode() + bytes(files[n]) for n in sorted(files))).hexdigest()
        if digest in seen:
            continue
        seen.add(digest)
        result.append((index, model, answered, files))
    return result


def keep_failure(failures_dir, name, problem, files, names):
    if problem and failures_dir:
        kept = os.path.join(failures_dir, name)
        shutil.rmtree(kept, ignore_errors=True)
        write_state(kept, {}, files, names)


def run_compile(program, states, rng, work, jobs, failures_dir):
    """prepare-data.sh recorded as it builds the setup database in an
    empty directory. Each state must be completed by the script run again,
    and the program then asks for its time database with the compiled
    message and creates it."""
    base = os.path.join(work, "compile")
    data = os.path.join(base, "data")
    os.makedirs(data)
    trace = os.path.join(base, "trace")
    status, output = program.prepare_setup(data, {"LD_PRELOAD": program.shim, "POWERLOSS_DIR": data,
                                                  "POWERLOSS_TRACE": trace})
    if status != 0:
        raise RuntimeError("recorded prepare-data failed:\n" + output)
    calls = read_trace(trace)

    def one(job):
        index, model, _, files = job
        directory = os.path.join(base, "state-%d-%s" % (index, model))
        write_state(directory, {}, files, None)
        problem = check_prepared(program, directory)
        keep_failure(failures_dir, "compile-%d-%s" % (index, model), problem, files, None)
        shutil.rmtree(directory)
        return index, model, 0, problem

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(one, crash_states(calls, {}, states, rng)))
    return len(calls), sum(1 for c in calls if c[0] == "S"), 1, results


def check_prepared(program, directory):
    status, output = program.prepare_setup(directory, {})
    if status != 0:
        return "prepare-data failed again (%d): %s" % (status, output.strip()[-600:])
    status, output = program.batch(directory, ["y", "rp P1 First", "lp"])
    if status != 0 or "Message text not found" in output or "P1\t- First" not in output:
        return "the setup database is not whole (%d): %s" % (status, output.strip()[-600:])
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zemtra", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--open-tool", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--work", default=None, help="where the scratch directories go")
    parser.add_argument("--states", type=int, default=60, help="the most states checked per workload")
    parser.add_argument("--scale", type=int, default=2, help="size of the loaded dumps")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--workloads", default=",".join(workloads(1)))
    parser.add_argument("--keep-failures", default=None, help="a directory for the files of failed states")
    args = parser.parse_args()
    program = Program(args)
    if args.work:
        os.makedirs(args.work, exist_ok=True)
    work = tempfile.mkdtemp(prefix="powerloss-", dir=args.work)
    started = time.time()
    total = failed = 0
    try:
        for name in args.workloads.split(","):
            rng = random.Random("%d-%s" % (args.seed, name))
            calls, syncs, contents, results = run_workload(program, name, args.scale, args.states, rng, work, args.jobs,
                                                 args.keep_failures)
            bad = [r for r in results if r[3]]
            by_model = {m: sum(1 for r in bad if r[1] == m) for m in MODELS}
            print("%-13s %6d calls %5d syncs %3d contents %5d states %4d failed  %s" %
                  (name, calls, syncs, contents, len(results), len(bad),
                   " ".join("%s:%d" % (m, n) for m, n in by_model.items() if n)))
            for index, model, acked, problem in bad[:5]:
                print("  at call %d (%s, %d answered): %s" % (index, model, acked, problem.strip()[:400]))
            total += len(results)
            failed += len(bad)
            sys.stdout.flush()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d states, %d failed, %.0f s" % (total, failed, time.time() - started))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
