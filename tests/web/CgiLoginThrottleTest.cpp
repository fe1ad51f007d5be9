// The failed-login record: a name is locked out after its allowed failures
// within the window, alone; a success or the end of the window frees it,
// and a damaged line frees only the names of that line.
#include "CgiLoginThrottle.h"
#include "../e2e/ZemtraRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
const time_t TheNow = 1000000000;

CgiLoginThrottle::Verdict Attempt(const char* aLogin, time_t aNow, long* aRetryAfter = nullptr)
{
  long retryAfter = -1;
  CgiLoginThrottle::Verdict verdict = CgiLoginThrottle::Reserve(aLogin, aNow, retryAfter);
  if (aRetryAfter)
    *aRetryAfter = retryAfter;
  return verdict;
}

// The record file's text with the line that begins with aFailures changed.
void DamageLineOf(const std::string& aPath, char aFailures)
{
  std::string text;
  {
    std::ifstream in(aPath, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  for (size_t at = 0; at + 64 <= text.size(); at += 64)
    if (text[at] == aFailures)
      text[at + 2] ^= 1;
  std::ofstream(aPath, std::ios::binary | std::ios::trunc) << text;
}
} // namespace

TEST(CgiLoginThrottleTest, LocksOutANameAfterItsFailuresAndNoOther)
{
  ZemtraTempDir dir;
  setenv("TYKDIR", dir.Path().c_str(), 1);
  for (int i = 0; i < CgiLoginThrottle::TheAllowedFailures; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", TheNow + i));
  long retryAfter = 0;
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("ann", TheNow + 10, &retryAfter));
  EXPECT_EQ(CgiLoginThrottle::TheWindow - 10, retryAfter);
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", TheNow + 10)) << "another name";
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", TheNow + 10));
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("ann", TheNow + CgiLoginThrottle::TheWindow - 1));
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", TheNow + CgiLoginThrottle::TheWindow)) << "the window ended";

  struct stat info;
  ASSERT_EQ(0, stat(dir.File("zemtra_login.failures").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 07777);

  // ann has 1 failure now, bob 2: a success clears ann's alone.
  EXPECT_TRUE(CgiLoginThrottle::Clear("ann"));
  for (int i = 0; i < CgiLoginThrottle::TheAllowedFailures; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", TheNow + CgiLoginThrottle::TheWindow));
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("ann", TheNow + CgiLoginThrottle::TheWindow));

  // A damaged line counts as none: ann (5) starts afresh, bob keeps 2.
  DamageLineOf(dir.File("zemtra_login.failures"), '5');
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", TheNow + CgiLoginThrottle::TheWindow));
  for (int i = 2; i < CgiLoginThrottle::TheAllowedFailures; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", TheNow + 20));
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("bob", TheNow + 20));

  // A clock set back does not lock a name out for longer than a window.
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", TheNow - 3600));
  unsetenv("TYKDIR");
}
