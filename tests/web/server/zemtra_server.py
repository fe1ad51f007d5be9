"""Zemtra served by lighttpd with mod_cgi on 127.0.0.1, for tests and benchmarks.

The server listens on a free port, runs the zemtra executable as the CGI
program /cgi-bin/zemtra with TYKDIR set by the configuration the
documentation gives (web/server/lighttpd-zemtra.conf, its paths those of the
test), and is stopped when the block ends, when the caller is killed, or both.
"""
import argparse
import ctypes
import html.parser
import http.client
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

# The fixture password of every web user ("secret12" in the traditional form).
PASSWORD = "secret12"
PASSWORD_HASH = "abhv/ZnAzL36k"


def login():
    import pwd
    return pwd.getpwuid(os.getuid()).pw_name


def _die_with_parent():
    # PR_SET_PDEATHSIG: the server ends with the test even when the test is killed.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)


def _stop_on_sigterm():
    def handler(signum, frame):
        raise SystemExit(128 + signum)
    signal.signal(signal.SIGTERM, handler)


def test_arguments(*extra):
    """The options of a test script: the build's zemtra, the source tree, a
    work directory, then the script's own; all required."""
    parser = argparse.ArgumentParser()
    for option in ("--zemtra", "--source", "--work") + extra:
        parser.add_argument(option, required=True)
    return parser.parse_args()


def fixture_dump(users, projects=("P1",)):
    """Web users with the fixture password, each an open resource of every project."""
    persons = "".join(
        '      %%TykMdlPerson : "%s"\n      {\n         FirstName = "%s";\n'
        '         Passwd = "%s";\n         CGIFlag = 1;\n      }\n' % (u, u, PASSWORD_HASH) for u in users)
    resources = "".join(
        '            %%TykMdlResource\n            {\n               ResourceId = "%s";\n            }\n' % u
        for u in users)
    blocks = "".join(
        '      %%TykMdlProject : "%s"\n      {\n         TheDescription = "Project %s";\n'
        '         %%Resources\n         {\n%s         }\n      }\n' % (p, p, resources) for p in projects)
    return ("%%TramvokDump\n{\n   %%Persons\n   {\n%s   }\n   %%Projects\n   {\n%s   }\n}\n"
            % (persons, blocks))


class FormReader(html.parser.HTMLParser):
    """The fields a browser sends for the update form of a page: an option
    without a VALUE sends its text with the blanks collapsed."""

    def __init__(self):
        super().__init__()
        self.forms = []
        self.select = None
        self.option_text = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.option_text = False
        if tag == "form":
            self.forms.append([])
        elif tag == "input" and attrs.get("name"):
            self.forms[-1].append((attrs["name"], attrs.get("value", "")))
        elif tag == "select":
            self.select = attrs["name"]
        elif tag == "option" and "selected" in attrs:
            if "value" in attrs:
                self.forms[-1].append((self.select, attrs["value"]))
            else:
                self.option_text = True

    def handle_data(self, data):
        if self.option_text:
            self.forms[-1].append((self.select, " ".join(data.split())))
            self.option_text = False

    def update_form(self):
        return next(f for f in self.forms if ("cmd", "UpdateTimesheet") in f)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ZemtraServer:
    def __init__(self, zemtra, source, work, dump, extra_programs=None, environment=None, request_limit=True):
        """Without request_limit the server passes any body on: the program's
        own limits answer."""
        self.zemtra = os.path.abspath(zemtra)
        self.source = source
        os.makedirs(work, exist_ok=True)
        self.root = tempfile.mkdtemp(prefix="zemtra-web-", dir=os.path.abspath(work))
        self.data = os.path.join(self.root, "data")
        self.dump = dump
        self.programs = {"zemtra": self.zemtra}
        self.programs.update(extra_programs or {})
        self.environment = dict(environment or {}, TYKDIR=self.data)
        self.request_limit = request_limit
        # Who the program runs as, besides the server: the console commands
        # and the preparation of the data run as that user too.
        self.run_as = []
        self.process = None
        self.port = None

    def run(self, options, stdin=""):
        """zemtra itself on the same data, as a console user. A request
        answers before it closes the database, and the console is refused a
        held database at once: it waits (a short, bounded time) for the lock
        file to go."""
        lock = os.path.join(self.data, "tramvok.lock")
        for _ in range(200):
            if not os.path.exists(lock):
                break
            time.sleep(0.01)
        env = dict(os.environ, TYKDIR=self.data)
        env.pop("REQUEST_METHOD", None)
        return subprocess.run(self.run_as + [self.zemtra] + options, input=stdin, env=env, cwd=self.data,
                              capture_output=True, text=True, timeout=60, encoding="latin-1")

    def make_administrator(self, user):
        """user in the administrators group of the setup data: only an
        administrator's dump holds password hashes."""
        with open(os.path.join(self.data, "admins.td"), "w") as f:
            f.write('% Group: WexAdministrators { Comment = "Administrators"; UserId = "' + user + '"; }\n')
        compiled = self.run(["-compile", "admins.td"])
        assert compiled.returncode == 0, compiled.stdout + compiled.stderr

    scheme = "http"

    def url(self, program="zemtra"):
        return "%s://127.0.0.1:%d/cgi-bin/%s" % (self.scheme, self.port, program)

    def _ssl_context(self):
        """Our own certificate, which nothing vouches for, is taken for the test."""
        import ssl
        return ssl._create_unverified_context() if self.scheme == "https" else None

    def post(self, fields, program="zemtra"):
        """(HTTP status, page) of a posted form."""
        body = urllib.parse.urlencode(fields).encode()
        try:
            with urllib.request.urlopen(self.url(program), data=body, timeout=60,
                                        context=self._ssl_context()) as answer:
                return answer.status, answer.read().decode("latin-1")
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode("latin-1")

    def request(self, method, query="", body=None, content_type="application/x-www-form-urlencoded", source=None,
                headers=None):
        """(HTTP status, headers, page) of any request to zemtra; from the
        client address source (another one of 127.0.0.0/8) when given, with
        the headers given (a Host of its own among them)."""
        source_address = (source, 0) if source else None
        if self.scheme == "https":
            connection = http.client.HTTPSConnection("127.0.0.1", self.port, timeout=60,
                                                     context=self._ssl_context(), source_address=source_address)
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60,
                                                    source_address=source_address)
        try:
            headers = dict(headers or {}, **({"Content-Type": content_type} if body is not None else {}))
            path = "/cgi-bin/zemtra" + ("?" + query if query else "")
            connection.request(method, path, body=body, headers=headers)
            answer = connection.getresponse()
            return answer.status, answer.headers, answer.read().decode("latin-1")
        finally:
            connection.close()

    def __enter__(self):
        _stop_on_sigterm()
        try:
            self._prepare_data()
            self._start()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if exc[0] is None:
            shutil.rmtree(self.root, ignore_errors=True)
        return False

    def _prepare_data(self):
        env = dict(os.environ, TYKDIR=self.data)
        subprocess.run(self.run_as + [os.path.join(self.source, "scripts/prepare-data.sh"), self.zemtra], env=env,
                       check=True)
        created = self.run(["-cmd"], "y\n")
        assert created.returncode == 0, created.stdout + created.stderr
        self._load_fixture()

    def _load_fixture(self):
        with open(os.path.join(self.data, "fixture.dmp"), "w") as f:
            f.write(self.dump)
        loaded = self.run(["-cmd"], "load fixture.dmp\n")
        assert "Create project" in loaded.stdout, loaded.stdout + loaded.stderr

    def _documented_config(self):
        """The configuration the documentation gives, with this server's paths."""
        with open(os.path.join(self.source, "web/server/lighttpd-zemtra.conf")) as f:
            text = f.read()
        for installed, here in (("/opt/zemtra/bin/zemtra", self.zemtra), ("/var/lib/zemtra", self.data),
                                ("/var/log/lighttpd/cgi-errors.log", os.path.join(self.root, "cgi-error.log"))):
            assert installed in text, installed
            text = text.replace(installed, here)
        if not self.request_limit:
            text = "\n".join(line for line in text.splitlines() if not line.startswith("server.max-request-size"))
        return text

    def _config(self):
        others = {name: path for name, path in self.programs.items() if name != "zemtra"}
        lines = [
            'server.document-root = "%s"' % self.root,
            'server.bind = "127.0.0.1"',
            "server.port = %d" % self.port,
            'server.errorlog = "%s"' % os.path.join(self.root, "error.log"),
            'server.pid-file = "%s"' % os.path.join(self.root, "lighttpd.pid"),
            "server.max-worker = 0",
            self._documented_config(),
        ]
        if others:
            lines.append("alias.url += (%s)" % ", ".join(
                '"/cgi-bin/%s" => "%s"' % (name, path) for name, path in others.items()))
            lines.append("cgi.assign += (%s)" % ", ".join(
                '"/%s" => ""' % os.path.basename(path) for path in others.values()))
        variables = sorted((name, value) for name, value in self.environment.items() if name != "TYKDIR")
        if variables:
            lines.append("setenv.add-environment += (%s)" % ", ".join('"%s" => "%s"' % item for item in variables))
        return "\n".join(lines + [""])

    def _command(self):
        """The server's command line, its configuration written for self.port;
        where its log is."""
        config = os.path.join(self.root, "lighttpd.conf")
        with open(config, "w") as f:
            f.write(self._config())
        return ["lighttpd", "-D", "-f", config], os.path.join(self.root, "error.log")

    def _start(self):
        for attempt in range(5):
            self.port = free_port()
            command, log = self._command()
            self.process = subprocess.Popen(command, preexec_fn=_die_with_parent)
            if self._wait_listening():
                return
            self.process.kill()
            self.process.wait()
        raise RuntimeError("%s did not start; see %s" % (command[0], log))

    def _wait_listening(self):
        """Our server answers: another one that took the port meanwhile does
        not know the random name of our document root."""
        name = os.path.basename(self.root)
        with open(os.path.join(self.root, "whoami.txt"), "w") as f:
            f.write(name)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            try:
                url = "http://127.0.0.1:%d/whoami.txt" % self.port
                with urllib.request.urlopen(url, timeout=2) as answer:
                    return answer.read().decode() == name
            except OSError:
                time.sleep(0.05)
        return False

    def _wait_for_login_page(self):
        """The login page comes from our program, over the server's scheme."""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            try:
                status, _, page = self.request("GET")
                return status == 200 and "<TITLE>Login to Zemtra</TITLE>" in page
            except OSError:
                time.sleep(0.05)
        return False
