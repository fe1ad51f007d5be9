"""Zemtra served by Apache 2.4 on 127.0.0.1, for tests: Debian's apache2
with the modules as `a2enmod cgi ssl` enables them under the default event
MPM (so mod_cgid), Debian's serve-cgi-bin.conf, and the site the
documentation gives (web/server/apache-zemtra.conf) with the test's paths,
port and a certificate made for the test.

The program is installed into the test's opt/zemtra/bin as the documentation
says. Run as root, the server runs the program as www-data, whose data
directory it is, and the test's own commands run as www-data too (runuser);
otherwise everything runs as the current user.
"""
import os
import pwd
import shutil
import subprocess

from zemtra_server import ZemtraServer

MODULES = "/etc/apache2/mods-available"

# Debian's module files, as a2enmod writes them into mods-enabled.
ENABLED = ["mpm_event.load", "mpm_event.conf", "authz_core.load", "alias.load", "env.load", "mime.load", "mime.conf",
           "cgid.load", "cgid.conf", "socache_shmcb.load", "ssl.load", "ssl.conf"]


class ApacheServer(ZemtraServer):
    scheme = "https"

    @staticmethod
    def login():
        """Who the program runs as."""
        return "www-data" if os.getuid() == 0 else pwd.getpwuid(os.getuid()).pw_name

    def __init__(self, zemtra, source, work, dump):
        super().__init__(zemtra, source, work, dump)
        os.chmod(self.root, 0o755)
        self.user = self.login()
        if os.getuid() == 0:
            self.run_as = ["runuser", "-u", self.user, "--"]
        self.apache = os.path.join(self.root, "apache")
        self.error_log = os.path.join(self.apache, "log", "zemtra-error.log")
        # The install step of the documentation: the program in its own folder.
        self.zemtra = os.path.join(self.root, "opt/zemtra/bin/zemtra")
        os.makedirs(os.path.dirname(self.zemtra))
        self.built = os.path.abspath(zemtra)
        shutil.copy2(self.built, self.zemtra)
        os.chmod(self.zemtra, 0o755)

    def _prepare_data(self):
        if os.getuid() == 0:
            self._install_as_documented()
            self._load_fixture()
            return
        account = pwd.getpwnam(self.user)
        os.makedirs(self.data)
        os.chown(self.data, account.pw_uid, account.pw_gid)
        super()._prepare_data()

    def _install_as_documented(self):
        """The install lines of the documentation, run as written with the
        test's paths, from a checkout in a home www-data cannot read."""
        with open(os.path.join(self.source, "docs/web.md")) as f:
            page = f.read()
        first = page.index("    install -D -m 755 build/zemtra")
        lines = []
        for line in page[first:].splitlines():
            if not line.startswith("    "):
                break
            lines.append(line[4:])
        home = os.path.join(self.root, "home")
        checkout = os.path.join(home, "checkout")
        shutil.copytree(os.path.join(self.source, "setup"), os.path.join(checkout, "setup"))
        os.makedirs(os.path.join(checkout, "scripts"))
        shutil.copy2(os.path.join(self.source, "scripts/prepare-data.sh"), os.path.join(checkout, "scripts"))
        os.makedirs(os.path.join(checkout, "build"))
        shutil.copy2(self.built, os.path.join(checkout, "build/zemtra"))
        os.chmod(home, 0o700)
        os.remove(self.zemtra)
        script = "\n".join(lines).replace("/opt/zemtra", os.path.join(self.root, "opt/zemtra"))
        script = script.replace("/var/lib/zemtra", self.data).replace("www-data", self.user)
        done = subprocess.run(["bash", "-e", "-c", script], cwd=checkout, capture_output=True, text=True)
        assert done.returncode == 0, "the documented install failed: %s%s" % (done.stdout, done.stderr)

    def _site(self):
        with open(os.path.join(self.source, "web/server/apache-zemtra.conf")) as f:
            text = f.read()
        for installed, here in (("*:443", "127.0.0.1:%d" % self.port),
                                ("/opt/zemtra/bin", os.path.dirname(self.zemtra)),
                                ("/var/lib/zemtra", self.data),
                                ("/etc/ssl/certs/ssl-cert-snakeoil.pem", os.path.join(self.apache, "cert.pem")),
                                ("/etc/ssl/private/ssl-cert-snakeoil.key", os.path.join(self.apache, "key.pem"))):
            assert installed in text, installed
            text = text.replace(installed, here)
        return text

    def _config(self):
        run = os.path.join(self.apache, "run")
        lines = [
            "ServerRoot " + self.apache,
            "Define APACHE_RUN_DIR " + run,
            "Define APACHE_LOG_DIR " + os.path.join(self.apache, "log"),
            "DefaultRuntimeDir " + run,
            "PidFile %s/apache2.pid" % run,
            "Mutex file:%s default" % run,
            "ErrorLog %s/error.log" % os.path.join(self.apache, "log"),
            "ServerName 127.0.0.1",
            "User " + self.user,
            "Group " + pwd.getpwnam(self.user).pw_name if os.getuid() == 0 else "",
            "Listen 127.0.0.1:%d https" % self.port,
        ]
        lines += ["Include %s/%s" % (MODULES, name) for name in ENABLED]
        lines.append("Include /etc/apache2/conf-available/serve-cgi-bin.conf")
        site = os.path.join(self.apache, "zemtra.conf")
        with open(site, "w") as f:
            f.write(self._site())
        lines.append("Include " + site)
        return "\n".join(lines + [""])

    def _certificate(self):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-keyout", os.path.join(self.apache, "key.pem"),
                        "-out", os.path.join(self.apache, "cert.pem")], check=True, capture_output=True)

    def _start(self):
        for sub in ("run/socks", "log"):
            os.makedirs(os.path.join(self.apache, sub), exist_ok=True)
        self._certificate()
        super()._start()

    def _command(self):
        config = os.path.join(self.apache, "apache2.conf")
        with open(config, "w") as f:
            f.write(self._config())
        return ["apache2", "-DFOREGROUND", "-f", config], os.path.join(self.apache, "log")

    # The login page comes from our program.
    _wait_listening = ZemtraServer._wait_for_login_page
