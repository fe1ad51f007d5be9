"""The web pages under both servers Debian ships, each set up from the
configuration file the documentation quotes: lighttpd (mod_cgi) and Apache
(mod_cgid under the event MPM, over HTTPS). In headless Chromium a person
logs in, fills in a timesheet and reads the week report; every refusal (a
body over the request limit, a body of another type, a method no page
answers) arrives whole, status line and page, in the browser and in curl,
however the server passes the body on."""
import http.client
import os
import re
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from apache_server import ApacheServer
from browser_test import browser, click_to_next_page, expect, timesheet_week, wait_for_next_page
from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, free_port, login, test_arguments

MB = 1024 * 1024

# (name, method, content type, body size, status, text on the page); a
# status the server answers itself has None as its text. Bodies larger than
# a pipe holds: a program that answers before reading them loses its
# answer under mod_cgid.
REFUSALS = [
    ("a 2 MB form", "POST", "application/x-www-form-urlencoded", 2 * MB, 413, None),
    ("a body of text", "POST", "text/plain", MB // 2, 415, "can only be used to decode form results"),
    ("a PUT with a body", "PUT", "text/plain", MB // 2, 405, "Only GET, HEAD and POST requests are answered."),
]


def whole(page):
    return page.rstrip().lower().endswith("</html>")


def check_curl(server, work):
    """Each refusal three times: an answer cut off happened at random."""
    for name, method, content_type, size, status, text in REFUSALS:
        # lighttpd over TLS closes a connection whose body it refuses itself
        # while curl still sends it: that refusal is the server's own.
        if text is None and isinstance(server, LighttpdHttpsServer):
            continue
        body = os.path.join(work, "body-%d" % size)
        with open(body, "wb") as f:
            f.write(b"a" * size)
        for attempt in range(3):
            answer = subprocess.run(
                ["curl", "-sk", "--http1.1", "-i", "-X", method, "-H", "Content-Type: " + content_type, "-H", "Expect:",
                 "--data-binary", "@" + body, server.url()], capture_output=True)
            output = answer.stdout.decode("latin-1")
            expect(answer.returncode == 0, "curl, %s: exit %d %s" % (name, answer.returncode, answer.stderr))
            expect(re.match(r"HTTP/1\.1 %d " % status, output), "curl, %s: %s" % (name, output[:200]))
            expect(whole(output) and (text is None or text in output), "curl, %s: %s" % (name, output[-300:]))
    check_chunked(server, work)


def check_chunked(server, work):
    """A form sent in chunks, without its length: Apache's mod_cgid passes it
    on so, and the program answers 411 once it has read it away; lighttpd
    gathers the body and passes its length."""
    body = os.path.join(work, "chunked")
    with open(body, "wb") as f:
        f.write(b"cmd=Login&x=" + b"a" * (MB // 4))
    for attempt in range(3):
        answer = subprocess.run(
            ["curl", "-sk", "--http1.1", "-i", "-H", "Transfer-Encoding: chunked", "-H", "Expect:", "--data-binary", "@" + body,
             server.url()], capture_output=True)
        output = answer.stdout.decode("latin-1")
        status = 411 if isinstance(server, ApacheServer) else 200
        expect(answer.returncode == 0 and re.match(r"HTTP/1\.1 %d " % status, output) and whole(output),
               "curl, a chunked form: exit %d %s" % (answer.returncode, output[:200] + output[-200:]))
    if isinstance(server, ApacheServer):
        check_chunked_beyond_limit(server, work)


def check_chunked_beyond_limit(server, work):
    """A chunked form of 2 MB: Apache cuts it off short of its limit and
    answers 413 itself, whole. (The program, given what came, answers 413
    as well, but Apache may end it before it writes its log line.)"""
    body = os.path.join(work, "chunked")
    with open(body, "wb") as f:
        f.write(b"cmd=Login&x=" + b"a" * (2 * MB))
    answer = subprocess.run(
        ["curl", "-sk", "--http1.1", "-i", "-H", "Transfer-Encoding: chunked", "-H", "Expect:", "--data-binary", "@" + body,
         server.url()], capture_output=True)
    expect(re.match(r"HTTP/1\.1 413 ", answer.stdout.decode("latin-1")), "curl, a chunked form of 2 MB: %r" %
           answer.stdout[:200])


def check_browser_refusals(driver, server, screenshots):
    """The page's own script sends what a form or a script of a page could."""
    for name, method, content_type, size, status, text in REFUSALS:
        status_seen, page = driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "fetch(arguments[0], {method: arguments[1], headers: {'Content-Type': arguments[2]},"
            "                     body: 'a'.repeat(arguments[3])})"
            "  .then(r => r.text().then(t => done([r.status, t])), e => done([0, String(e)]));",
            server.url(), method, content_type, size)
        expect(status_seen == status and whole(page) and (text is None or text in page),
               "browser, %s: %s %s" % (name, status_seen, page[-300:]))
    # A form of 2 MB posted as a person would: the browser shows the
    # server's refusal, not an error page of its own.
    driver.execute_script(
        "var form = document.createElement('form'); form.method = 'POST'; form.action = arguments[0];"
        "var field = document.createElement('input'); field.type = 'hidden'; field.name = 'x';"
        "field.value = 'a'.repeat(arguments[1]); form.appendChild(field); document.body.appendChild(form);"
        "window.zemtraOldPage = true; setTimeout(() => form.submit(), 0);", server.url(), 2 * MB)
    wait_for_next_page(driver)
    page = driver.page_source
    expect("413" in page and "ERR_" not in page, "browser, a 2 MB form: " + page[:500])
    driver.save_screenshot(os.path.join(screenshots, "too-large.png"))


def check_flow(driver, server, user, screenshots):
    driver.get(server.url())
    expect(driver.title == "Login to Zemtra", "start page: " + driver.title)
    driver.find_element(By.NAME, "User").send_keys(user)
    driver.find_element(By.NAME, "Passwd").send_keys(PASSWORD)
    click_to_next_page(driver, "input[type='submit'][value='Login']")
    expect(driver.title == "Zemtra Main Menu", "after login: " + driver.title)
    Select(driver.find_element(By.NAME, "cmd")).select_by_visible_text("Timesheet")
    click_to_next_page(driver, "input[type='submit'][value='Execute']")
    expect(driver.title.startswith("Timesheet week"), "timesheet: " + driver.title)
    week = timesheet_week(driver)
    Select(driver.find_element(By.NAME, "p0")).select_by_visible_text("P1")
    driver.find_element(By.NAME, "0:0").send_keys("7.5")
    driver.find_element(By.NAME, "0:3").send_keys("8")
    driver.save_screenshot(os.path.join(screenshots, "timesheet.png"))
    click_to_next_page(driver, "input[value='Submit timesheet']")
    expect("Week data added successfully..." in driver.page_source, "after submit: " + driver.page_source[:2000])
    report = driver.find_element(By.TAG_NAME, "pre").text
    expect(re.search(r"P1 +Project P1 +7\.5 +8\.0 +15\.5", report), "week report: " + report)
    driver.save_screenshot(os.path.join(screenshots, "weekreport.png"))
    listed = server.run(["-cmd"], "lwt %s\n" % week).stdout
    expect(re.search(r"P1 +Project P1 +7\.5 +8\.0 +15\.5", listed), "command mode: " + listed)


def serve(driver, server, user, screenshots):
    os.makedirs(screenshots, exist_ok=True)
    with server:
        try:
            check_flow(driver, server, user, screenshots)
            check_browser_refusals(driver, server, screenshots)
            check_curl(server, server.root)
            if isinstance(server, LighttpdHttpsServer):
                check_redirect(server)
            check_log_lines(server)
        except BaseException:
            driver.save_screenshot(os.path.join(server.root, "failure.png"))
            print("the server's files are in " + server.root)
            raise


class LighttpdHttpsServer(ZemtraServer):
    """lighttpd with both files the documentation gives: the pages over
    HTTPS on self.port, plain HTTP on a port of its own that only redirects."""
    scheme = "https"

    def _config(self):
        with open(os.path.join(self.source, "web/server/lighttpd-zemtra-https.conf")) as f:
            text = f.read()
        certificate = os.path.join(self.root, "cert.pem"), os.path.join(self.root, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=127.0.0.1", "-keyout", certificate[1], "-out", certificate[0]],
                       check=True, capture_output=True)
        self.plain_port = free_port()
        for installed, here in (("0.0.0.0:443", "127.0.0.1:%d" % self.port),
                                ('include_shell "/usr/share/lighttpd/use-ipv6.pl 443"', ""),
                                ("/etc/ssl/certs/ssl-cert-snakeoil.pem", certificate[0]),
                                ("/etc/ssl/private/ssl-cert-snakeoil.key", certificate[1])):
            assert installed in text, installed
            text = text.replace(installed, here)
        plain = super()._config().replace("server.port = %d" % self.port, "server.port = %d" % self.plain_port)
        return plain + text

    _wait_listening = ZemtraServer._wait_for_login_page


def check_redirect(server):
    """Plain HTTP answers every path with a redirect to HTTPS, never a page."""
    for path in ("/cgi-bin/zemtra", "/cgi-bin/zemtra?cmd=Login"):
        connection = http.client.HTTPConnection("127.0.0.1", server.plain_port, timeout=60)
        try:
            if "?" in path:
                connection.request("GET", path)
            else:
                connection.request("POST", path, body=b"cmd=MainMenu&User=x&Passwd=y",
                                   headers={"Content-Type": "application/x-www-form-urlencoded"})
            answer = connection.getresponse()
            location = answer.headers.get("Location", "")
            answer.read()
        finally:
            connection.close()
        expect(answer.status in (301, 308) and location == "https://127.0.0.1:%d%s" % (server.plain_port, path),
               "plain HTTP %s: %d %s" % (path, answer.status, location))


def logged_lines(server):
    """What the program wrote to the server's log of CGI errors (Apache: its
    main error log under mod_cgid)."""
    log = os.path.join(server.apache, "log", "error.log") if isinstance(server, ApacheServer) else \
        os.path.join(server.root, "cgi-error.log")
    with open(log, errors="replace") as f:
        return f.read()


def check_log_lines(server):
    """The program's lines carry the time and the client's address where the
    server puts them: lighttpd's breakage log, Apache's main error log under
    mod_cgid."""
    line = re.compile(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4} \[client 127\.0\.0\.1\] "
                      r"zemtra: 415 Unsupported Media Type: ")
    deadline = time.monotonic() + 30
    while not line.search(logged_lines(server)) and time.monotonic() < deadline:
        time.sleep(0.1)
    text = logged_lines(server)
    expect(line.search(text), "the server's log holds no line of the program with its time and client: %s" %
           text[-1000:])


def check_documented(source):
    """The documentation quotes each configuration file whole."""
    with open(os.path.join(source, "docs/web.md")) as f:
        page = f.read()
    for name in ("lighttpd-zemtra.conf", "lighttpd-zemtra-https.conf", "apache-zemtra.conf"):
        with open(os.path.join(source, "web/server", name)) as f:
            quoted = "".join("    " + line if line.strip() else "\n" for line in f.readlines())
        expect(quoted in page, "docs/web.md does not quote web/server/" + name)


def main():
    args = test_arguments("--screenshots")
    check_documented(args.source)
    # One browser visits the three servers, each on a port of its own: a
    # browser costs more to start than the pages it shows here.
    os.makedirs(args.work, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="serving-browser-", dir=args.work) as profile:
        driver = browser(profile, "--ignore-certificate-errors")
        try:
            # The web user is the login of the console, whose weeks it lists.
            for name, server, user in (("lighttpd", ZemtraServer, login()),
                                       ("lighttpd-https", LighttpdHttpsServer, login()),
                                       ("apache", ApacheServer, ApacheServer.login())):
                serve(driver, server(args.zemtra, args.source, args.work, fixture_dump([user])), user,
                      os.path.join(args.screenshots, name))
                print("%s: pages and refusals answered whole" % name)
        finally:
            driver.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
