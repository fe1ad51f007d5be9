// The login token: an HMAC-SHA256 that every program of one installation
// computes alike (also one built with another crypto library), made under
// a private key created on first use, refused once it no longer fits.
#include "CgiLoginToken.h"
#include "../e2e/ZemtraRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {
const time_t TheNow = 1000000000;
const char* const TheHash = "abhv/ZnAzL36k";

class CgiLoginTokenTest : public ::testing::Test
{
protected:
  void SetUp() override { setenv("TYKDIR", TheDir.Path().c_str(), 1); }
  void TearDown() override { unsetenv("TYKDIR"); }

  std::string Issued(const char* aLogin, time_t aNow = TheNow)
  {
    OrkDString token;
    EXPECT_TRUE(CgiLoginToken::Issue(aLogin, TheHash, aNow, token));
    return static_cast<const char*>(token);
  }

  ZemtraTempDir TheDir;
};
} // namespace

// The value of HMAC-SHA256 itself (key 00 01 .. 1f), as any implementation
// gives it: tokens issued by another program of the installation are valid.
TEST_F(CgiLoginTokenTest, IsTheHmacOfLoginExpiryAndPasswordHashUnderTheKey)
{
  std::string key;
  for (int i = 0; i < 32; i++)
    key += static_cast<char>(i);
  std::ofstream(TheDir.File("zemtra_web.key")) << key;
  chmod(TheDir.File("zemtra_web.key").c_str(), 0600);
  EXPECT_EQ("1000028800:75637f772a040068a060b24efa32ca7a5e7a69236e1c84b07f7ba442cf3616d6", Issued("ann"));
}

// A token fits its login and password hash until it expires; one that
// claims to live longer than a login's lifetime was never issued here.
TEST_F(CgiLoginTokenTest, KeyIsMadeOnceAndTokensFitOnlyTheirLoginPasswordAndTime)
{
  std::string token = Issued("ann");
  struct stat info;
  ASSERT_EQ(0, stat(TheDir.File("zemtra_web.key").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777);
  EXPECT_EQ(32, info.st_size);
  EXPECT_EQ(token, Issued("ann")) << "the key is kept";
  EXPECT_TRUE(CgiLoginToken::Verify("ann", TheHash, token.c_str(), TheNow + 60));
  EXPECT_TRUE(CgiLoginToken::Verify("ann", TheHash, token.c_str(), TheNow + CgiLoginToken::TheLifetime - 1));
  std::string altered = token;
  altered.back() = altered.back() == '0' ? '1' : '0';
  const struct {
    const char* login;
    const char* hash;
    std::string token;
    time_t now;
  } refused[] = {
    {"bob", TheHash, token, TheNow},
    {"ann", TheHash, token, TheNow + CgiLoginToken::TheLifetime},
    {"ann", TheHash, altered, TheNow},
    {"ann", TheHash, token.substr(token.find(':') + 1), TheNow},
    {"ann", TheHash, "", TheNow},
    {"ann", "abhv/ZnAzL36x", token, TheNow},
    {"ann", "", token, TheNow},
    {"ann", TheHash, Issued("ann", TheNow + 1), TheNow},
    {"ann", TheHash, Issued("ann", TheNow + 10 * 365 * 86400L), TheNow},
  };
  for (const auto& r : refused)
    EXPECT_FALSE(CgiLoginToken::Verify(r.login, r.hash, r.token.c_str(), r.now)) << r.login << " " << r.token;
}
