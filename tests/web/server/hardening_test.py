"""Requests as an attacker sends them, through lighttpd and as direct CGI
runs: each is answered with the expected status and page, and the stored
data, read back through `-cmd dump`, holds what the answers say and nothing
else. The numbers are those of the faults the cases guard against."""
import concurrent.futures
import hashlib
import hmac
import os
import re
import socket
import subprocess
import sys
import time
import urllib.parse

from login_attack_test import error_log, logged
from zemtra_server import (PASSWORD, PASSWORD_HASH, FormReader, ZemtraServer, fixture_dump, login,
                           test_arguments)

OTHER_PASSWORD_HASH = "abPZ5f1oampA."  # "other123"
FAILED_LOGIN_DELAY = 1.0
TEN_MB = 10 * 1024 * 1024


class Check:
    def __init__(self, server):
        self.server = server
        self.failures = []

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)

    def dump(self):
        self.server.run(["-cmd"], "dump check.dmp\n")
        with open(os.path.join(self.server.data, "check.dmp")) as f:
            return re.sub(r"// Date[^\n]*\n", "", f.read())


def form(fields):
    return urllib.parse.urlencode(fields).encode("latin-1")


def token_of(page):
    found = re.search(r'NAME="Passwd" TYPE=hidden VALUE="([^"]*)"', page)
    return found.group(1) if found else None


def table(user):
    """(fault, name, method, query, body, content type, status, text on the page);
    none of them changes what is stored."""
    me = {"User": user, "Passwd": PASSWORD}
    post = "application/x-www-form-urlencoded"
    cases = [
        (1, "10 MB of ampersands", "POST", "", b"&" * TEN_MB, post, 413, "larger than this service accepts"),
        (3, "query words as options", "GET", "-lf+{work}/created.log+-logall", None, None, 200,
         "<TITLE>Login to Zemtra</TITLE>"),
        (3, "query words as compile", "GET", "-compile+{work}/x.td", None, None, 200,
         "<TITLE>Login to Zemtra</TITLE>"),
        (6, "NUL in the password", "POST", "", form(dict(me, cmd="MainMenu", Passwd=PASSWORD + "\0junk")), post,
         200, "Invalid login..."),
        (6, "NUL in the user", "POST", "", form(dict(me, cmd="MainMenu", User=user + "\0zzz")), post, 200,
         "Invalid login..."),
        (6, "tab in the password", "POST", "", form(dict(me, cmd="MainMenu", Passwd=PASSWORD + "\t")), post, 200,
         "Invalid login..."),
        (9, "login by GET", "GET", urllib.parse.urlencode(dict(me, cmd="MainMenu")), None, None, 405,
         "POST requests only"),
        (9, "update by GET", "GET", urllib.parse.urlencode(dict(me, cmd="UpdateTimesheet", Week="00-13", p0="P1")) +
         "&0%3A0=8", None, None, 405, "POST requests only"),
        (9, "the login page by GET", "GET", "", None, None, 200, 'NAME=askpasswd METHOD=POST'),
        (11, "a form with its charset", "POST", "", form(dict(me, cmd="MainMenu")),
         post + "; charset=UTF-8", 200, "<TITLE>Zemtra Main Menu</TITLE>"),
        (11, "another media type", "POST", "", form(dict(me, cmd="MainMenu")), "text/plain", 415,
         "decode form results"),
        (4, "an update of week 53 of a year of 52", "POST", "",
         form(dict(me, cmd="UpdateTimesheet", Week="27-53", p0="P1", **{"0:0": "8"})), post, 400,
         "names no week Zemtra keeps"),
    ]
    for command, empty in (("Timesheet", "Timesheet week 52, 99"), ("WeekReport", "No data registered")):
        for week in ("99-52", "77-07", "50-10"):
            cases.append((4, "%s of the unused week %s" % (command, week), "POST", "",
                          form(dict(me, cmd=command, Week=week)), post, 200,
                          empty if week == "99-52" else "</HTML>"))
        for week in ("27-53", "ab-01", "-1-01", " 1-01", "1-01", "00-1", "00-00", "00-13 "):
            cases.append((4, "%s of the week id %r" % (command, week), "POST", "",
                          form(dict(me, cmd=command, Week=week)), post, 400, "names no week Zemtra keeps"))
    return cases


def run_table(check, server, user):
    work = server.root
    before = check.dump()
    weeks_before = server.run(["-cmd"], "lw\n").stdout
    for fault, name, method, query, body, content_type, status, shows in table(user):
        got, headers, page = server.request(method, query.format(work=work), body, content_type)
        check.expect(got == status and shows in page and page.rstrip().endswith("</HTML>"),
                     "%d %s: status %d, page %r" % (fault, name, got, page[:400]))
        check.expect(headers.get("Content-Type") == "text/html; charset=iso-8859-1",
                     "%d %s: Content-Type %r" % (fault, name, headers.get("Content-Type")))
        check.expect(PASSWORD not in page, "%d %s: the password is on the page" % (fault, name))
    check.expect(not os.path.exists(os.path.join(work, "created.log")), "3: an option of the query made a log file")
    check.expect(check.dump() == before, "the refused requests changed the stored data")
    check.expect(server.run(["-cmd"], "lw\n").stdout == weeks_before, "reading pages created weeks")


def direct(server, variables, options=(), body=b""):
    """A CGI run of the program itself, as a server that passes arguments would make it."""
    env = dict(os.environ, TYKDIR=server.data, SCRIPT_NAME="/cgi-bin/zemtra", **variables)
    return subprocess.run([server.zemtra] + list(options), input=body, env=env, cwd=server.data,
                          capture_output=True, timeout=60)


def run_direct(check, server, user):
    """2: a body shorter than CONTENT_LENGTH; 3: options on the command line."""
    before = check.dump()
    body = form({"cmd": "UpdateTimesheet", "User": user, "Passwd": PASSWORD, "Week": "00-13", "p0": "P1",
                 "0:0": "8"})
    cut = direct(server, {"REQUEST_METHOD": "POST", "CONTENT_TYPE": "application/x-www-form-urlencoded",
                          "CONTENT_LENGTH": str(len(body) + 50)}, body=body)
    check.expect(cut.stdout.startswith(b"Status: 400 Bad Request\n"), "2: short body: %r" % cut.stdout[:200])
    check.expect(b"400 Bad Request" in cut.stderr, "2: no reason on standard error: %r" % cut.stderr)
    setup = os.path.join(server.data, "zemtra_setup.db")
    with open(setup, "rb") as f:
        setup_before = hashlib.sha256(f.read()).hexdigest()
    source = os.path.join(server.root, "x.td")
    with open(source, "w") as f:
        f.write("garbage\n")
    log = os.path.join(server.root, "options.log")
    for options in (["-lf", log, "-logall"], ["-compile", source], ["-cmd"], ["-help"]):
        answer = direct(server, {"REQUEST_METHOD": "GET", "QUERY_STRING": ""}, options, b"dump x.dmp\n")
        check.expect(answer.stdout.startswith(b"Content-type: text/html") and
                     b"<TITLE>Login to Zemtra</TITLE>" in answer.stdout,
                     "3: %s answered %r" % (" ".join(options), answer.stdout[:200]))
    with open(setup, "rb") as f:
        check.expect(hashlib.sha256(f.read()).hexdigest() == setup_before, "3: -compile changed the setup")
    check.expect(not os.path.exists(log), "3: -lf made a log file")
    check.expect(not os.path.exists(os.path.join(server.data, "x.dmp")), "3: -cmd read standard input")
    check.expect(check.dump() == before, "2, 3: the stored data changed")


def stamp_of_only_person(server):
    """The stamp in the one slot taken in the persons' record (the probe's
    line first, then slots of an owner's line, failures and the stamp)."""
    with open(os.path.join(server.data, "zemtra_login.persons"), "rb") as f:
        data = f.read()
    slots = [at for at in range(512, len(data), 2304) if data[at:at + 1] not in (b"", b"\0")]
    assert len(slots) == 1, slots
    return data[slots[0] + 128 + 2048:][:32].decode()


def forged_token(server, user, password_hash, expiry):
    with open(os.path.join(server.data, "zemtra_web.key"), "rb") as f:
        key = f.read()
    message = ("zemtra-login-stamped\n%s\n%d\n%s\n%s" % (user, expiry, password_hash,
                                                         stamp_of_only_person(server))).encode()
    return "%d:%s" % (expiry, hmac.new(key, message, hashlib.sha256).hexdigest())


def set_password_hash(server, user, password_hash):
    with open(os.path.join(server.data, "password.dmp"), "w") as f:
        # A person block in a load is the whole person: the fields it leaves
        # out are empty, and a password without CGIFlag takes web access away.
        f.write('%%TramvokDump\n{\n   %%Persons\n   {\n      %%TykMdlPerson : "%s"\n      {\n'
                '         FirstName = "%s";\n         Passwd = "%s";\n         CGIFlag = 1;\n      }\n   }\n}\n'
                % (user, user, password_hash))
    loaded = server.run(["-cmd"], "load password.dmp\n").stdout
    assert "Update person: " + user in loaded, loaded


def run_tokens(check, server, user):
    """5: a token is bound to the password hash and to the expiry of its login."""
    def menu(passwd):
        return server.post({"cmd": "MainMenu", "User": user, "Passwd": passwd})[1]

    first = token_of(menu(PASSWORD))
    check.expect(first is not None and token_of(menu(first)) == first, "5: a token login issued a fresh token")
    far = forged_token(server, user, PASSWORD_HASH, int(time.time()) + 10 * 365 * 86400)
    check.expect("Your login has ended" in menu(far), "5: a token ten years ahead was accepted")
    near = forged_token(server, user, PASSWORD_HASH, int(time.time()) + 3600)
    check.expect("Zemtra Main Menu" in menu(near), "5: a token within the lifetime was refused")
    set_password_hash(server, user, OTHER_PASSWORD_HASH)
    check.expect("Your login has ended" in menu(first), "5: a token outlived the password")
    check.expect("Invalid login..." in menu(PASSWORD), "5: the old password still logs in")
    check.expect("Zemtra Main Menu" in menu("other123"), "5: the new password does not log in")
    check.expect('Passwd = "%s";' % OTHER_PASSWORD_HASH in check.dump(), "5: the new password is not stored")
    set_password_hash(server, user, PASSWORD_HASH)


def run_failed_logins(check, server, user):
    """7: failed logins are each answered a second late, side by side; a
    good one does not wait for them."""
    count = 4
    wrong = {"cmd": "MainMenu", "User": user, "Passwd": "wrong"}
    start = time.monotonic()

    def timed(fields):
        status, page = server.post(fields)
        return time.monotonic() - start, page

    with concurrent.futures.ThreadPoolExecutor(count + 1) as pool:
        failed = [pool.submit(timed, wrong) for _ in range(count)]
        time.sleep(0.2)
        good = pool.submit(timed, {"cmd": "MainMenu", "User": user, "Passwd": PASSWORD})
        failed = [f.result() for f in failed]
        good = good.result()
    first = min(t for t, _ in failed)
    last = max(t for t, _ in failed)
    check.expect(all("Invalid login..." in page for _, page in failed), "7: a wrong password logged in")
    check.expect(first >= FAILED_LOGIN_DELAY, "7: a failed login was answered after %.2f s" % first)
    check.expect("Zemtra Main Menu" in good[1] and good[0] < last, "7: the good login waited %.2f s" % good[0])


def run_trace(check, server):
    """8: a user value with line ends stays within its trace line."""
    trace = os.path.join(server.root, "trace.txt")
    open(trace, "w").close()
    server.post({"cmd": "MainMenu", "User": "evil\nAccess=OK\n", "Passwd": "x"})
    with open(trace) as f:
        lines = f.read().splitlines()
    check.expect(lines == ["Enter TykCgiUtil::CheckUser, user=evil\\x0aAccess=OK\\x0a", "Check password",
                           "Access=Denied"], "8: trace %r" % lines)
    os.remove(trace)


def run_option_values(check, server, user):
    """10: the unchanged timesheet of a project id with two blanks is taken as it is."""
    me = {"User": user, "Passwd": PASSWORD, "Week": "00-13"}
    status, page = server.post(dict(me, cmd="UpdateTimesheet", p0="P  2", **{"0:1": "4"}))
    check.expect("Week data added successfully..." in page, "10: P  2 was not stored: %r" % page[:400])
    stored = check.dump()
    status, page = server.post(dict(me, cmd="Timesheet"))
    check.expect('<OPTION VALUE="P  2" SELECTED> P  2' in page, "10: no VALUE of P  2 on the form")
    reader = FormReader()
    reader.feed(page)
    fields = reader.update_form()
    check.expect(("p0", "P  2") in fields, "10: the browser sends %r" % fields)
    status, page = server.post(fields)
    check.expect(status == 200 and "Week data added successfully..." in page,
                 "10: the unchanged form failed: %r" % page[:600])
    check.expect(check.dump() == stored, "10: the unchanged form changed the stored data")


def run_partial_rows(check, server, user):
    """12: a post that lacks a field of a row the week's form shows with
    hours (a script's, a stale form's) is refused whole: the hours stay."""
    me = {"User": user, "Passwd": PASSWORD, "Week": "00-13", "cmd": "UpdateTimesheet"}
    whole = dict(me, p0="P  2", **{"0:%d" % day: "" for day in range(7)})
    status, page = server.post(dict(whole, **{"0:0": "3", "0:1": "4"}))
    check.expect("Week data added successfully..." in page, "12: the whole row was not stored: %r" % page[:400])
    stored = check.dump()
    listed = server.run(["-cmd"], "lwt 00-13\n").stdout
    for name, fields, lacking in (
            ("its day fields", dict(me, p0="P  2", **{"0:1": "4"}), "0:0 0:2 0:3 0:4 0:5 0:6"),
            ("one day field", {k: v for k, v in whole.items() if k != "0:5"}, "0:5"),
            ("its project field", {k: v for k, v in whole.items() if k != "p0"}, "p0"),
            ("the row", me, "p0 0:0 0:1 0:2 0:3 0:4 0:5 0:6")):
        status, page = server.post(fields)
        says = "The form lacks the fields of its rows (%s): nothing was stored." % lacking
        check.expect(status == 400 and says in page and "added successfully" not in page,
                     "12: a post without %s: status %d, page %r" % (name, status, page[:600]))
    check.expect(check.dump() == stored, "12: a refused post changed the stored data")
    check.expect(server.run(["-cmd"], "lwt 00-13\n").stdout == listed, "12: a refused post changed the week")
    check.expect(re.search(r"P  2 +Project P  2 +3\.0 +4\.0 +7\.0", listed), "12: the week holds %r" % listed)


def timesheet_form(server, user, week):
    """The fields a browser sends for the week's timesheet page, unchanged."""
    status, page = server.post({"User": user, "Passwd": PASSWORD, "Week": week, "cmd": "Timesheet"})
    reader = FormReader()
    reader.feed(page)
    return dict(reader.update_form())


def run_two_tabs(check, server, user):
    """13: two pages of one week: the second adds a row and submits; the
    first, made before, is refused whole and shows the week as it is now,
    whose form then submits."""
    first = timesheet_form(server, user, "00-20")
    status, page = server.post(dict(first, p0="P1", **{"0:0": "8"}))
    check.expect("Week data added successfully..." in page, "13: the week was not begun: %r" % page[:400])
    older, newer = timesheet_form(server, user, "00-20"), timesheet_form(server, user, "00-20")
    status, page = server.post(dict(newer, p1="P  2", **{"1:2": "20"}))
    check.expect("Week data added successfully..." in page, "13: the new row was not stored: %r" % page[:400])
    stored = check.dump()
    status, page = server.post(dict(older, **{"0:0": "4"}))
    check.expect(status == 409 and "This week was changed after this page was made" in page and
                 "<TITLE>Timesheet week 20, 00 " in page and "added successfully" not in page,
                 "13: the stale post got %d %r" % (status, page[:600]))
    check.expect(check.dump() == stored, "13: the stale post changed the stored data")
    reader = FormReader()
    reader.feed(page)
    now = dict(reader.update_form())
    check.expect(now.get("p1") == "P  2" and now.get("1:2") == "20.0", "13: the week shown is not as it is: %r" % now)
    status, page = server.post(dict(now, **{"0:0": "4"}))
    listed = server.run(["-cmd"], "lwt 00-20\n").stdout
    check.expect("Week data added successfully..." in page and re.search(r"P1 +Project P1 +4\.0", listed) and
                 re.search(r"P  2 +Project P  2 +20\.0", listed), "13: the week shown again: %r" % listed)


def run_empty_post(check, server, user):
    """14: an empty timesheet submitted makes no week."""
    status, page = server.post(timesheet_form(server, user, "00-30"))
    check.expect(status == 200 and "The form holds no hours: nothing was stored." in page,
                 "14: the empty post got %d %r" % (status, page[:400]))
    check.expect("00-30" not in server.run(["-cmd"], "lw\n").stdout, "14: the empty post made a week")


def run_rebinding(check, server, user):
    """15: a page whose own name was made to lead to the server (DNS
    rebinding) posts logins with its name as the Host and the Origin: each
    is refused unchecked and uncounted, with the Host in the log, by the
    configuration as shipped (no ZEMTRA_SITE: the machine's own names). The
    machine's name, localhost and its addresses are the site's."""
    rebound = "rebind.example:%d" % server.port
    before = len(error_log(server))
    for n in range(6):
        status, _, page = server.request("POST", body=form({"cmd": "MainMenu", "User": user, "Passwd": "wrong%d" % n}),
                                         headers={"Host": rebound, "Origin": "http://" + rebound})
        check.expect(status == 403 and "sent to a name that is not this site's and was not checked" in page and
                     "askpasswd" not in page, "15: a rebinding post got %d %r" % (status, page[:300]))
    line = 'refused unchecked: sent to the Host "%s", no name of this site (this machine\'s names' % rebound
    check.expect(logged(server, before, line, 6).count(line) == 6, "15: the log does not name each rebinding post")
    for host in ("%s:%d" % (socket.gethostname(), server.port), "localhost:%d" % server.port, None):
        status, _, page = server.request("POST", body=form({"cmd": "MainMenu", "User": user, "Passwd": PASSWORD}),
                                         headers={"Host": host, "Origin": "http://" + host} if host else {})
        check.expect("<TITLE>Zemtra Main Menu</TITLE>" in page,
                     "15: the right password to %s got %d (the rebinding posts counted?)" % (host, status))


def run_logout(check, server, user):
    """16: the main menu's "Login" ends the token it came with: the pages
    it left (Back, Resubmit) show nobody, another login of the person
    works at once, and its token is not ended."""
    status, _, page = server.request("GET")
    stamp = re.search(r'NAME="LoginForm" TYPE=hidden VALUE="([^"]*)"', page).group(1)
    first = {"cmd": "MainMenu", "User": user, "Passwd": PASSWORD, "LoginForm": stamp}
    status, page = server.post(first)
    token = token_of(page)
    time.sleep(1)
    status, page = server.post({"cmd": "Login", "User": user, "Passwd": token})
    check.expect(status == 200 and "You have logged out." in page and "askpasswd" in page,
                 "16: the logout got %d %r" % (status, page[:400]))
    for command in ("MainMenu", "Timesheet"):
        status, page = server.post({"cmd": command, "User": user, "Passwd": token})
        check.expect("Your login has ended: please log in again." in page and "Current user" not in page,
                     "16: the ended token still shows %s: %r" % (command, page[:400]))
    status, page = server.post({"cmd": "Login", "User": user, "Passwd": token})
    check.expect("askpasswd" in page and "You have logged out." not in page, "16: a second logout: %r" % page[:400])
    # The login form's own post, sent again, is no new login: refused as a
    # wrong password is.
    status, page = server.post(first)
    check.expect("Invalid login..." in page and "Current user" not in page,
                 "16: the login post sent again logs in: %r" % page[:400])
    status, _, page = server.request("GET")
    stamp = re.search(r'NAME="LoginForm" TYPE=hidden VALUE="([^"]*)"', page).group(1)
    status, page = server.post({"cmd": "MainMenu", "User": user, "Passwd": PASSWORD, "LoginForm": stamp})
    again = token_of(page)
    status, page = server.post({"cmd": "Timesheet", "User": user, "Passwd": again})
    check.expect("Current user" in page, "16: a new login after the logout does not last: %r" % page[:400])


def run_error_log(check, server):
    """11: the reason of every error status is in the server's error log."""
    with open(os.path.join(server.root, "cgi-error.log"), errors="replace") as f:
        log = f.read()
    for reason in ("413 Payload Too Large", "405 Method Not Allowed", "400 Bad Request",
                   "415 Unsupported Media Type"):
        check.expect("zemtra: " + reason in log, "11: no %r in the error log" % reason)


def main():
    args = test_arguments()
    user = login()
    dump = fixture_dump([user], projects=("P1", "P  2"))
    # The program's own limits, which a server without a request limit leaves to it.
    server = ZemtraServer(args.zemtra, args.source, args.work, dump, request_limit=False)
    server.environment["ZEMTRA_CGI_TRACE"] = os.path.join(server.root, "trace.txt")
    with server:
        server.make_administrator(user)
        check = Check(server)
        run_table(check, server, user)
        run_direct(check, server, user)
        run_tokens(check, server, user)
        run_failed_logins(check, server, user)
        run_trace(check, server)
        run_option_values(check, server, user)
        run_partial_rows(check, server, user)
        run_two_tabs(check, server, user)
        run_empty_post(check, server, user)
        run_rebinding(check, server, user)
        run_logout(check, server, user)
        run_error_log(check, server)
        if check.failures:
            print("\n".join(check.failures))
            return 1
    print("%d requests of the table and the scenarios answered as expected" % len(table(user)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
