// Logins that are not the person's own doing: a post sent by a page of
// another site, a page whose token has ended. Neither is checked or
// counted as a failed password, so that neither can lock the person out.
#include "ZemtraWeb.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
const char* const TheMainMenu = "<TITLE>Zemtra Main Menu</TITLE>";

class CgiLoginSenderTest : public ::testing::Test
{
protected:
  void SetUp() override { TheDir.PrepareFixture(); }

  // A login of the person with the password, the headers as CGI variables.
  ZemtraResult Login(const std::string& aPassword, const std::string& aHeaders = "")
  {
    return TheDir.Post("cmd=MainMenu&User=" + ZemtraLogin() + "&Passwd=" + aPassword, aHeaders);
  }

  // Six refused logins, one more than a name may fail, then the right
  // password from the person's own page logs in.
  void ExpectNothingCounted(const std::string& aPassword, const std::string& aHeaders, const char* aStatus,
                            const char* aText)
  {
    for (int i = 0; i < 6; i++) {
      ZemtraResult refused = Login(aPassword, aHeaders);
      EXPECT_THAT(refused.out, HasSubstr(aStatus)) << aHeaders;
      EXPECT_THAT(refused.out, HasSubstr(aText)) << aHeaders;
      EXPECT_THAT(refused.out, HasSubstr("<FORM NAME=askpasswd ")) << aHeaders;
      EXPECT_THAT(refused.out, Not(HasSubstr("Invalid login..."))) << aHeaders;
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
  {"RebindingToAnotherName", "ZEMTRA_SITE=zemtra.example HTTP_HOST=rebind.example HTTP_ORIGIN=http://rebind.example"},
  {"RebindingWithoutOrigin", "ZEMTRA_SITE=zemtra.example HTTP_HOST=rebind.example:8080"},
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
  {"ConfiguredSite", "ZEMTRA_SITE=zemtra.example HTTP_HOST=Zemtra.Example:443 HTTP_ORIGIN=https://zemtra.example"},
  {"NoHeaders", ""},
};
} // namespace

TEST_F(CgiLoginSenderTest, APostOfAnotherSiteIsRefusedUncheckedAndUncounted)
{
  std::ofstream(TheDir.File("trace.txt")).flush();
  for (const Sender& sender : TheForeignSenders) {
    SCOPED_TRACE(sender.name);
    ExpectNothingCounted("wrong", sender.headers, "Status: 403 Forbidden\n",
                         "This login was sent by a page of another site and was not checked");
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
