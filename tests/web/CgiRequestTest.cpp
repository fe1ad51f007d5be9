// Web requests end to end: the executable answers with whole pages, and
// the database, read back through the command mode, holds what the pages
// say.
#include "CgiArgs.h"
#include "CgiLoginThrottle.h"
#include "OrkStatus.h"
#include "OrkTypedText.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "ZemtraWeb.h"

#include <sys/inotify.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>
#include <thread>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {
const std::string TheExpected = ZEMTRA_SOURCE_DIR "/tests/web/expected/";

// The page with the login, the tokens and the current date masked.
std::string Masked(const std::string& aPage)
{
  std::string page = ZemtraMaskTokens(aPage);
  page = ZemtraMaskBetween(page, "L I S T &nbsp;&nbsp;&nbsp;&nbsp;</TT>\n<TT>", "<", "<DATE>");
  page = ZemtraMaskBetween(page, "NAME=\"User\" TYPE=hidden VALUE=\"", "\"", "<USER>");
  page = ZemtraMaskBetween(page, "NAME=\"LoginForm\" TYPE=hidden VALUE=\"", "\"", "<STAMP>");
  return ZemtraMaskBetween(page, "Current user: Ann &lt;Smith&gt; (", ")", "<USER>");
}

// ZEMTRA_UPDATE_GOLDEN=1 writes the pages as they are now.
void ExpectPage(const std::string& aFile, const std::string& aPage)
{
  if (getenv("ZEMTRA_UPDATE_GOLDEN"))
    std::ofstream(TheExpected + aFile) << aPage;
  EXPECT_EQ(ZemtraReadFile(TheExpected + aFile), aPage) << aFile;
}

class CgiRequestTest : public ::testing::Test
{
protected:
  void SetUp() override { TheDir.PrepareFixture(); }

  std::string Update(const std::string& aFields)
  {
    return TheDir.Post("cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13&" + aFields).out;
  }

  ZemtraWebDir TheDir;
};

TEST(CgiLoginPageTest, IsTheExpectedPageByteForByte)
{
  ZemtraWebDir dir;
  dir.PrepareAll();
  ZemtraResult result = dir.Get("");
  EXPECT_EQ(0, result.exitStatus);
  EXPECT_EQ(ZemtraReadFile(TheExpected + "login.html"),
            ZemtraMaskBetween(result.out, "NAME=\"LoginForm\" TYPE=hidden VALUE=\"", "\"", "<STAMP>"));
  EXPECT_EQ("", result.err);
}

TEST_F(CgiRequestTest, PagesOfTheLoggedInUserAreTheExpectedOnes)
{
  std::string login = ZemtraWebDir::LoginFields();
  ExpectPage("mainmenu.html", Masked(TheDir.Post("cmd=MainMenu&" + login).out));
  ExpectPage("timesheet.html", Masked(TheDir.Post("cmd=Timesheet&Week=00-13&" + login).out));
  ExpectPage("showprojects.html", Masked(TheDir.Post("cmd=ShowProjects&" + login).out));
  ExpectPage("showweek.html", Masked(TheDir.Post("cmd=ShowWeek&" + login).out));
  ExpectPage("weekreport.html", Masked(TheDir.Post("cmd=WeekReport&Week=00-13&" + login).out));
}

// The form replaces the normal time of the projects it offers and nothing
// else: P1's overtime and the closed project's hours stay.
TEST_F(CgiRequestTest, UpdateStoresTheFormAndKeepsWhatTheFormDidNotShow)
{
  std::string page = Update(ZemtraWholeRows("p0=P1&0%3A0=8&0%3A2=1.5&0%3A3=&p1=&1%3A4=9"));
  EXPECT_THAT(page, HasSubstr("<TITLE>Week Report 00, 13</TITLE>"));
  EXPECT_THAT(page, HasSubstr("Week data added successfully..."));
  std::string report = TheDir.WeekReport("00-13");
  EXPECT_THAT(report, HasSubstr("P1              <b>x</b> & co                    8.0         1.5"));
  EXPECT_THAT(report, HasSubstr("P2                                                           3.0"));
  EXPECT_THAT(report, HasSubstr("Sum overtime                                           2.0"));
  EXPECT_THAT(page, HasSubstr("&lt;b&gt;x&lt;/b&gt; &amp; co"));
  EXPECT_THAT(page, Not(HasSubstr("<b>x</b>")));
}

// A value that comes to zero tenths for a day without hours stores nothing,
// and the page says so for its cell in the words of rt; the rest of the
// form is stored.
TEST_F(CgiRequestTest, AValueOfZeroTenthsIsToldForItsCell)
{
  const struct {
    const char* typed;
    bool told;
  } cases[] = {{"0.05", true}, {"0", true}, {"0,09", true}, {"", false}, {"0.1", false}};
  for (const auto& c : cases) {
    std::string page = Update(ZemtraWholeRows(std::string("p0=P1&0%3A0=8&0%3A5=") + c.typed));
    EXPECT_THAT(page, HasSubstr("Week data added successfully...")) << c.typed;
    EXPECT_EQ(c.told, page.find("Project P1, Sat: Zero hours: nothing registered.") != std::string::npos)
        << c.typed << page;
    EXPECT_THAT(TheDir.WeekReport("00-13"), HasSubstr("8.0")) << c.typed;
  }
}

// A post that lacks a field of a row that shows hours (a script's or a
// stale form's), its project's or a day's, is refused whole: nothing
// changes.
TEST_F(CgiRequestTest, APostWithoutItsRowFieldsIsRefusedAndChangesNothing)
{
  std::string before = TheDir.Dump();
  const std::string days = " 0:0 0:1 0:2 0:3 0:4 0:5 0:6";
  struct Case {
    std::string fields, lacking;
  } cases[] = {{"", "p0" + days},
               {"&0%3A0=8", "p0 0:1 0:2 0:3 0:4 0:5 0:6"},
               {"&p1=P1&1%3A0=3", "p0" + days},
               {"&p0=P1", days.substr(1)},
               {"&p0=P1&0%3A0=8&0%3A1=&0%3A2=&0%3A4=&0%3A5=&0%3A6=", "0:3"}};
  for (const Case& c : cases) {
    std::string page = TheDir.Post("cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13" + c.fields).out;
    EXPECT_THAT(page, StartsWith("Status: 400 Bad Request\n")) << c.fields;
    EXPECT_THAT(page, HasSubstr("The form lacks the fields of its rows (" + c.lacking + "): nothing was stored."))
      << c.fields;
    EXPECT_THAT(page, Not(HasSubstr("Week data added successfully"))) << c.fields;
  }
  EXPECT_EQ(before, TheDir.Dump());
}

// A day that keeps hours keeps its record and the comment on it, which the
// form does not show; a day the form empties loses its record.
TEST_F(CgiRequestTest, UpdateKeepsTheCommentOfADayThatKeepsHours)
{
  ASSERT_THAT(Update(ZemtraWholeRows("p0=P1&0%3A0=6")), HasSubstr("Week data added successfully..."));
  EXPECT_THAT(TheDir.Dump(), HasSubstr("TheHours = 60;\n               TheComment = \"met the client\";"));
  ASSERT_THAT(Update(ZemtraWholeRows("p0=P1&0%3A1=6")), HasSubstr("Week data added successfully..."));
  EXPECT_THAT(TheDir.Dump(), Not(HasSubstr("met the client")));
  EXPECT_THAT(TheDir.WeekReport("00-13"), HasSubstr("P1              <b>x</b> & co                          6.0                                   6.0"));
}

// The names created in the data directory while a request runs.
std::set<std::string> CreatedBy(const ZemtraWebDir& aDir, const std::string& aBody)
{
  int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_LE(0, inotify_add_watch(watch, aDir.Path().c_str(), IN_CREATE));
  aDir.Post(aBody);
  std::set<std::string> names;
  alignas(inotify_event) char events[8192];
  for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;) {
    for (char* at = events; at < events + got;) {
      const inotify_event* event = reinterpret_cast<const inotify_event*>(at);
      names.insert(event->name);
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  return names;
}

// A page that only reads writes no log, and so waits for no directory
// sync; an update makes the log where there is none. Its commit is the
// log's sync: one that dies after that, with its answer out, before the
// data file's sync, and a power loss that takes the data file's unsynced
// writes, is rolled forward by the next program that opens the database.
// The log stays for the next update.
TEST_F(CgiRequestTest, OnlyWritingRequestsMakeTheLogAndACrashedOneIsRolledForward)
{
  // As earlier versions left the database: without its log.
  ASSERT_EQ(0, unlink((TheDir.Path() + "/tramvok.bim").c_str()));
  std::set<std::string> created = CreatedBy(TheDir, "cmd=MainMenu&" + ZemtraWebDir::LoginFields());
  EXPECT_EQ(1u, created.count("tramvok.lock")) << "the request was watched";
  EXPECT_EQ(0u, created.count("tramvok.bim"));
  std::string update = "cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13&" + ZemtraWholeRows("p0=P1&0%3A0=8");
  const std::string data = TheDir.Path() + "/tramvok.db";
  const std::string synced = ZemtraReadFile(data);
  // Killed at its second sync: the data file's, after the answer.
  ZemtraResult crashed =
    TheDir.Post(update, "strace -f -qq -o /dev/null -e trace=fdatasync -e inject=fdatasync:signal=KILL:when=2");
  EXPECT_NE(0, crashed.exitStatus);
  EXPECT_THAT(crashed.out, HasSubstr("Week data added successfully..."));
  std::ofstream(data, std::ios::binary | std::ios::trunc) << synced;
  std::string after = TheDir.WeekReport("00-13");
  EXPECT_THAT(after, HasSubstr("Rolled forward"));
  EXPECT_THAT(after, Not(HasSubstr("Rolled forward 0 block(s)")));
  EXPECT_THAT(after, HasSubstr("P1              <b>x</b> & co                    8.0"));
  update = "cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13&" + ZemtraWholeRows("p0=P1&0%3A0=9");
  EXPECT_EQ(0u, CreatedBy(TheDir, update).count("tramvok.bim")) << "the log is taken over";
  EXPECT_THAT(TheDir.WeekReport("00-13"), HasSubstr("P1              <b>x</b> & co                    9.0"));
}

// A week of more week-projects than the form's ten rows shows them all and
// one empty row for another project.
TEST_F(CgiRequestTest, TimesheetShowsEveryWeekProject)
{
  std::vector<std::string> ids;
  std::string rows;
  for (int i = 0; i < 11; i++) {
    ids.push_back("Q" + std::to_string(10 + i));
    if (i < 10)
      rows += "&p" + std::to_string(i) + "=" + ids.back() + "&" + std::to_string(i) + "%3A0=1";
  }
  TheDir.LoadProjects(ids);
  std::string login = ZemtraWebDir::LoginFields();
  ASSERT_THAT(TheDir.Post("cmd=UpdateTimesheet&Week=00-20&" + login + rows).out,
              HasSubstr("Week data added successfully..."));
  ASSERT_EQ(0, TheDir.Run("-cmd", "rt 000516 Q20 2 n\n").exitStatus);
  std::string page = TheDir.Post("cmd=Timesheet&Week=00-20&" + login).out;
  EXPECT_THAT(page, HasSubstr("<SELECT NAME=\"p10\">\n<OPTION VALUE=\"\"> \n<OPTION VALUE=\"P1\"> P1\n"));
  EXPECT_THAT(page, HasSubstr("<OPTION VALUE=\"Q20\" SELECTED> Q20\n"));
  EXPECT_THAT(page, HasSubstr("<INPUT NAME=\"10:1\" TYPE=text VALUE=\"2.0\""));
  EXPECT_THAT(page, HasSubstr("<SELECT NAME=\"p11\">\n<OPTION VALUE=\"\" SELECTED> \n"));
  EXPECT_THAT(page, Not(HasSubstr("NAME=\"p12\"")));
  ASSERT_THAT(TheDir.Post("cmd=UpdateTimesheet&Week=00-20&" + login + ZemtraWholeRows(rows + "&p10=Q20&10%3A1=2&p11=P1&11%3A6=3")).out,
              HasSubstr("Week data added successfully..."));
  std::string report = TheDir.WeekReport("00-20");
  EXPECT_THAT(report, HasSubstr("Q20                                                    2.0                                   2.0"));
  EXPECT_THAT(report, HasSubstr("P1              <b>x</b> & co                                                        3.0     3.0"));
}

// A refused form, what the page says about it, and a field of the form
// shown again with what was typed in it.
struct RefusedForm {
  const char* name;
  std::string fields;
  const char* says;
  const char* typed;
};

void PrintTo(const RefusedForm& aForm, std::ostream* aOut)
{
  *aOut << aForm.name;
}

std::vector<RefusedForm> RefusedForms()
{
  std::string thousand = ZemtraWholeRows("p0=P1&0%3A2=5");
  for (int row = 1; row < 1000; row++)
    thousand += "&p" + std::to_string(row) + "=&" + std::to_string(row) + "%3A0=1";
  return {
    {"IllegalHours", ZemtraWholeRows("p0=P1&0%3A0=abc&0%3A1=6"), "Project P1, Mon: Illegal hours: abc",
     "NAME=\"0:0\" TYPE=text VALUE=\"abc\""},
    {"NegativeHours", ZemtraWholeRows("p0=P1&0%3A0=4&0%3A1=-3"), "Project P1, Tue: Illegal hours: -3",
     "NAME=\"0:1\" TYPE=text VALUE=\"-3\""},
    {"TooManyHours", ZemtraWholeRows("p0=P1&0%3A0=4&0%3A1=25"), "Project P1, Tue: Illegal hours: 25",
     "NAME=\"0:0\" TYPE=text VALUE=\"4\""},
    {"AProjectTwice", ZemtraWholeRows("p0=P1&0%3A0=5&p1=P1&1%3A1=6"), "Project P1 is chosen in two rows.",
     "NAME=\"0:0\" TYPE=text VALUE=\"5\""},
    {"ASecondRowRefused", ZemtraWholeRows("p0=P1&0%3A0=5&p1=P9&1%3A0=6"), "Project P9 not found.",
     "NAME=\"0:0\" TYPE=text VALUE=\"5\""},
    {"AThousandRows", thousand, "Illegal data detected...", "NAME=\"0:2\" TYPE=text VALUE=\"5\""},
  };
}

class CgiRefusedFormTest : public CgiRequestTest, public ::testing::WithParamInterface<RefusedForm>
{
};

// The whole form is checked before the first change: a form refused for
// any of its fields leaves the database as it was, byte for byte in its
// dump, and says why.
TEST_P(CgiRefusedFormTest, ChangesNothing)
{
  ASSERT_THAT(Update(ZemtraWholeRows("p0=P1&0%3A0=8&0%3A1=8")), HasSubstr("Week data added successfully..."));
  std::string before = TheDir.Dump();
  std::string page = Update(GetParam().fields);
  EXPECT_THAT(page, HasSubstr(GetParam().says));
  EXPECT_THAT(page, Not(HasSubstr("added successfully")));
  EXPECT_THAT(page, HasSubstr("Nothing was stored. The form as it was sent:"));
  EXPECT_THAT(page, HasSubstr("<TITLE>Timesheet week 13, 00 "));
  EXPECT_THAT(page, HasSubstr(GetParam().typed));
  EXPECT_THAT(page, HasSubstr("<INPUT TYPE=submit VALUE=\"Submit timesheet\">"));
  EXPECT_EQ(before, TheDir.Dump());
}

INSTANTIATE_TEST_SUITE_P(Table, CgiRefusedFormTest, ::testing::ValuesIn(RefusedForms()),
                         [](const ::testing::TestParamInfo<RefusedForm>& aInfo) { return aInfo.param.name; });

struct BadRequest {
  const char* name;
  std::string variables;
  std::string body;
  std::string status;
  std::string shows;
};

void PrintTo(const BadRequest& aRequest, std::ostream* aOut)
{
  *aOut << aRequest.name;
}

std::string PostVariables(const std::string& aType, size_t aLength)
{
  return "REQUEST_METHOD=POST CONTENT_TYPE=" + aType + " CONTENT_LENGTH=" + std::to_string(aLength);
}

std::string Form(const std::string& aBody)
{
  return PostVariables("application/x-www-form-urlencoded", aBody.size());
}

std::string WithUser(const std::string& aUser, const std::string& aPassword, const std::string& aRest)
{
  return "User=" + aUser + "&Passwd=" + aPassword + "&" + aRest;
}

std::vector<BadRequest> BadRequests()
{
  std::string ok = ZemtraWebDir::LoginFields();
  std::string update = "cmd=UpdateTimesheet&Week=00-13&" + ZemtraWholeRows("0%3A0=9") + "&" + ok;
  std::vector<BadRequest> cases = {
    {"OtherMethod", "REQUEST_METHOD=PUT", "", "Status: 405 Method Not Allowed\nContent-type",
     "Only GET, HEAD and POST requests are answered."},
    {"LowerCasePost", "REQUEST_METHOD=post", "", "Status: 405", "Only GET, HEAD and POST"},
    {"NoContentType", "REQUEST_METHOD=POST CONTENT_LENGTH=3", "a=b", "Status: 400", "CONTENT_TYPE not set..."},
    {"WrongContentType", PostVariables("text/plain", 3), "a=b", "Status: 415",
     "This script can only be used to decode form results."},
    {"ShortContentLength", PostVariables("application/x-www-form-urlencoded", 12), "cmd=MainMenuXYZ&" + ok,
     "Content-type", "<TITLE>Login to Zemtra</TITLE>"},
    {"UnknownCommand", "REQUEST_METHOD=GET QUERY_STRING=cmd=Nope%3Cb%3E", "", "Status: 404 Not Found\n",
     "<TT>Unknown command: Nope&lt;b&gt;</TT>"},
    {"LowerCaseCommand", "REQUEST_METHOD=GET QUERY_STRING=cmd=login", "", "Status: 404", "Unknown command: login"},
    {"CommandWithANul", "REQUEST_METHOD=GET QUERY_STRING=cmd=a%00b%01", "", "Status: 404",
     "<TT>Unknown command: a0x1Ab0x01</TT>"},
    {"UnreadCharsetTitle", PostVariables(ZemtraQuote("application/x-www-form-urlencoded; charset=koi8-r"), 3), "a=b",
     "Status: 415", "<TITLE>415 Unsupported Media Type</TITLE>"},
    {"UnreadCharsetOfTheField", "", "_charset_=koi8-r&a=b", "Status: 415",
     "The form is in a charset this service does not read."},
    {"WrongPassword", "", WithUser(ZemtraLogin(), "wrong", update), "Content-type", "Invalid login..."},
    {"NoWebFlag", "", WithUser("bob", ZemtraWebDir::ThePassword, "cmd=MainMenu"), "Content-type", "Invalid login..."},
    {"NoPassword", "", WithUser("carl", "", "cmd=MainMenu"), "Content-type", "Invalid login..."},
    {"ForgedToken", "", WithUser(ZemtraLogin(), "99999999999:" + std::string(64, 'a'), update), "Content-type",
     "Your login has ended: please log in again."},
    {"WeekOutOfRange", "", "cmd=UpdateTimesheet&Week=99-60&p0=P1&0%3A0=9&" + ok, "Status: 400",
     "Failed to add week data..."},
    {"ReportWeekOutOfRange", "", "cmd=WeekReport&Week=00-54&" + ok, "Status: 400",
     "Data for selected week not available..."},
    {"Week53OfAYearOf52", "", "cmd=UpdateTimesheet&Week=27-53&p0=P1&0%3A0=9&" + ok, "Status: 400",
     "names no week Zemtra keeps: a week is written as year and week (99-12)"},
    {"WeekOfOneDigit", "", "cmd=UpdateTimesheet&Week=+1-13&p0=P1&0%3A0=9&" + ok, "Status: 400", "(99-12)"},
    {"TimesheetOfAWeekNotThere", "", "cmd=Timesheet&Week=99-52&" + ok, "Content-type", "Timesheet week 52, 99"},
    {"TimesheetOfTheFirstWeekOf2000", "", "cmd=Timesheet&Week=00-01&" + ok, "Content-type",
     "<TITLE>Timesheet week 1, 00   000103-000109"},
    // The Monday of week 1 of 1970 lies in 1969, before the first day a date can hold.
    {"TheFirstWeekOf1970", "", "cmd=Timesheet&Week=70-01&" + ok, "Status: 400", "(99-12)"},
    {"ReportOfAWeekNotThere", "", "cmd=WeekReport&Week=77-07&" + ok, "Content-type",
     "No data registered for given week"},
    {"TimesheetOfAWeekOfLetters", "", "cmd=Timesheet&Week=ab-01&" + ok, "Status: 400", "(99-12)"},
    {"TimesheetOfNoWeek", "", "cmd=Timesheet&Week=&" + ok, "Content-type", "<TITLE>Timesheet week "},
    {"BodyShorterThanItsLength", PostVariables("application/x-www-form-urlencoded", update.size() + 1), update,
     "Status: 400", "The form arrived incomplete."},
    {"BodyOverTheLimit", PostVariables("application/x-www-form-urlencoded", CgiArgs::TheBodyLimit + 1),
     std::string(CgiArgs::TheBodyLimit + 1, '&'), "Status: 413", "larger than this service accepts"},
    {"UpdateByGet", "REQUEST_METHOD=GET QUERY_STRING=" + ZemtraQuote(update), "", "Status: 405",
     "POST requests only"},
    {"FieldsOverTheLimit", "", update + std::string(CgiArgs::TheFieldLimit, '&'), "Status: 413",
     "more fields than this service accepts"},
    {"Utf8BeyondLatin1", PostVariables(ZemtraQuote("application/x-www-form-urlencoded;charset=UTF-8"),
                                       update.size() + 14),
     update + "&p0=P%E2%82%AC", "Status: 400", "in its field p0, U+20AC is not a character of ISO-8859-1"},
    {"MalformedUtf8", PostVariables(ZemtraQuote("application/x-www-form-urlencoded; charset=utf-8"),
                                    update.size() + 9),
     update + "&p0=P%C3(", "Status: 400", "The form is not UTF-8, the charset it says it is in."},
    {"OtherCharset", PostVariables(ZemtraQuote("application/x-www-form-urlencoded; charset=koi8-r"), update.size()),
     update, "Status: 415", "The form is in a charset this service does not read."},
    {"NulInThePassword", "", "User=" + ZemtraLogin() + "&Passwd=" + ZemtraWebDir::ThePassword + "%00x&cmd=MainMenu",
     "Content-type", "Invalid login..."},
    {"NulInTheUser", "", "User=" + ZemtraLogin() + "%00x&Passwd=" + ZemtraWebDir::ThePassword + "&cmd=MainMenu",
     "Content-type", "Invalid login..."},
    {"ClosedProject", "", update + "&p0=P2", "Content-type", "Project P2 not available: the project is closed."},
    {"ForeignProject", "", update + "&p0=P3", "Content-type", "Project P3 not available: you are no resource of it."},
    {"ClosedResource", "", update + "&p0=P4", "Content-type", "Project P4 not available: your resource on it is closed."},
    {"UnknownProjectBesideAGoodRow", "", update + "&p0=P1&p1=P9", "Content-type", "Project P9 not found."},
  };
  for (BadRequest& request : cases)
    if (request.variables.empty())
      request.variables = Form(request.body);
  return cases;
}

class CgiBadRequestTest : public CgiRequestTest, public ::testing::WithParamInterface<BadRequest>
{
};

// Every refused request still gets a page (after its header, with a status
// when the request itself is wrong) and changes nothing stored.
TEST_P(CgiBadRequestTest, AnswersWithAPageAndChangesNothing)
{
  const BadRequest& request = GetParam();
  std::string before = TheDir.Dump();
  ZemtraResult result = TheDir.Cgi(request.variables, request.body);
  EXPECT_THAT(result.out, StartsWith(request.status));
  EXPECT_THAT(result.out, HasSubstr("\n\n<HTML>\n"));
  EXPECT_THAT(result.out, HasSubstr(request.shows));
  EXPECT_THAT(result.out, HasSubstr("</HTML>\n"));
  EXPECT_THAT(result.out, Not(HasSubstr(ZemtraWebDir::ThePassword)));
  EXPECT_EQ(before, TheDir.Dump());
}

INSTANTIATE_TEST_SUITE_P(Table, CgiBadRequestTest, ::testing::ValuesIn(BadRequests()),
                         [](const ::testing::TestParamInfo<BadRequest>& aInfo) { return aInfo.param.name; });

// The password is checked once; the pages carry a token, never the
// password, and the token logs in on the next request.
TEST_F(CgiRequestTest, PagesCarryATokenThatLogsIn)
{
  std::string page = TheDir.Post(WithUser("eve", "q%22%3Cb%3E%26%27x", "cmd=MainMenu")).out;
  EXPECT_THAT(page, HasSubstr("<TITLE>Zemtra Main Menu</TITLE>"));
  EXPECT_THAT(page, Not(HasSubstr("q\"<b>")));
  EXPECT_THAT(page, Not(HasSubstr("q&quot;&lt;b&gt;")));
  size_t at = page.find(TheTokenField);
  ASSERT_NE(std::string::npos, at);
  at += TheTokenField.size();
  std::string token = page.substr(at, page.find('"', at) - at);
  EXPECT_THAT(token, ::testing::MatchesRegex("[0-9]+:[0-9a-f]{64}"));
  EXPECT_THAT(TheDir.Post(WithUser("eve", token, "cmd=ShowWeek")).out, HasSubstr("<TITLE>Show week</TITLE>"));
  EXPECT_THAT(TheDir.Post(WithUser("bob", token, "cmd=ShowWeek")).out,
              HasSubstr("Your login has ended: please log in again."));
  struct stat key;
  ASSERT_EQ(0, stat(TheDir.File("zemtra_web.key").c_str(), &key));
  EXPECT_EQ(0600u, key.st_mode & 0777);
  EXPECT_EQ(32, key.st_size);
}

// Typed text reaches the page as text, never as markup.
TEST_F(CgiRequestTest, TypedTextIsEncodedInTheAnswer)
{
  std::string page = TheDir.Post("cmd=MainMenu&User=%22%3E%3Cscript%3E&Passwd=x").out;
  EXPECT_THAT(page, HasSubstr("Invalid login..."));
  EXPECT_THAT(page, Not(HasSubstr("<script>")));
  page = TheDir.Post("cmd=Timesheet&Week=%22%3E%3Cb%3E&" + ZemtraWebDir::LoginFields()).out;
  EXPECT_THAT(page, Not(HasSubstr("<b>")));
}

// Weeks are stepped by calendar days: across the change to summer time
// (26 March 2000) and back (29 October 2000) the neighbours are the weeks
// before and after.
TEST_F(CgiRequestTest, NeighbourWeeksAcrossSummerTimeChanges)
{
  struct Step {
    const char* week;
    const char* previous;
    const char* next;
  };
  for (Step step : {Step{"00-13", "00-12", "00-14"}, Step{"00-12", "00-11", "00-13"}, Step{"00-43", "00-42", "00-44"},
                    Step{"00-44", "00-43", "00-45"}}) {
    std::string body = "cmd=Timesheet&Week=" + std::string(step.week) + "&" + ZemtraWebDir::LoginFields();
    std::string page = TheDir.Cgi("TZ=Europe/Berlin " + Form(body), body).out;
    std::string hidden = "<INPUT NAME=\"Week\" TYPE=hidden VALUE=\"";
    EXPECT_THAT(page, HasSubstr(hidden + step.previous + "\">\n<INPUT TYPE=submit VALUE=\"Previous week\">"));
    EXPECT_THAT(page, HasSubstr(hidden + step.next + "\">\n<INPUT TYPE=submit VALUE=\"Next week\">"));
  }
}

// Whether a login attempt holds one of the waiting places of the login lock
// file now: the kernel lists each held place as a lock of one byte among
// the first bytes of the file.
bool AWaitingPlaceIsHeld(const ZemtraWebDir& aDir)
{
  struct stat info;
  if (stat(aDir.File("zemtra_login.lock").c_str(), &info) != 0)
    return false;
  char id[64];
  snprintf(id, sizeof id, " %02x:%02x:%lu ", major(info.st_dev), minor(info.st_dev),
           static_cast<unsigned long>(info.st_ino));
  std::string file = id;
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::size_t at = line.find(file);
    long first = -1, last = -1;
    if (at != std::string::npos && std::istringstream(line.substr(at + file.size())) >> first >> last &&
        first == last && first < CgiLoginThrottle::TheWaitingLimit)
      return true;
  }
  return false;
}

// A failed login is answered only after a delay, to slow down guessing;
// meanwhile other requests are served. The attempt is stopped while it
// waits out its delay, so that the other request is answered while it
// holds whatever it holds, however slow the machine.
TEST_F(CgiRequestTest, FailedLoginIsAnsweredLateWithoutHoldingOthers)
{
  auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point refused;
  std::atomic<bool> answered(false);
  std::thread failed([this, &refused, &answered] {
    EXPECT_THAT(TheDir.Post(WithUser(ZemtraLogin(), "wrong", "cmd=MainMenu"), ZemtraPidLauncher("failed.pid")).out,
                HasSubstr("Invalid login..."));
    refused = std::chrono::steady_clock::now();
    answered = true;
  });
  // On a slow enough machine the attempt may be over before it is seen
  // waiting (or just as it is stopped): then there is nothing to stop.
  while (!answered && !AWaitingPlaceIsHeld(TheDir))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  pid_t waiting = answered ? 0 : std::stoi(TheDir.Read("failed.pid"));
  if (waiting) {
    kill(waiting, SIGSTOP);
  }
  auto other = std::async(std::launch::async, [this] { return TheDir.Get("cmd=Login").out; });
  // Bounds a hang only: the answer must come while the attempt is stopped.
  bool served = other.wait_for(std::chrono::seconds(120)) == std::future_status::ready;
  if (waiting) {
    kill(waiting, SIGCONT);
  }
  EXPECT_TRUE(served) << "a login waiting out its delay holds up another request";
  EXPECT_THAT(other.get(), HasSubstr("<TITLE>Login to Zemtra</TITLE>"));
  failed.join();
  EXPECT_GE(refused - start, std::chrono::milliseconds(1000));
}

TEST_F(CgiRequestTest, TraceGoesOnlyIntoAnExistingFileOfTheUser)
{
  std::string body = "cmd=MainMenu&" + ZemtraWebDir::LoginFields();
  TheDir.Post(body);
  EXPECT_FALSE(TheDir.Exists("trace.txt"));
  std::ofstream(TheDir.File("trace.txt")).close();
  TheDir.Post(body);
  EXPECT_EQ("Enter TykCgiUtil::CheckUser, user=" + ZemtraLogin() +
              "\nCheck password\nAccess=OK\nEnter MainMenu...\nLeave MainMenu...\n",
            TheDir.Read("trace.txt"));
  EXPECT_THAT(TheDir.Read("trace.txt"), Not(HasSubstr(ZemtraWebDir::ThePassword)));

  if (geteuid() == 0) {
    ASSERT_EQ(0, chown(TheDir.File("trace.txt").c_str(), 65534, 65534));
    TheDir.Post(body);
    std::string trace = TheDir.Read("trace.txt");
    EXPECT_EQ(5, std::count(trace.begin(), trace.end(), '\n'));
  }

  std::remove(TheDir.File("trace.txt").c_str());
  std::ofstream(TheDir.File("target.txt")).close();
  ASSERT_EQ(0, symlink(TheDir.File("target.txt").c_str(), TheDir.File("trace.txt").c_str()));
  TheDir.Post(body);
  EXPECT_EQ("", TheDir.Read("target.txt"));
}

TEST_F(CgiRequestTest, StartUpFailuresAnswerWithAStatusPage)
{
  std::remove(TheDir.File("tramvok.db").c_str());
  ZemtraResult result = TheDir.Post("cmd=MainMenu&" + ZemtraWebDir::LoginFields());
  EXPECT_THAT(result.out,
              StartsWith("Status: 500 Internal Server Error\nContent-type: text/html; charset=iso-8859-1\n"));
  EXPECT_THAT(result.out, HasSubstr("</HTML>\n"));
  // One line, the status's: no panic of the windows besides.
  EXPECT_THAT(result.err, Not(HasSubstr("Panic")));
  EXPECT_THAT(result.out, HasSubstr("The service is not available."));
  // The status line of the log says why.
  EXPECT_THAT(result.err, HasSubstr("zemtra: 500 Internal Server Error: The time database " + TheDir.File("tramvok.db") +
                                    " does not exist, and was not created."));
  std::remove(TheDir.File("zemtra_setup.db").c_str());
  EXPECT_THAT(TheDir.Get("").out, StartsWith("Status: 500 Internal Server Error\n"));
}

// A setup database held for writing (the development windows hold it) is
// busy, not broken: the request is told to come back.
TEST_F(CgiRequestTest, ASetupDatabaseHeldForWritingIsBusy)
{
  OrkDatabase setup;
  OrkStatus status;
  ASSERT_TRUE(setup.OpenDB(TheDir.File("zemtra_setup").c_str(), status, Ork_Write, Ork_OnDisk));
  ZemtraResult busy = TheDir.Post("cmd=MainMenu&" + ZemtraWebDir::LoginFields());
  setup.Close();
  EXPECT_THAT(busy.out, StartsWith("Status: 503 Service Unavailable\n"));
  EXPECT_THAT(busy.out, HasSubstr("\nRetry-After: 2\n"));
  EXPECT_THAT(busy.err, HasSubstr("zemtra: 503 Service Unavailable: Database locked by other user: "));
  EXPECT_THAT(busy.err, HasSubstr(TheDir.File("zemtra_setup") + ")\n"));
  EXPECT_THAT(busy.err, Not(HasSubstr("***ERROR")));
  ZemtraResult served = TheDir.Post("cmd=MainMenu&" + ZemtraWebDir::LoginFields());
  EXPECT_THAT(served.out, HasSubstr("<TITLE>Zemtra Main Menu</TITLE>"));
}

// A request waits a moment for a database held by another process: it is
// served when the holder lets go in time and told to come back otherwise.
TEST_F(CgiRequestTest, BusyDatabaseIsWaitedForABoundedTime)
{
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.OpenDB(TheDir.File("tramvok").c_str(), status, Ork_Write, Ork_OnDisk));
  std::string body = "cmd=MainMenu&" + ZemtraWebDir::LoginFields();
  auto start = std::chrono::steady_clock::now();
  ZemtraResult busy = TheDir.Post(body);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
  EXPECT_THAT(busy.out, StartsWith("Status: 503 Service Unavailable\n"));
  EXPECT_THAT(busy.out, HasSubstr("\nRetry-After: 2\n"));
  EXPECT_THAT(busy.err, HasSubstr("zemtra: 503 Service Unavailable: Database locked by other user: "));
  std::thread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    TykTimeDB.Close();
  });
  ZemtraResult served = TheDir.Post(body);
  release.join();
  EXPECT_THAT(served.out, HasSubstr("<TITLE>Zemtra Main Menu</TITLE>"));
}
} // namespace

namespace {
// A login key or record that cannot be used, and what the log says of it.
struct BrokenFile
{
  const char* name;
  const char* file;
  std::function<void(const std::string&)> make;
  const char* reason;
};

void PrintTo(const BrokenFile& aCase, std::ostream* aOut)
{
  *aOut << aCase.name;
}

void WriteFile(const std::string& aPath, const std::string& aBytes, mode_t aMode)
{
  std::ofstream(aPath) << aBytes;
  ASSERT_EQ(0, chmod(aPath.c_str(), aMode));
}

std::vector<BrokenFile> BrokenFiles()
{
  return {
    {"EmptyKey", "zemtra_web.key", [](const std::string& p) { WriteFile(p, "", 0600); }, "does not hold 32 bytes"},
    {"OneByteKey", "zemtra_web.key", [](const std::string& p) { WriteFile(p, "k", 0600); }, "does not hold 32 bytes"},
    {"KeyReadableByOthers", "zemtra_web.key", [](const std::string& p) { WriteFile(p, std::string(32, 'k'), 0644); },
     "is not a private file of this user (mode 0600)"},
    {"KeyDirectory", "zemtra_web.key", [](const std::string& p) { ASSERT_EQ(0, mkdir(p.c_str(), 0700)); },
     "is not a regular file"},
    {"KeyLinkToNothing", "zemtra_web.key",
     [](const std::string& p) { ASSERT_EQ(0, symlink((p + ".target").c_str(), p.c_str())); },
     "cannot be opened (Too many levels of symbolic links)"},
    {"KeyFifo", "zemtra_web.key", [](const std::string& p) { ASSERT_EQ(0, mkfifo(p.c_str(), 0600)); },
     "is not a regular file"},
    {"KeyLinkToAKey", "zemtra_web.key",
     [](const std::string& p) {
       WriteFile(p + ".real", std::string(32, 'k'), 0600);
       ASSERT_EQ(0, symlink((p + ".real").c_str(), p.c_str()));
     },
     "cannot be opened (Too many levels of symbolic links)"},
    {"RecordDirectory", "zemtra_login.failures", [](const std::string& p) { ASSERT_EQ(0, mkdir(p.c_str(), 0700)); },
     "is not a regular file"},
    {"RecordReadableByOthers", "zemtra_login.failures", [](const std::string& p) { WriteFile(p, "", 0644); },
     "is not a private file of this user (mode 0600)"},
    {"NameRecordDirectory", "zemtra_login.names", [](const std::string& p) { ASSERT_EQ(0, mkdir(p.c_str(), 0700)); },
     "is not a regular file"},
    {"PersonsRecordDirectory", "zemtra_login.persons",
     [](const std::string& p) { ASSERT_EQ(0, mkdir(p.c_str(), 0700)); }, "is not a regular file"},
    {"PersonsRecordFifo", "zemtra_login.persons", [](const std::string& p) { ASSERT_EQ(0, mkfifo(p.c_str(), 0600)); },
     "is not a regular file"},
    {"PersonsRecordReadableByOthers", "zemtra_login.persons", [](const std::string& p) { WriteFile(p, "", 0644); },
     "is not a private file of this user (mode 0600)"},
  };
}

class CgiBrokenFileTest : public CgiRequestTest, public ::testing::WithParamInterface<BrokenFile>
{
};

// The right password then gets a server error, whose reason is in the log,
// and the file stays as it was: it is made only where it is missing.
TEST_P(CgiBrokenFileTest, IsAServerErrorAndIsNotReplaced)
{
  const BrokenFile& broken = GetParam();
  std::string path = TheDir.File(broken.file);
  broken.make(path);
  struct stat before;
  ASSERT_EQ(0, lstat(path.c_str(), &before));
  ZemtraResult result = TheDir.Post("cmd=MainMenu&" + ZemtraWebDir::LoginFields());
  EXPECT_THAT(result.out, StartsWith("Status: 500 Internal Server Error\n"));
  EXPECT_THAT(result.out, HasSubstr("The service is not available."));
  EXPECT_THAT(result.out, Not(HasSubstr(broken.file)));
  EXPECT_THAT(result.err, HasSubstr("zemtra: 500 Internal Server Error: The login "));
  EXPECT_THAT(result.err, HasSubstr(std::string(broken.file) + " " + broken.reason));
  struct stat after;
  ASSERT_EQ(0, lstat(path.c_str(), &after));
  EXPECT_EQ(before.st_mode, after.st_mode);
  EXPECT_EQ(before.st_size, after.st_size);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_FALSE(TheDir.Exists(std::string(broken.file) + ".target"));
}

INSTANTIATE_TEST_SUITE_P(Table, CgiBrokenFileTest, ::testing::ValuesIn(BrokenFiles()),
                         [](const ::testing::TestParamInfo<BrokenFile>& aInfo) { return aInfo.param.name; });

TEST_F(CgiRequestTest, AMissingKeyIsMadePrivate)
{
  ASSERT_FALSE(TheDir.Exists("zemtra_web.key"));
  EXPECT_THAT(TheDir.Post("cmd=MainMenu&" + ZemtraWebDir::LoginFields()).out,
              HasSubstr("<TITLE>Zemtra Main Menu</TITLE>"));
  struct stat info;
  ASSERT_EQ(0, stat(TheDir.File("zemtra_web.key").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 07777);
  EXPECT_EQ(32, info.st_size);
}
} // namespace

namespace {
TEST_F(CgiRequestTest, HeadIsAnsweredWithTheHeaderAndRefusalsSayWhatIsAllowed)
{
  ZemtraResult head = TheDir.Cgi("REQUEST_METHOD=HEAD");
  EXPECT_THAT(head.out, StartsWith("Content-type: text/html; charset=iso-8859-1\n"));
  EXPECT_THAT(head.out, HasSubstr("X-Frame-Options: DENY\nContent-Security-Policy: frame-ancestors 'none'\n"));
  EXPECT_EQ(head.out.size(), head.out.find("\n\n") + 2) << head.out;
  EXPECT_THAT(TheDir.Cgi("REQUEST_METHOD=PUT").out, HasSubstr("\nAllow: GET, HEAD, POST\n"));
  ZemtraResult menu = TheDir.Cgi("REQUEST_METHOD=HEAD QUERY_STRING=cmd=MainMenu");
  EXPECT_THAT(menu.out, StartsWith("Status: 405 Method Not Allowed\n"));
  EXPECT_THAT(menu.out, HasSubstr("\nAllow: POST\n"));
  EXPECT_THAT(menu.out, Not(HasSubstr("<HTML>")));
}

// A project id with a line end, open to the login, as earlier versions kept
// one: the rule of kept text refuses it now, but a database may hold it.
void AddProjectOfAnEarlierVersion(const ZemtraWebDir& aDir, const char* aId)
{
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.OpenDB(aDir.File("tramvok").c_str(), status));
  TykTimeDB.StartTransaction();
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  TykMdlProjectOrkHandle project;
  project.NewObject("TykMdlProject", TykTimeDB);
  EXPECT_TRUE(library->AddLibItemQuiet(aId, project));
  TykMdlPersonOrkHandle person;
  EXPECT_TRUE(TykMdlPerson::FindPerson(ZemtraLogin().c_str(), person));
  TykMdlResourceOrkHandle resource;
  resource.NewObject(TykTimeDB);
  EXPECT_TRUE(resource->Link(project, person));
  TykTimeDB.CommitTransaction();
  TykTimeDB.Close();
}

// A form posted in UTF-8 is taken in the pages' charset, and a project id
// with a line end, which browsers send back as CR LF, is still found.
TEST_F(CgiRequestTest, Utf8FormsAndIdsWithLineEndsAreTaken)
{
  TheDir.LoadProjects({"P\xe9", "P7"});
  AddProjectOfAnEarlierVersion(TheDir, "P\n5");
  std::string body = "cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=00-13&" +
                     ZemtraWholeRows("p0=P1&0%3A0=7.5&p1=P%C3%A9&1%3A1=2");
  ZemtraResult utf8 = TheDir.Cgi(
    PostVariables(ZemtraQuote("application/x-www-form-urlencoded; charset=UTF-8"), body.size()), body);
  EXPECT_THAT(utf8.out, HasSubstr("Week data added successfully..."));
  // The command mode shows it in the terminal's charset.
  EXPECT_THAT(TheDir.WeekReport("00-13"), HasSubstr(std::string(OrkLatin1ToTerminal("P\xe9")) + " "));
  // Each row the form shows with hours comes back with the post.
  std::string lines = Update(ZemtraWholeRows("p0=P1&0%3A0=7.5&p1=P%0D%0A5&1%3A2=3&p2=P%E9&2%3A1=2"));
  EXPECT_THAT(lines, HasSubstr("Week data added successfully...")) << lines;
  EXPECT_THAT(Update(ZemtraWholeRows("p0=P1&0%3A0=7.5&p1=P%0D%0A6&1%3A2=3&p2=P%E9&2%3A1=2&p3=P%0D%0A5&3%3A2=3")),
              HasSubstr("not found."));
}

// The web names a week by two digits of its year; its dates are those of
// the one pivot (00..69 in 2000..2069, 70..99 in 1970..1999), as the
// windows' sheet shows them.
TEST_F(CgiRequestTest, TimesheetHeadingsReadTwoDigitYearsByThePivot)
{
  struct Case {
    const char *week, *heading;
  } cases[] = {{"00-02", "2, 00   000110-000116"}, {"49-02", "2, 49   490111-490117"},
               {"50-02", "2, 50   500110-500116"}, {"69-02", "2, 69   690107-690113"},
               {"70-02", "2, 70   700105-700111"}, {"99-02", "2, 99   990111-990117"}};
  for (const Case& c : cases)
    EXPECT_THAT(TheDir.Post("cmd=Timesheet&Week=" + std::string(c.week) + "&" + ZemtraWebDir::LoginFields()).out,
                HasSubstr("<TITLE>Timesheet week " + std::string(c.heading)))
      << c.week;
}

// The chooser offers no empty week to a user without weeks; the last week
// two digits can name has no next week.
TEST_F(CgiRequestTest, WeekChoicesNameWeeksThatExist)
{
  ZemtraResult eve = TheDir.Post("cmd=ShowWeek&User=eve&Passwd=q%22%3Cb%3E%26%27x");
  EXPECT_THAT(eve.out, HasSubstr("No weeks registered yet."));
  EXPECT_THAT(eve.out, Not(HasSubstr("<SELECT NAME=\"Week\"")));
  EXPECT_THAT(eve.out, HasSubstr("Choose function:"));
  std::string last = TheDir.Post("cmd=Timesheet&Week=69-52&" + ZemtraWebDir::LoginFields()).out;
  EXPECT_THAT(last, HasSubstr("<TITLE>Timesheet week 52, 69"));
  EXPECT_THAT(last, HasSubstr("NAME=PrevWeek"));
  EXPECT_THAT(last, Not(HasSubstr("NAME=NextWeek")));
  std::string before = TheDir.Post("cmd=Timesheet&Week=69-51&" + ZemtraWebDir::LoginFields()).out;
  EXPECT_THAT(before, HasSubstr("NAME=NextWeek"));
  EXPECT_THAT(before, HasSubstr("NAME=\"Week\" TYPE=hidden VALUE=\"69-52\""));
}
} // namespace

namespace {
// A stored hash that would take minutes to check is refused unchecked, and
// the log says whose it is.
TEST_F(CgiRequestTest, ACostlyStoredHashIsRefusedUnchecked)
{
  std::ofstream(TheDir.File("dave.dmp"))
    << "%TramvokDump\n{\n   %Persons\n   {\n      %TykMdlPerson : \"dave\"\n      {\n"
       "         Passwd = \"$6$rounds=999999999$5Qk/5Qk/5Qk/5Qk/$x\";\n         CGIFlag = 1;\n      }\n   }\n}\n";
  ASSERT_THAT(TheDir.Run("-cmd", "load dave.dmp\n").out, HasSubstr("dave"));
  ZemtraResult result = TheDir.Post("cmd=MainMenu&User=dave&Passwd=secret12");
  EXPECT_THAT(result.out, HasSubstr("Invalid login..."));
  EXPECT_THAT(result.err, HasSubstr("zemtra: the stored password of dave is refused"));
}
} // namespace
