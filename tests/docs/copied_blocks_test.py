"""Every block of docs/web.md, docs/administration.md and docs/backups.md is
run or used as a newcomer copies it, as root, on this machine's own Debian
files: in private mount, network and process namespaces, where /etc, /var,
/run, /opt and /usr/local are overlays that vanish with the test, the ports
80 and 443 are the test's own, and every server and account it starts or
makes ends with it. Systemd does not run there (as in a container): the
restarts the text asks for (service NAME restart) start the servers through
their own start scripts, and make-ssl-cert is run where the text says; a
block the test does not know fails it, so that a new one is tried before it
is published. The backup blocks run under a umask of 022 and leave no file
in SAFE that anybody but its owner can read.

Run as root; without root it says so and is skipped (status 77).
"""
import argparse
import http.client
import os
import re
import shutil
import ssl
import stat
import subprocess
import sys
import tempfile
import time

PAGES = ("docs/web.md", "docs/administration.md", "docs/backups.md")
OVERLAID = ("/etc", "/var", "/run", "/opt", "/usr/local")
SKIPPED = 77


def blocks(text):
    """The code blocks of a page: (line, text), fenced or indented."""
    lines = text.split("\n")
    found, i = [], 0
    while i < len(lines):
        if lines[i].startswith("```"):
            end = lines.index("```", i + 1)
            found.append((i + 1, "\n".join(lines[i + 1:end]) + "\n"))
            i = end + 1
        elif lines[i].startswith("    ") and (i == 0 or not lines[i - 1].strip()):
            end = i
            while end < len(lines) and (lines[end].startswith("    ") or (
                    not lines[end].strip() and end + 1 < len(lines) and lines[end + 1].startswith("    "))):
                end += 1
            found.append((i + 1, "\n".join(line[4:] for line in lines[i:end]) + "\n"))
            i = end
        else:
            i += 1
    return found


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def run(script, cwd, env=None, user=None, what=""):
    """Runs the shell text with bash -e as a person pastes it; its output."""
    command = ["bash", "-e", "-c", script]
    if user:
        command = ["runuser", "-u", user, "--"] + command
    done = subprocess.run(command, cwd=cwd, env=dict(os.environ, **(env or {})), capture_output=True, text=True,
                          errors="replace", timeout=120)
    expect(done.returncode == 0, "%s failed (%d):\n%s\n%s%s" % (what, done.returncode, script, done.stdout,
                                                               done.stderr))
    return done.stdout + done.stderr


def expect_private(folder):
    """Every file and folder in the backup folder is its owner's alone, and
    no scratch file of the check is left."""
    for top, folders, files in os.walk(folder):
        for name in [top] + [os.path.join(top, f) for f in files]:
            mode = stat.S_IMODE(os.lstat(name).st_mode)
            expect(mode & 0o077 == 0, "%s is %o: others can read it" % (name, mode))
        for name in files:
            expect(not name.endswith(".body") and name != "check.dmp", "scratch file left: " + name)


def written_to(block):
    """The file a configuration block names in its own first lines."""
    match = re.search(r"as\s+#?\s*(/etc/\S+\.conf)", block)
    expect(match, "the block names no file it belongs in:\n" + block)
    return match.group(1)


def request(scheme, path, body=None):
    """(status, headers, page) of a request to this machine's port of the
    scheme (the snake-oil certificate taken as it is)."""
    headers = {"Content-Type": "application/x-www-form-urlencoded"} if body else {}
    for attempt in range(100):
        if scheme == "https":
            connection = http.client.HTTPSConnection("127.0.0.1", timeout=30,
                                                     context=ssl._create_unverified_context())
        else:
            connection = http.client.HTTPConnection("127.0.0.1", timeout=30)
        try:
            connection.request("POST" if body else "GET", path, body=body, headers=headers)
            answer = connection.getresponse()
            return answer.status, answer.headers, answer.read().decode("latin-1")
        except OSError:
            time.sleep(0.1)
        finally:
            connection.close()
    raise AssertionError("nothing answers %s://127.0.0.1%s" % (scheme, path))


def expect_served(scheme, password):
    """The login page, ann's login and, over HTTPS, plain HTTP's redirect."""
    status, _, page = request(scheme, "/cgi-bin/zemtra")
    expect(status == 200 and "Login to Zemtra" in page, "%s login page: %d %s" % (scheme, status, page[:300]))
    status, _, page = request(scheme, "/cgi-bin/zemtra", "cmd=MainMenu&User=ann&Passwd=" + password)
    expect("Zemtra Main Menu" in page, "%s login of ann: %d %s" % (scheme, status, page[:300]))
    if scheme == "https":
        for path in ("/cgi-bin/zemtra", "/cgi-bin/zemtra?cmd=Login"):
            status, headers, _ = request("http", path)
            expect(status in (301, 308) and headers.get("Location") == "https://127.0.0.1" + path,
                   "plain HTTP %s: %d %s" % (path, status, headers.get("Location")))


class Scenario:
    """The blocks of the pages in the order a newcomer meets them, each
    handled by the step its page and first line name."""

    def __init__(self, source, zemtra, work):
        self.source, self.work = source, work
        self.pages = {page: blocks(open(os.path.join(source, page), encoding="latin-1").read()) for page in PAGES}
        self.used = set()
        # The checkout: what the blocks name of it, with the program built.
        self.checkout = os.path.join(work, "checkout")
        for part in ("scripts", "setup"):
            shutil.copytree(os.path.join(source, part), os.path.join(self.checkout, part))
        os.makedirs(os.path.join(self.checkout, "build"))
        shutil.copy2(zemtra, os.path.join(self.checkout, "build/zemtra"))

    def block(self, page, first, nth=0):
        """The nth block of the page that begins with the line."""
        found = [(line, block) for line, block in self.pages[page] if block.split("\n")[0] == first]
        expect(len(found) > nth, "%s holds no block %d that begins %r" % (page, nth + 1, first))
        self.used.add((page, found[nth][0]))
        return found[nth][1]

    def unknown(self):
        return ["%s:%d: %s" % (page, line, block.split("\n")[0]) for page in PAGES
                for line, block in self.pages[page] if (page, line) not in self.used]

    def web(self):
        page = "docs/web.md"
        run(self.block(page, "install -D -m 755 build/zemtra /opt/zemtra/bin/zemtra"), self.checkout,
            what="the install lines")
        # The first persons, loaded by the console command the page gives.
        console = re.search(r"\(`(runuser -u www-data -- env TYKDIR=/var/lib/zemtra \S+ -cmd)`\)",
                            open(os.path.join(self.source, page)).read().replace("\n", " "))
        expect(console, "web.md names no console command")
        password = "secret12"
        digest = subprocess.run(["openssl", "passwd", "-6", password], capture_output=True, text=True,
                                check=True).stdout.strip()
        first = os.path.join(self.work, "first.dmp")
        with open(first, "w") as f:
            f.write(self.block(page, "%TramvokDump").replace("<hash>", digest))
        os.chmod(first, 0o644)
        loaded = run("echo 'load %s' | %s" % (first, console.group(1)), "/", what="the load of the first persons")
        expect("Create person: ann" in loaded and "Create project: P1" in loaded, loaded)

        # lighttpd with the plain site, then with HTTPS as well; the
        # certificate as the page says where ssl-cert left none.
        for first_line, scheme in (("# Zemtra's pages under lighttpd (Debian: lighttpd), as", "http"),
                                   ("# HTTPS for Zemtra's pages under lighttpd (Debian: lighttpd-mod-openssl), as",
                                    "https")):
            block = self.block(page, first_line)
            with open(written_to(block), "w") as f:
                f.write(block)
            expect("service lighttpd restart" in block, block)
            if scheme == "https":
                expect(block.index("make-ssl-cert") < block.index("service lighttpd restart"), block)
                if not os.path.exists("/etc/ssl/certs/ssl-cert-snakeoil.pem"):
                    run("make-ssl-cert generate-default-snakeoil", "/", what="make-ssl-cert")
            run("lighttpd -tt -f /etc/lighttpd/lighttpd.conf", "/", what="lighttpd's check")
            run("service lighttpd restart", "/", what="lighttpd's restart")
            expect_served(scheme, password)
        run("service lighttpd stop", "/", what="lighttpd's stop")

        site = self.block(page, "# Zemtra's pages under Apache 2.4 (Debian: apache2), over HTTPS, as")
        with open(written_to(site), "w") as f:
            f.write(site)
        steps = self.block(page, "a2enmod cgi ssl && a2dissite 000-default && a2ensite zemtra")
        expect("service apache2 restart" in steps, steps)
        run(steps, "/", what="the Apache steps")
        # It ends with the namespace.
        expect_served("https", password)

    def administration_and_backups(self):
        page = "docs/administration.md"
        # The group source, compiled as the page says, into a data directory
        # of its own.
        data = os.path.join(self.work, "data")
        os.makedirs(data)
        group = self.block(page, "% Group: WexAdministrators {")
        source = os.path.join(self.checkout, "setup/wextools.td")
        with open(source, encoding="latin-1") as f:
            text = f.read()
        empty = re.search(r"% Group: WexAdministrators \{[^}]*\}\n", text)
        expect(empty, "setup/wextools.td holds no WexAdministrators group")
        with open(source, "w", encoding="latin-1") as f:
            f.write(text[:empty.start()] + group + text[empty.end():])
        run("scripts/prepare-data.sh build/zemtra && build/zemtra -compile setup/wextools.td", self.checkout,
            {"TYKDIR": data}, what="the group source")

        run(self.block(page, "scripts/install-shared.sh --admin alice --admin bob"), self.checkout,
            what="install-shared.sh")
        expect(stat.S_IMODE(os.stat("/usr/local/bin/zemtra").st_mode) == 0o2755, "the program is not 2755")

        # The ordinary restore, by the owner of a data directory in use.
        old, safe, new = (os.path.join(self.work, name) for name in ("old", "safe", "new"))
        for folder in (old, safe):
            os.makedirs(folder)
        ordinary = {"ZEMTRA": os.path.join(self.checkout, "build/zemtra"), "OLD": old, "SAFE": safe, "NEW": new}
        run("scripts/prepare-data.sh build/zemtra && printf 'y\\nrp P1 First\\n' | build/zemtra -cmd",
            self.checkout, {"TYKDIR": old}, what="a data directory in use")
        umask = "umask 022\n"
        run(umask + self.block("docs/backups.md", "set -e", 0), safe, ordinary, what="the restore of a data directory")
        expect_private(safe)
        expect(not os.path.exists(new), "the restore left NEW")
        listed = run("echo lp | build/zemtra -cmd", self.checkout, {"TYKDIR": old}, what="the restored directory")
        expect("P1" in listed and "Cannot" not in listed, listed)

        # The shared installation's restore and the way back, as root; a
        # staff login then works on it.
        shared_safe = os.path.join(self.work, "shared-safe")
        os.makedirs(shared_safe)
        shared = {"ZEMTRA": "/usr/local/bin/zemtra", "OLD": "/usr/local/zemtra", "SAFE": shared_safe}
        # A SAFE that cannot be made stops the restore before it makes
        # anything.
        refused = subprocess.run(["bash", "-e", "-c", self.block("docs/backups.md", "set -e", 1)], cwd="/",
                                 env=dict(os.environ, **dict(shared, SAFE="/proc/no-safe")), capture_output=True)
        expect(refused.returncode != 0, "the shared restore went on without SAFE")
        expect(not os.path.exists("/usr/local/zemtra/restore"), "the shared restore made its folder without SAFE")
        for nth in (1, 2):
            run(umask + self.block("docs/backups.md", "set -e", nth), "/", shared,
                what="the shared restore's block %d" % nth)
            expect_private(shared_safe)
            expect(not os.path.exists("/usr/local/zemtra/restore"), "the shared restore left its folder")
            for name in os.listdir("/usr/local/zemtra"):
                mode = stat.S_IMODE(os.lstat(os.path.join("/usr/local/zemtra", name)).st_mode)
                expect(mode == 0o660, "/usr/local/zemtra/%s is %o" % (name, mode))
            listed = run("echo lp | /usr/local/bin/zemtra -cmd", "/", user="nobody", what="a staff run")
            expect("Cannot" not in listed and "Bye" in listed, listed)

        run(self.block(page, "scripts/install-shared.sh --remove"), self.checkout, what="the removal")
        expect(not os.path.exists("/usr/local/zemtra"), "the removal left the data directory")


def inside(args):
    """The test proper, in the namespaces: a file system in memory for
    everything it makes (gone with the namespace, however the test ends),
    the overlays, the loopback, the scenario."""
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=0755", "docs-blocks", args.work], check=True)
    for index, directory in enumerate(OVERLAID):
        upper, scratch = (os.path.join(args.work, "overlay", "%d-%s" % (index, kind)) for kind in ("upper", "work"))
        os.makedirs(upper)
        os.makedirs(scratch)
        subprocess.run(["mount", "-t", "overlay", "overlay", "-o",
                        "lowerdir=%s,upperdir=%s,workdir=%s" % (directory, upper, scratch), directory], check=True)
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    # No systemd here, whatever the machine runs: service takes the servers'
    # own start scripts.
    shutil.rmtree("/run/systemd/system", ignore_errors=True)
    scenario = Scenario(args.source, args.zemtra, os.path.join(args.work, "run"))
    scenario.web()
    scenario.administration_and_backups()
    unknown = scenario.unknown()
    expect(not unknown, "blocks this test does not run or use (teach it each):\n" + "\n".join(unknown))
    print("every block of %s runs as written" % ", ".join(PAGES))
    return 0


def main():
    parser = argparse.ArgumentParser()
    for option in ("--zemtra", "--source", "--work"):
        parser.add_argument(option, required=True)
    parser.add_argument("--inside", action="store_true")
    args = parser.parse_args()
    if args.inside:
        return inside(args)
    if os.getuid() != 0:
        print("needs root: the blocks install programs and accounts")
        return SKIPPED
    for tool in ("lighttpd", "apache2", "make-ssl-cert", "unshare"):
        if shutil.which(tool) is None:
            print("needs " + tool)
            return SKIPPED
    os.makedirs(args.work, exist_ok=True)
    work = tempfile.mkdtemp(prefix="docs-blocks-", dir=os.path.abspath(args.work))
    os.chmod(work, 0o755)
    # Its own processes end with the process namespace, its files with the
    # memory file system mounted on work inside it.
    try:
        done = subprocess.run(["unshare", "--mount", "--net", "--pid", "--fork", "--mount-proc", "--kill-child",
                               sys.executable, os.path.abspath(__file__), "--inside", "--zemtra",
                               os.path.abspath(args.zemtra), "--source", os.path.abspath(args.source), "--work", work],
                              timeout=600)
        return done.returncode
    finally:
        os.rmdir(work)


if __name__ == "__main__":
    sys.exit(main())
