// Logins that are not the person's own doing: a post sent by a page of
// another site or to a name that is not the site's, a page whose token has
// ended. Neither is checked or
// counted as a failed password, so that neither can lock the person out.
#include "ZemtraWeb.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
const char* const TheMainMenu = "<TITLE>Zemtra Main Menu</TITLE>";

class CgiLoginSenderTest : public ::testing::Test
{
protected:
  // The site's name, as the server's configuration gives it.
  void SetUp() override
  {
    setenv("ZEMTRA_SITE", "zemtra.example", 1);
    TheDir.PrepareFixture();
  }
  void TearDown() override { unsetenv("ZEMTRA_SITE"); }

  // A login of the person with the password, the headers as CGI variables.
  ZemtraResult Login(const std::string& aPassword, const std::string& aHeaders = "")
  {
    return TheDir.Post("cmd=MainMenu&User=" + ZemtraLogin() + "&Passwd=" + aPassword, aHeaders);
  }

  // Six refused logins, one more than a name may fail, each with the page
  // and the line of the log given (and the login form or not), then the
  // right password from the person's own page logs in.
  void ExpectNothingCounted(const std::string& aPassword, const std::string& aHeaders, const char* aStatus,
                            const char* aText, const std::string& aLogged, bool aForm = true)
  {
    for (int i = 0; i < 6; i++) {
      ZemtraResult refused = Login(aPassword, aHeaders);
      EXPECT_THAT(refused.out, HasSubstr(aStatus)) << aHeaders;
      EXPECT_THAT(refused.out, HasSubstr(aText)) << aHeaders;
      EXPECT_EQ(aForm, refused.out.find("<FORM NAME=askpasswd ") != std::string::npos) << aHeaders;
      EXPECT_THAT(refused.out, Not(HasSubstr("Invalid login..."))) << aHeaders;
      EXPECT_THAT(refused.err, HasSubstr(aLogged)) << aHeaders;
    }
    EXPECT_THAT(Login(ZemtraWebDir::ThePassword).out, HasSubstr(TheMainMenu)) << aHeaders;
  }

  ZemtraWebDir TheDir;
};

struct Sender
{
  const char* name;
  std::string headers;
};

// What browsers send with a post of a page of another site: a form, a
// script's fetch, a page of the same host on another port (same-site).
const Sender TheForeignSenders[] = {
  {"CrossSite", "HTTP_HOST=zemtra.example HTTP_SEC_FETCH_SITE=cross-site HTTP_ORIGIN=https://evil.example"},
  {"SameSiteOtherPort", "HTTP_HOST=zemtra.example HTTP_SEC_FETCH_SITE=same-site HTTP_ORIGIN=https://zemtra.example:8443"},
  {"OriginOnly", "HTTP_HOST=zemtra.example HTTP_ORIGIN=http://evil.example"},
  {"NullOrigin", "HTTP_HOST=zemtra.example HTTP_ORIGIN=null"},
  {"RefererOnly", "HTTP_HOST=zemtra.example HTTP_REFERER=https://evil.example/zemtra.example/"},
  {"OriginAgainstServerName", "SERVER_NAME=zemtra.example HTTP_ORIGIN=https://evil.example"},
  {"HostAsUserOfTheReferer", "HTTP_HOST=zemtra.example HTTP_REFERER=https://zemtra.example@evil.example/"},
};

// What the site's own pages send, and what an older browser or a script
// sends without any of the headers.
const Sender TheOwnSenders[] = {
  {"SameOrigin", "HTTP_HOST=zemtra.example HTTP_SEC_FETCH_SITE=same-origin HTTP_ORIGIN=https://zemtra.example"},
  {"TypedAddress", "HTTP_HOST=zemtra.example HTTP_SEC_FETCH_SITE=none"},
  {"OriginWithPort", "HTTP_HOST=127.0.0.1:8080 HTTP_ORIGIN=http://127.0.0.1:8080"},
  {"HostWithDefaultPort", "HTTP_HOST=Zemtra.Example:443 HTTP_ORIGIN=https://zemtra.example"},
  {"RefererOfTheSite", "HTTP_HOST=zemtra.example HTTP_REFERER=https://zemtra.example/cgi-bin/zemtra"},
  {"ServerNameOnly", "SERVER_NAME=zemtra.example HTTP_ORIGIN=https://zemtra.example:8443"},
  {"NoHeaders", ""},
};
} // namespace

TEST_F(CgiLoginSenderTest, APostOfAnotherSiteIsRefusedUncheckedAndUncounted)
{
  std::ofstream(TheDir.File("trace.txt")).flush();
  for (const Sender& sender : TheForeignSenders) {
    SCOPED_TRACE(sender.name);
    ExpectNothingCounted("wrong", sender.headers, "Status: 403 Forbidden\n",
                         "This login was sent by a page of another site and was not checked",
                         "refused unchecked: sent by a page of another site");
    // The right password from there is not checked either.
    EXPECT_THAT(Login(ZemtraWebDir::ThePassword, sender.headers).out, Not(HasSubstr(TheMainMenu)));
  }
  // Only the logins from the person's own page had their password checked.
  std::string trace = TheDir.Read("trace.txt");
  size_t checks = 0;
  for (size_t at = trace.find("Check password"); at != std::string::npos; at = trace.find("Check password", at + 1))
    checks++;
  EXPECT_EQ(std::size(TheForeignSenders), checks);
}

TEST_F(CgiLoginSenderTest, APostOfTheSiteItselfIsChecked)
{
  for (const Sender& sender : TheOwnSenders) {
    SCOPED_TRACE(sender.name);
    EXPECT_THAT(Login(ZemtraWebDir::ThePassword, sender.headers).out, HasSubstr(TheMainMenu));
    EXPECT_THAT(Login("wrong", sender.headers).out, HasSubstr("Invalid login..."));
  }
}

namespace {
struct Host
{
  const char* name;
  const char* site; // ZEMTRA_SITE, or none
  std::string headers;
};

// A page whose own name leads to the server (DNS rebinding) sends its name
// as the Host, and as the Origin; so does a browser sent to a name the
// configuration does not give.
const Host TheOtherHosts[] = {
  {"Rebinding", "zemtra.example", "HTTP_HOST=rebind.example HTTP_ORIGIN=http://rebind.example"},
  {"RebindingWithoutOrigin", "zemtra.example", "HTTP_HOST=rebind.example:8080"},
  {"AnotherPortOfTheSite", "zemtra.example:8443 intranet", "HTTP_HOST=zemtra.example:8080"},
  {"NoSiteGiven", nullptr, "HTTP_HOST=zemtra.example HTTP_ORIGIN=http://zemtra.example"},
};

std::string MachineName()
{
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// Names the configuration gives, with any port or the one given, and
// addresses, which are the origin of no other page; without a
// configuration, the machine's own names.
const Host TheSiteHosts[] = {
  {"ConfiguredName", "zemtra.example", "HTTP_HOST=Zemtra.Example:443 HTTP_ORIGIN=https://zemtra.example"},
  {"OneOfTheNames", "zemtra.example:8443 intranet", "HTTP_HOST=INTRANET:8080"},
  {"NameAndPort", "zemtra.example:8443 intranet", "HTTP_HOST=zemtra.example:8443"},
  {"DefaultPortGiven", "zemtra.example:443", "HTTP_HOST=zemtra.example"},
  {"Address", "zemtra.example", "HTTP_HOST=192.0.2.7:8080"},
  {"IPv6Address", "zemtra.example", "HTTP_HOST=[::1]:8443"},
  {"Localhost", nullptr, "HTTP_HOST=localhost:8080"},
  {"LocalhostInFull", nullptr, "HTTP_HOST=localhost.:8080"},
  {"LocalhostWithAnEmptySite", "", "HTTP_HOST=localhost"},
  {"LocalhostWithABlankSite", "  ", "HTTP_HOST=localhost."},
  {"ConfiguredNameInFull", "zemtra.example", "HTTP_HOST=zemtra.example."},
  {"MachineName", nullptr, "HTTP_HOST=" + MachineName()},
  {"LoopbackAddress", nullptr, "HTTP_HOST=127.0.0.1:8080"},
};

void SetSite(const char* aSite)
{
  if (aSite)
    setenv("ZEMTRA_SITE", aSite, 1);
  else
    unsetenv("ZEMTRA_SITE");
}
} // namespace

TEST_F(CgiLoginSenderTest, APostToANameThatIsNotTheSitesIsRefusedUncheckedAndUncounted)
{
  for (const Host& host : TheOtherHosts) {
    SCOPED_TRACE(host.name);
    SetSite(host.site);
    ExpectNothingCounted("wrong", host.headers, "Status: 403 Forbidden\n",
                         "This login was sent to a name that is not this site's and was not checked",
                         "refused unchecked: sent to the Host \"" + host.headers.substr(10, host.headers.find(' ') - 10) +
                           "\", no name of this site (",
                         false);
    EXPECT_THAT(Login(ZemtraWebDir::ThePassword, host.headers).out, Not(HasSubstr(TheMainMenu)));
  }
}

TEST_F(CgiLoginSenderTest, APostToANameOfTheSiteIsChecked)
{
  for (const Host& host : TheSiteHosts) {
    SCOPED_TRACE(host.name);
    SetSite(host.site);
    EXPECT_THAT(Login(ZemtraWebDir::ThePassword, host.headers).out, HasSubstr(TheMainMenu));
  }
}

// Without a configuration, the names /etc/hosts gives the machine are its
// own, the name in full among them; another name of its domain is not.
// The program runs with a host name and a hosts file of its own, in
// namespaces that end with it.
TEST_F(CgiLoginSenderTest, TheHostsFileNamesTheMachine)
{
  std::ofstream(TheDir.File("hosts")) << "127.0.0.1 localhost\n127.0.1.1\tweb01.corp.example web01 # the machine\n";
  std::string launcher = "unshare -mu sh -c 'mount --bind hosts /etc/hosts && hostname web01 && exec \"$0\"'";
  if (getuid() != 0 || system(("cd " + TheDir.Path() + " && " + launcher + " true").c_str()) != 0)
    GTEST_SKIP() << "needs root for a mount and host name of its own";
  unsetenv("ZEMTRA_SITE");
  EXPECT_THAT(Login(ZemtraWebDir::ThePassword, "HTTP_HOST=web01.corp.example:8080 " + launcher).out,
              HasSubstr(TheMainMenu));
  ZemtraResult refused = Login(ZemtraWebDir::ThePassword, "HTTP_HOST=corp.example " + launcher);
  EXPECT_THAT(refused.out, HasSubstr("Status: 403 Forbidden\n"));
  EXPECT_THAT(refused.err, HasSubstr("(this machine's names, as ZEMTRA_SITE gives none: localhost web01 "
                                     "web01.corp.example)"));
}

namespace {
std::string TokenOf(const std::string& aPage)
{
  size_t at = aPage.find(TheTokenField);
  if (at == std::string::npos)
    return "";
  at += TheTokenField.size();
  return aPage.substr(at, aPage.find('"', at) - at);
}
} // namespace

// Pages still open with a token that no longer fits: the password stored
// anew, a token of another person, one damaged on the way, one forged. Each
// sends the person to the login page, and none counts as a failed login.
TEST_F(CgiLoginSenderTest, AnEndedTokenAsksForALoginAndCountsNothing)
{
  std::string mine = TokenOf(Login(ZemtraWebDir::ThePassword).out);
  std::string eves = TokenOf(TheDir.Post("cmd=MainMenu&User=eve&Passwd=q%22%3Cb%3E%26%27x").out);
  ASSERT_FALSE(mine.empty());
  ASSERT_FALSE(eves.empty());
  OrkDString hash;
  ASSERT_TRUE(OrkUtilCrypt(ZemtraWebDir::ThePassword, hash));
  std::ofstream(TheDir.File("again.dmp"))
    << "%TramvokDump\n{\n   %Persons\n   {\n      %TykMdlPerson : \"" << ZemtraLogin()
    << "\"\n      {\n         Passwd = \"" << static_cast<const char*>(hash)
    << "\";\n         CGIFlag = 1;\n      }\n   }\n}\n";
  ASSERT_EQ(0, TheDir.Run("-cmd", "load again.dmp\n").exitStatus);
  std::string damaged = mine;
  damaged.back() = damaged.back() == '0' ? '1' : '0';
  std::ofstream(TheDir.File("trace.txt")).flush();
  for (const std::string& token : {mine, mine, eves, damaged, "99999999999:" + std::string(64, 'a'), mine}) {
    ZemtraResult ended = Login(token);
    EXPECT_THAT(ended.out, HasSubstr("Your login has ended: please log in again.")) << token;
    EXPECT_THAT(ended.out, HasSubstr("<FORM NAME=askpasswd ")) << token;
    EXPECT_THAT(ended.out, Not(HasSubstr("Invalid login..."))) << token;
    EXPECT_THAT(ended.out, Not(HasSubstr("Status:"))) << token;
  }
  EXPECT_THAT(TheDir.Read("trace.txt"), Not(HasSubstr("Check password")));
  EXPECT_THAT(Login(ZemtraWebDir::ThePassword).out, HasSubstr(TheMainMenu));
}
