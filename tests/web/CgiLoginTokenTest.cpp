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

class CgiLoginTokenTest : public ::testing::Test
{
protected:
  void SetUp() override { setenv("TYKDIR", TheDir.Path().c_str(), 1); }
  void TearDown() override { unsetenv("TYKDIR"); }

  std::string Issued(const char* aLogin)
  {
    OrkDString token;
    EXPECT_TRUE(CgiLoginToken::Issue(aLogin, TheNow, token));
    return static_cast<const char*>(token);
  }

  ZemtraTempDir TheDir;
};
} // namespace

// The value of HMAC-SHA256 itself (key 00 01 .. 1f), as any implementation
// gives it: tokens issued before stay valid.
TEST_F(CgiLoginTokenTest, IsTheHmacOfLoginAndExpiryUnderTheKey)
{
  std::string key;
  for (int i = 0; i < 32; i++)
    key += static_cast<char>(i);
  std::ofstream(TheDir.File("zemtra_web.key")) << key;
  chmod(TheDir.File("zemtra_web.key").c_str(), 0600);
  EXPECT_EQ("1000028800:b7b521b8cd9b595c8af6a30d5ab2cbef7eb0d9d666ac6fdf4eed83f4c9ea0911", Issued("ann"));
}

TEST_F(CgiLoginTokenTest, KeyIsMadeOnceAndTokensFitOnlyTheirLoginAndTime)
{
  std::string token = Issued("ann");
  struct stat info;
  ASSERT_EQ(0, stat(TheDir.File("zemtra_web.key").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777);
  EXPECT_EQ(32, info.st_size);
  EXPECT_EQ(token, Issued("ann")) << "the key is kept";
  EXPECT_TRUE(CgiLoginToken::Verify("ann", token.c_str(), TheNow + 60));
  std::string altered = token;
  altered.back() = altered.back() == '0' ? '1' : '0';
  const struct {
    const char* login;
    std::string token;
    time_t now;
  } refused[] = {
    {"bob", token, TheNow},
    {"ann", token, TheNow + CgiLoginToken::TheLifetime},
    {"ann", altered, TheNow},
    {"ann", token.substr(token.find(':') + 1), TheNow},
    {"ann", "", TheNow},
  };
  for (const auto& r : refused)
    EXPECT_FALSE(CgiLoginToken::Verify(r.login, r.token.c_str(), r.now)) << r.login << " " << r.token;
}
