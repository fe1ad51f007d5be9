"""The web front end in a real browser behind a real web server: headless
Chromium, driven by Selenium, logs in through lighttpd, steps through the
weeks, fills in the timesheet and reads the week report; the command mode
then shows the same hours."""
import functools
import http.server
import os
import re
import subprocess
import sys
import threading
import time
from contextlib import contextmanager

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

from zemtra_server import PASSWORD, ZemtraServer, fixture_dump, free_port, login, test_arguments


# A second web user, whose logins are tried wrongly until it is locked out.
LOCKED_OUT = "mallory"
# A password with letters ISO-8859-1 and UTF-8 write differently, and the two
# users whose hashes are made from it in each of them.
UMLAUT_PASSWORD = "Bj\u00f8rn-\u00fc\u00df1"
UMLAUT_USERS = {"bjorn-utf8": "utf-8", "bjorn-latin1": "latin-1"}
# Passwords with characters ISO-8859-1 lacks, the euro sign and letters
# windows-1252 has, hashed from UTF-8 as openssl passwd -6 in a UTF-8 terminal does.
BEYOND_LATIN1_USERS = {"euro": "geld\u20ac1234", "sarka": "\u0160\u00e1rka-\u0153uvre", "lukasz": "\u0141uk\u0105sz-99"}


def browser(work, *arguments):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1100,1500", "--user-data-dir=" + os.path.join(work, "chromium")) + arguments:
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def form_week(driver, form_name):
    form = driver.find_element(By.NAME, form_name)
    return form.find_element(By.CSS_SELECTOR, "input[name='Week']").get_attribute("value")


def click_to_next_page(driver, selector):
    """Clicks the button and waits until the browser shows the answer: a
    new page starts without the mark set on the old one."""
    driver.execute_script("window.zemtraOldPage = true;")
    driver.find_element(By.CSS_SELECTOR, selector).click()
    wait_for_next_page(driver)


def wait_for_next_page(driver):
    """Waits until the page marked old has gone."""
    # While the browser changes pages a script may find no page to run in.
    wait = WebDriverWait(driver, 30, ignored_exceptions=(WebDriverException,))
    wait.until(lambda d: d.execute_script(
        "return window.zemtraOldPage === undefined && document.readyState === 'complete';"))


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def timesheet_week(driver):
    """The week of the timesheet on the page: the update form's hidden key."""
    forms = driver.find_elements(By.NAME, "MainMenu")
    return forms[0].find_element(By.CSS_SELECTOR, "input[name='Week']").get_attribute("value")


def run(driver, server, screenshots):
    user = login()
    driver.get(server.url())
    expect(driver.title == "Login to Zemtra", "start page: " + driver.title)
    os.makedirs(screenshots, exist_ok=True)
    driver.save_screenshot(os.path.join(screenshots, "login.png"))
    driver.find_element(By.NAME, "User").send_keys(user)
    driver.find_element(By.NAME, "Passwd").send_keys(PASSWORD)
    click_to_next_page(driver, "input[type='submit'][value='Login']")
    expect(driver.title == "Zemtra Main Menu", "after login: " + driver.title)
    expect(PASSWORD not in driver.page_source, "the password is on the page")

    Select(driver.find_element(By.NAME, "cmd")).select_by_visible_text("Timesheet")
    click_to_next_page(driver, "input[type='submit'][value='Execute']")
    expect(driver.title.startswith("Timesheet week"), "timesheet: " + driver.title)
    this_week = timesheet_week(driver)
    previous_week = form_week(driver, "PrevWeek")
    click_to_next_page(driver, "input[value='Previous week']")
    expect(timesheet_week(driver) == previous_week, "previous week: " + timesheet_week(driver))
    click_to_next_page(driver, "input[value='Next week']")
    expect(timesheet_week(driver) == this_week, "next week: " + timesheet_week(driver))

    Select(driver.find_element(By.NAME, "p0")).select_by_visible_text("P1")
    driver.find_element(By.NAME, "0:0").send_keys("7.5")
    driver.find_element(By.NAME, "0:2").send_keys("2")
    driver.save_screenshot(os.path.join(screenshots, "timesheet.png"))
    click_to_next_page(driver, "input[value='Submit timesheet']")
    page = driver.page_source
    expect("Week data added successfully..." in page, "after submit: " + page[:2000])
    report = driver.find_element(By.TAG_NAME, "pre").text
    expect(re.search(r"P1 +Project P1 +7\.5 +2\.0 +9\.5", report), "week report: " + report)
    driver.save_screenshot(os.path.join(screenshots, "weekreport.png"))

    listed = server.run(["-cmd"], "lwt %s\n" % this_week).stdout
    expect(re.search(r"P1 +Project P1 +7\.5 +2\.0 +9\.5", listed), "command mode: " + listed)
    run_foreign_pages(driver, server, screenshots)
    run_stale_token(driver, server, screenshots)
    run_locked_out(driver, server, screenshots)
    run_umlaut_passwords(driver, server, screenshots)
    run_logout(driver, server, screenshots)


# A page of another site that makes the browser post wrong passwords of the
# person to the login, by script (the answer unread) and by a form.
FOREIGN_PAGE = """<html><body><form id="f" method="POST" action="%(url)s">
<input name="cmd" value="MainMenu"><input name="User" value="%(user)s"><input name="Passwd" value="wrong">
</form><script>
window.zemtraPosted = 0;
for (let n = 0; n < 20; n++)
  fetch("%(url)s", {method: "POST", mode: "no-cors", body: new URLSearchParams(
    {cmd: "MainMenu", User: "%(user)s", Passwd: "wrong" + n})}).finally(() => window.zemtraPosted++);
</script></body></html>
"""


@contextmanager
def foreign_site(directory, server, user):
    """A plain web server of its own on another port, serving the page."""
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "attack.html"), "w") as f:
        f.write(FOREIGN_PAGE % {"url": server.url(), "user": user})
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=directory)
    site = http.server.ThreadingHTTPServer(("127.0.0.1", free_port()), handler)
    threading.Thread(target=site.serve_forever, daemon=True).start()
    try:
        yield site.server_address[1]
    finally:
        site.shutdown()
        site.server_close()


def run_foreign_pages(driver, server, screenshots):
    """Pages of another site (another host name, and the same host on
    another port) post twenty wrong passwords each and submit a form of one:
    none is checked or counted, and the person then logs in."""
    user = login()
    with foreign_site(os.path.join(server.root, "elsewhere"), server, user) as port:
        for host in ("localhost", "127.0.0.1"):
            driver.get("http://%s:%d/attack.html" % (host, port))
            WebDriverWait(driver, 60).until(lambda d: d.execute_script("return window.zemtraPosted;") == 20)
            driver.execute_script("window.zemtraOldPage = true; document.getElementById('f').submit();")
            wait_for_next_page(driver)
            page = driver.page_source
            expect("was sent by a page of another site" in page and "askpasswd" in page,
                   "a form of %s: %s" % (host, page[:2000]))
    driver.save_screenshot(os.path.join(screenshots, "foreign-page.png"))
    driver.get(server.url())
    driver.find_element(By.NAME, "User").send_keys(user)
    driver.find_element(By.NAME, "Passwd").send_keys(PASSWORD)
    click_to_next_page(driver, "input[type='submit'][value='Login']")
    expect(driver.title == "Zemtra Main Menu", "after the foreign pages' posts: " + driver.title)
    # lighttpd may write what a program said after its answer has gone. On a
    # slow machine a post of the twenty may find the database busy at the
    # start: answered 503 before any login is looked at, it is neither
    # checked nor counted either.
    text = 'login of "%s" from 127.0.0.1 refused unchecked: sent by a page of another site' % user
    busy = "zemtra: 503 Service Unavailable: Database locked by other user"
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        with open(os.path.join(server.root, "cgi-error.log"), errors="replace") as f:
            log = f.read()
        refused, unstarted = log.count(text), log.count(busy)
        if refused + unstarted >= 42:
            break
        time.sleep(0.1)
    expect(refused + unstarted == 42 and refused >= 2,
           "the error log names %d posts of other sites and %d busy starts, not 42" % (refused, unstarted))


def run_stale_token(driver, server, screenshots):
    """Pages still open when the person's password is stored anew: five
    clicks on them ask for a login and count nothing, and the password then
    logs in."""
    user = login()
    token = driver.find_element(By.CSS_SELECTOR, "form[name='MainMenu'] input[name='Passwd']").get_attribute("value")
    # The same password under a new salt: a new hash, which ends the tokens.
    sha512 = subprocess.run(["openssl", "passwd", "-6", PASSWORD], capture_output=True, text=True,
                            check=True).stdout.strip()
    with open(os.path.join(server.data, "password.dmp"), "w") as f:
        f.write('%%TramvokDump\n{\n   %%Persons\n   {\n      %%TykMdlPerson : "%s"\n      {\n'
                '         FirstName = "%s";\n         Passwd = "%s";\n         CGIFlag = 1;\n      }\n   }\n}\n'
                % (user, user, sha512))
    loaded = server.run(["-cmd"], "load password.dmp\n").stdout
    expect("Update person: " + user in loaded, "the password was not stored anew: " + loaded)
    for _ in range(5):
        driver.execute_script(
            "var form = document.createElement('form'); form.method = 'POST'; form.action = arguments[0];"
            "for (const [name, value] of [['cmd', 'ShowWeek'], ['User', arguments[1]], ['Passwd', arguments[2]]]) {"
            "  var field = document.createElement('input'); field.type = 'hidden'; field.name = name;"
            "  field.value = value; form.appendChild(field); }"
            "document.body.appendChild(form); window.zemtraOldPage = true; form.submit();",
            server.url(), user, token)
        wait_for_next_page(driver)
        page = driver.page_source
        expect("Your login has ended: please log in again." in page and "askpasswd" in page,
               "a stale page: " + page[:2000])
    driver.save_screenshot(os.path.join(screenshots, "login-ended.png"))
    driver.find_element(By.NAME, "User").send_keys(user)
    driver.find_element(By.NAME, "Passwd").send_keys(PASSWORD)
    click_to_next_page(driver, "input[type='submit'][value='Login']")
    expect(driver.title == "Zemtra Main Menu", "after five stale pages: " + driver.title)


def run_locked_out(driver, server, screenshots):
    """After five wrong passwords the right one is not checked: the page
    says so and for how long, and offers the login form again."""
    for _ in range(5):
        server.post({"cmd": "MainMenu", "User": LOCKED_OUT, "Passwd": "wrong"})
    driver.get(server.url())
    driver.find_element(By.NAME, "User").send_keys(LOCKED_OUT)
    driver.find_element(By.NAME, "Passwd").send_keys(PASSWORD)
    click_to_next_page(driver, "input[type='submit'][value='Login']")
    page = driver.page_source
    expect("Too many failed logins for this user name." in page and "15 more minutes" in page,
           "locked out: " + page[:2000])
    expect(driver.find_elements(By.NAME, "askpasswd"), "locked out: no login form")
    driver.save_screenshot(os.path.join(screenshots, "locked-out.png"))


def log_in(driver, server, user, password, page_charset=False):
    """The page after the login form is sent with the name and password; with
    page_charset, in the page's own charset (windows-1252 for ISO-8859-1), as
    a form that does not ask for UTF-8 is sent."""
    driver.get(server.url())
    if page_charset:
        driver.execute_script("document.forms.askpasswd.removeAttribute('accept-charset')")
    driver.find_element(By.NAME, "User").send_keys(user)
    driver.find_element(By.NAME, "Passwd").send_keys(password)
    click_to_next_page(driver, "input[type='submit'][value='Login']")
    return driver.page_source


def run_umlaut_passwords(driver, server, screenshots):
    """The login page is ISO-8859-1, its form is sent in UTF-8: a hash made
    from the password's UTF-8 text (openssl passwd -6 in a UTF-8 terminal)
    admits it as well as one made from its ISO-8859-1 text. Four wrong
    passwords then the right one log in: each wrong one counts once (the
    fifth failure would lock the name out). Passwords with characters
    ISO-8859-1 lacks log in, sent in UTF-8 and, where windows-1252 has them,
    in the page's charset."""
    persons = ""
    passwords = [(user, UMLAUT_PASSWORD.encode(charset)) for user, charset in UMLAUT_USERS.items()]
    passwords += [(user, password.encode("utf-8")) for user, password in BEYOND_LATIN1_USERS.items()]
    for user, password in passwords:
        hashed = subprocess.run(["openssl", "passwd", "-6", "-stdin"], input=password,
                                capture_output=True, check=True).stdout.decode().strip()
        persons += ('      %%TykMdlPerson : "%s"\n      {\n         Passwd = "%s";\n         CGIFlag = 1;\n'
                    '      }\n' % (user, hashed))
    with open(os.path.join(server.data, "umlauts.dmp"), "w") as f:
        f.write("%%TramvokDump\n{\n   %%Persons\n   {\n%s   }\n}\n" % persons)
    loaded = server.run(["-cmd"], "load umlauts.dmp\n")
    expect(loaded.returncode == 0, "load: " + loaded.stdout + loaded.stderr)
    for user in UMLAUT_USERS:
        for _ in range(4):
            page = log_in(driver, server, user, UMLAUT_PASSWORD[:-1] + "2")
            expect("Invalid login..." in page, "wrong password of %s: %s" % (user, page[:2000]))
        log_in(driver, server, user, UMLAUT_PASSWORD)
        expect(driver.title == "Zemtra Main Menu", "password of %s: %s" % (user, driver.page_source[:2000]))
        driver.save_screenshot(os.path.join(screenshots, "umlaut-login-%s.png" % user))
    for user, password in BEYOND_LATIN1_USERS.items():
        for page_charset in (False, True) if user != "lukasz" else (False,):
            log_in(driver, server, user, password, page_charset)
            expect(driver.title == "Zemtra Main Menu", "password of %s (%s): %s" % (
                user, "windows-1252" if page_charset else "UTF-8", driver.page_source[:2000]))
    driver.save_screenshot(os.path.join(screenshots, "euro-login.png"))


def run_logout(driver, server, screenshots):
    """The main menu's "Login" logs out: Back and Resubmit (the login's own
    post sent again) show the login page, not the person's, refused as a
    wrong password is."""
    log_in(driver, server, login(), PASSWORD)
    time.sleep(1)
    Select(driver.find_element(By.NAME, "cmd")).select_by_visible_text("Login")
    click_to_next_page(driver, "input[type='submit'][value='Execute']")
    expect("You have logged out." in driver.page_source, "logout: " + driver.page_source[:2000])
    driver.back()
    driver.execute_script("window.zemtraOldPage = true;")
    driver.refresh()
    try:
        driver.switch_to.alert.accept()
    except NoAlertPresentException:
        pass
    wait_for_next_page(driver)
    expect("Invalid login..." in driver.page_source and "askpasswd" in driver.page_source and
           "Current user" not in driver.page_source, "Back and Resubmit: " + driver.page_source[:2000])
    driver.save_screenshot(os.path.join(screenshots, "after-logout-resubmit.png"))


def main():
    args = test_arguments("--screenshots")
    with ZemtraServer(args.zemtra, args.source, args.work, fixture_dump([login(), LOCKED_OUT])) as server:
        driver = browser(server.root)
        try:
            run(driver, server, args.screenshots)
        except BaseException:
            # What the browser showed when the flow broke, beside the kept server files.
            driver.save_screenshot(os.path.join(server.root, "failure.png"))
            with open(os.path.join(server.root, "failure.html"), "w") as f:
                f.write(driver.page_source)
            print("the browser's last page is in " + server.root)
            raise
        finally:
            driver.quit()
    print("browser flow passed; screenshots in " + args.screenshots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
