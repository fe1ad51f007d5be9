// The rules of changing a person, without any front end: each case once.
// The booking rule has its own table (TykBookingRuleTest).
#include "OrkUtil.h"
#include "TykTestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using TykChangeRulesTest = TykDatabaseTest;

std::string RealLogin()
{
  OrkDString login;
  OrkUtilUserName(login);
  return static_cast<const char*>(login);
}

std::string TextOf(const OrkRefusal& aRefusal)
{
  return static_cast<const char*>(aRefusal.Text());
}

const char TheLoginRule[] = "\" refused: a login is 1 to 32 letters, digits, \".\", \"_\" and \"-\", "
                            "not beginning with \"-\".";
} // namespace

TEST(TykLoginRuleTest, ALoginIsOneTheSystemCouldHave)
{
  const struct {
    const char* login;
    bool taken;
  } cases[] = {
      {"ann", true},         {"Bob.Smith", true}, {"x_1-2", true},   {"a", true},
      {"abcdefghijklmnopqrstuvwxyz012345", true}, {"abcdefghijklmnopqrstuvwxyz0123456", false},
      {"", false},           {"bad login", false}, {"login!", false}, {"x/../y", false},
      {"-ann", false},       {".", false},         {"..", false},     {"\xe9va", false},
      {"ann\t", false},
  };
  for (const auto& c : cases) {
    OrkRefusal answer = TykMdlPerson::CheckLogin(c.login);
    EXPECT_EQ(c.taken, answer.IsOk()) << c.login;
    EXPECT_EQ(c.taken ? "" : "Login \"" + std::string(c.login) + TheLoginRule, TextOf(answer)) << c.login;
  }
}

// Who may change the access, the web flag's need of a password and the
// password's own rule. The test's login is no administrator.
TEST_F(TykChangeRulesTest, APersonsAccessChangesByItsRules)
{
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle self = NewPerson(RealLogin().c_str());
  NewPerson("ann");
  EXPECT_TRUE(TykMdlPerson::MayChangeAccess(RealLogin().c_str()).IsOk());
  EXPECT_EQ("Only administrators may change the password or web access of ann.",
            TextOf(TykMdlPerson::MayChangeAccess("ann")));

  const struct {
    const char* what;
    const char* passwd; // typed, or null for none given
    bool web;           // the web flag asked for after the password
    const char* refusal;
    bool webAfter;
  } cases[] = {
      {"web without a password", nullptr, true, "@ needs a password before web access can be given.", false},
      {"too short a password", "abc", false, "The password is too short: use at least 4 characters.", false},
      {"a password, then the web", "secret1", true, "", true},
      {"no web", nullptr, false, "", false},
      {"the web again", nullptr, true, "", true},
      {"a removed password takes the web", " ", false, "", false},
  };
  for (const auto& c : cases) {
    OrkRefusal answer = c.passwd ? self->SetPasswd(c.passwd) : OrkRefusal();
    if (answer.IsOk() && (c.web || !c.passwd))
      answer = self->SetWebAccess(c.web);
    std::string refusal = c.refusal;
    if (refusal[0] == '@')
      refusal.replace(0, 1, RealLogin());
    EXPECT_EQ(refusal, TextOf(answer)) << c.what;
    EXPECT_EQ(c.webAfter, self->CGIFlag()) << c.what;
  }
}

TEST_F(TykChangeRulesTest, AProjectWithRoomTakesRecords)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  EXPECT_TRUE(project->RoomFor(true).IsOk());
  EXPECT_EQ("", TextOf(project->RoomFor(false)));
}
