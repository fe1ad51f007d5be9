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
// A person's stamp, as its slot of the persons' record holds it.
const char* const TheStamp = "0123456789abcdef0123456789abcdef";

class CgiLoginTokenTest : public ::testing::Test
{
protected:
  void SetUp() override { setenv("TYKDIR", TheDir.Path().c_str(), 1); }
  void TearDown() override { unsetenv("TYKDIR"); }

  std::string Issued(const char* aLogin, time_t aNow = TheNow, const char* aStamp = TheStamp)
  {
    OrkDString token;
    EXPECT_TRUE(CgiLoginToken::Issue(aLogin, TheHash, aStamp, aNow, token));
    return static_cast<const char*>(token);
  }

  ZemtraTempDir TheDir;
};
} // namespace

// The value of HMAC-SHA256 itself (key 00 01 .. 1f) over the login, the
// expiry, the password hash and the person's stamp, as any implementation
// gives it: tokens issued by another program of the installation are valid.
TEST_F(CgiLoginTokenTest, IsTheHmacOfLoginExpiryPasswordHashAndStampUnderTheKey)
{
  std::string key;
  for (int i = 0; i < 32; i++)
    key += static_cast<char>(i);
  std::ofstream(TheDir.File("zemtra_web.key")) << key;
  chmod(TheDir.File("zemtra_web.key").c_str(), 0600);
  EXPECT_EQ("1000028800:00f7d36d512461daf6ca7ecac21818b659bc3652db13ac18e6654fc1bcf4e23f", Issued("ann"));
}

// A token fits its login, password hash and stamp until it expires; one
// that claims to live longer than a login's lifetime was never issued
// here. A value of the token's form in capitals or with blanks is one no
// password is checked as, but no token.
TEST_F(CgiLoginTokenTest, KeyIsMadeOnceAndTokensFitOnlyTheirLoginPasswordAndTime)
{
  std::string token = Issued("ann");
  struct stat info;
  ASSERT_EQ(0, stat(TheDir.File("zemtra_web.key").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777);
  EXPECT_EQ(32, info.st_size);
  EXPECT_EQ(token, Issued("ann")) << "the key is kept";
  EXPECT_TRUE(CgiLoginToken::Verify("ann", TheHash, TheStamp, token.c_str(), TheNow + 60));
  EXPECT_TRUE(CgiLoginToken::Verify("ann", TheHash, TheStamp, token.c_str(), TheNow + CgiLoginToken::TheLifetime - 1));
  std::string capitals = token;
  for (char& c : capitals)
    c = char(toupper(c));
  for (const std::string& shaped : {capitals, token + " ", " " + token, token.substr(0, 20) + " " + token.substr(20)}) {
    EXPECT_TRUE(CgiLoginToken::HasTokenForm(shaped.c_str())) << shaped;
    EXPECT_FALSE(CgiLoginToken::Verify("ann", TheHash, TheStamp, shaped.c_str(), TheNow + 60)) << shaped;
  }
  EXPECT_FALSE(CgiLoginToken::HasTokenForm((token + "0").c_str()));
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
    {"ann", TheHash, Issued("ann", TheNow, "0123456789abcdef0123456789abcdee"), TheNow},
  };
  for (const auto& r : refused)
    EXPECT_FALSE(CgiLoginToken::Verify(r.login, r.hash, TheStamp, r.token.c_str(), r.now)) << r.login << " " << r.token;
}
