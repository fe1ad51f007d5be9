// The rules of changing a person, a project and its resources, without any
// front end: each case once. The booking rule has its own table
// (TykBookingRuleTest).
#include "OrkTypedText.h"
#include "OrkUtil.h"
#include "QamRestoreStream.h"
#include "TykAppTestSupport.h"
#include "TykModelUtil.h"
#include "TykTestDatabase.h"
#include "WexSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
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
                            "not beginning with \"-\", and neither \".\" nor \"..\".";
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
    // A control character of the login is quoted by its code.
    EXPECT_EQ(c.taken ? "" : "Login \"" + std::string(OrkShownControls(c.login)) + TheLoginRule, TextOf(answer))
      << c.login;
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

// The setters of a person's access ask who may change it: a person read
// back, neither the test's login nor made in this run, keeps its password
// and web flag; the test's own person and a person made now take them.
TEST_F(TykChangeRulesTest, APersonsAccessSettersAskWhoMayChangeIt)
{
  OrkDString hash;
  {
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle ann = NewPerson("ann");
    ASSERT_TRUE(ann->SetPasswd("secret1").IsOk());
    ASSERT_TRUE(ann->SetWebAccess(true).IsOk());
    hash = ann->PasswdHash();
    NewPerson(RealLogin().c_str());
  }
  Reopen();
  const std::string refused = "Only administrators may change the password or web access of ann.";
  const struct {
    const char* login;
    const char* change;
    const char* refusal;
  } cases[] = {
      {"ann", "passwd", refused.c_str()},  {"ann", "web", refused.c_str()},  {"ann", "hash", refused.c_str()},
      {"ann", "none", refused.c_str()},    {"@", "passwd", ""},              {"@", "hash", ""},
  };
  for (const auto& c : cases) {
    TykTestTransaction transaction;
    std::string login = c.login[0] == '@' ? RealLogin() : c.login;
    TykMdlPersonOrkHandle person;
    ASSERT_TRUE(TykMdlPerson::FindPerson(login.c_str(), person));
    OrkDString before = person->PasswdHash();
    bool web = person->CGIFlag();
    std::string change = c.change;
    OrkRefusal answer = change == "passwd" ? person->SetPasswd("other12")
                        : change == "web"  ? person->SetWebAccess(false)
                        : change == "hash" ? person->SetPasswdHash(hash)
                                           : person->SetPasswd("");
    EXPECT_EQ(c.refusal, TextOf(answer)) << login << " " << change;
    if (answer.IsRefused()) {
      EXPECT_EQ(before, person->PasswdHash()) << change;
      EXPECT_EQ(web, person->CGIFlag()) << change;
    }
  }
}

// Every setter of a project and of its resources, and every way of adding
// to the projects, asks the projects' rule: once access control is on, the
// test's login, no administrator, changes nothing.
TEST_F(TykChangeRulesTest, EveryProjectSetterAsksTheProjectsRule)
{
  TykAdministratorLogin staff(TheDir.Path(), false);
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project = NewProject("P1");
    NewPerson("ann");
    NewPerson("bob");
    TykAddResource(project, "ann", 7, 8);
    WexSettingsOrkHandle settings;
    TykLookupOrCreateNamed("__WexSettings", "WexSettings", settings);
    settings->ActivateGAC(true);
  }
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project;
  ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
  TykMdlResourceOrkHandle resource;
  ASSERT_TRUE(project->FindResource("ann", resource));
  TykMdlPersonOrkHandle bob;
  ASSERT_TRUE(TykMdlPerson::FindPerson("bob", bob));
  const std::string rule = " while group access control is on, and " + RealLogin() + " is none.";
  const std::string change = "Only administrators change projects" + rule;
  const struct {
    const char* what;
    std::function<OrkRefusal()> set;
    std::string refusal;
  } cases[] = {
      {"description", [&] { return project->SetDescription("New"); }, change},
      {"remarks", [&] { return project->SetRemarks("New"); }, change},
      {"customer", [&] { return project->SetCustNumber(9); }, change},
      {"billable", [&] { return project->ToggleBillable(); }, change},
      {"closed", [&] { return project->SetClosedFlag(true); }, change},
      {"estimate", [&] { return project->SetTimeEstimate(5); }, change},
      {"resource", [&] { return project->Admit(bob); }, change},
      {"normal rate", [&] { return resource->SetNormalRate(50); }, change},
      {"overtime rate", [&] { return resource->SetOvertimeRate(50); }, change},
      {"resource closed", [&] { return resource->SetClosedFlag(true); }, change},
      {"delete", [] { return TykMdlProject::MayDelete(); }, change},
      {"add", [] { return TykMdlProject::MayAdd("P2"); }, "Only administrators register projects" + rule},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.refusal, TextOf(c.set())) << c.what;
  OrkDString description, remarks;
  project->Description(description);
  project->Remarks(remarks);
  int customer = -1, estimate = -1;
  bool billable = true;
  project->CustNumber(customer);
  project->TimeEstimate(estimate);
  project->IsBillable(billable);
  EXPECT_EQ("", std::string(description) + std::string(remarks));
  EXPECT_EQ(0, customer + estimate);
  EXPECT_FALSE(billable || project->ClosedFlag() || resource->ClosedFlag() || project->HasResource("bob"));
  EXPECT_EQ(15, resource->NormalRate() + resource->OvertimeRate());
}

// Who may register and change projects and their resources: everybody
// while access control is off, then the administrators only, of whom the
// test's login is none.
TEST_F(TykChangeRulesTest, WhoChangesProjectsByTheirRule)
{
  const struct {
    bool control;
    const char* work; // null for the change of a project
    const char* refusal;
  } cases[] = {
      {false, nullptr, ""},
      {false, "register projects", ""},
      {true, nullptr, "Only administrators change projects while group access control is on, and @ is none."},
      {true, "register projects",
       "Only administrators register projects while group access control is on, and @ is none."},
  };
  TykAdministratorLogin staff(TheDir.Path(), false);
  for (const auto& c : cases) {
    TykTestTransaction transaction;
    WexSettingsOrkHandle settings;
    TykLookupOrCreateNamed("__WexSettings", "WexSettings", settings);
    settings->ActivateGAC(c.control);
    OrkRefusal answer = c.work ? TykMdlProject::MayChange(c.work) : TykMdlProject::MayChange();
    std::string refusal = c.refusal;
    if (!refusal.empty())
      refusal.replace(refusal.find('@'), 1, RealLogin());
    EXPECT_EQ(refusal, TextOf(answer)) << c.control << " " << (c.work ? c.work : "");
  }
}

// A resource block of a load is taken whole or not at all: an entry that
// is no whole number leaves the rates and the closed flag as they were.
TEST_F(TykChangeRulesTest, AResourceTakesItsBlockWholeOrNotAtAll)
{
  const struct {
    const char* entries;
    const char* refusal;
    int normal, overtime;
    bool closed;
  } cases[] = {
      {"NormalRate = 50; OvertimeRate = 75;", "", 50, 75, false},
      {"ClosedFlag = 1;", "", 7, 8, true},
      {"", "", 7, 8, false},
      {"OvertimeRate = -5;", "", 7, -5, false},
      {"NormalRate = 50; OvertimeRate = 140.5;", "OvertimeRate is not a whole number.", 7, 8, false},
      {"NormalRate = \"50\";", "NormalRate is not a whole number.", 7, 8, false},
      {"NormalRate = 99999999999;", "NormalRate is not a whole number.", 7, 8, false},
      {"ClosedFlag = 1; NormalRate = 1.0;", "NormalRate is not a whole number.", 7, 8, false},
  };
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  NewPerson("ann");
  TykAddResource(project, "ann", 7, 8);
  TykMdlResourceOrkHandle resource;
  ASSERT_TRUE(project->FindResource("ann", resource));
  std::string file = TheDir.File("resource.dmp");
  for (const auto& c : cases) {
    resource->SetNormalRate(7);
    resource->SetOvertimeRate(8);
    resource->SetClosedFlag(false);
    std::ofstream(file) << "%TykMdlResource\n{\n " << c.entries << "\n}\n";
    QamRestoreStream stream;
    ASSERT_TRUE(stream.Open(file.c_str()));
    OrkDString text;
    ASSERT_TRUE(stream.BeginBlock("TykMdlResource", text)) << c.entries;
    OrkRefusal taken = TykMdlResource::CheckBlock(stream);
    EXPECT_EQ(c.refusal, TextOf(taken)) << c.entries;
    if (taken.IsOk())
      resource->Load(stream);
    EXPECT_EQ(c.normal, resource->NormalRate()) << c.entries;
    EXPECT_EQ(c.overtime, resource->OvertimeRate()) << c.entries;
    EXPECT_EQ(c.closed, resource->ClosedFlag()) << c.entries;
  }
}
