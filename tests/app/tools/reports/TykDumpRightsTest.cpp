// Who takes password hashes and web flags out of the installation: the
// owner of the data files and an administrator; an administrator's dump
// restores them.
#include "TykAppTestSupport.h"

#include "OrkStatus.h"

#include <string>
#include <vector>

namespace {
class TykDumpRightsTest : public TykUserDatabaseTest
{
protected:
  void Furnish(TykMdlPersonOrkHandle& aAnn) override
  {
    aAnn->SetEmailAddress("ann@example.org");
    ASSERT_TRUE(aAnn->SetPasswd("secret").IsOk());
    ASSERT_TRUE(aAnn->SetWebAccess(true).IsOk());
    ASSERT_TRUE(NewPerson("bob")->SetPasswd("secret").IsOk());
  }

  std::string File(const char* aName) { return TheDir.File(aName); }
};
} // namespace

// A run that is not set-user-id reads the data files itself: its dump
// holds every password hash and web flag, an administrator's or not. (A
// set-user-id run by staff leaves them out: see ZemtraSharedInstall.)
TEST_F(TykDumpRightsTest, TheFilesOwnersDumpHoldsPasswords)
{
  EXPECT_EQ("", TykRunCommand("dump " + File("owner.dmp")));
  std::string body = TykDumpBody(File("owner.dmp"));
  EXPECT_NE(std::string::npos, body.find("Passwd = \"")) << body;
  EXPECT_NE(std::string::npos, body.find("CGIFlag = 1;")) << body;
  EXPECT_NE(std::string::npos, body.find("   EmailAddress = \"ann@example.org\";\n")) << body;
  TykAdministratorLogin administrator(TheDir.Path());
  EXPECT_EQ("", TykRunCommand("dump " + File("admin.dmp")));
  EXPECT_EQ(body, TykDumpBody(File("admin.dmp")));
}

// An administrator's dump restored into a fresh database keeps every
// password and web flag.
TEST_F(TykDumpRightsTest, AnAdministratorsRestoreKeepsPasswords)
{
  TykAdministratorLogin administrator(TheDir.Path());
  TykRunCommand("dump " + File("first.dmp"));
  TykTestDir second;
  TykTimeDB.Close();
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.CreateDB(second.Base().c_str(), status, 230));
  TykRunCommand("load " + File("first.dmp"));
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle ann;
  ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
  EXPECT_TRUE(ann->CheckPasswd("secret"));
  EXPECT_FALSE(ann->CheckPasswd("other"));
  EXPECT_TRUE(ann->CGIFlag());
}

// Each password gets its own random salt: two persons with the same
// password are not stored alike, and neither holds the clear text.
TEST_F(TykDumpRightsTest, SamePasswordIsStoredDifferently)
{
  TykAdministratorLogin administrator(TheDir.Path());
  TykRunCommand("dump " + File("passwords.dmp"));
  std::string body = TykDumpBody(File("passwords.dmp"));
  std::vector<std::string> stored;
  const std::string entry = "Passwd = \"";
  for (size_t at = body.find(entry); at != std::string::npos; at = body.find(entry, at)) {
    at += entry.size();
    stored.push_back(body.substr(at, body.find('"', at) - at));
  }
  ASSERT_EQ(2u, stored.size()) << body;
  EXPECT_NE(stored[0], stored[1]);
  EXPECT_EQ(std::string::npos, body.find("secret")) << body;
}
