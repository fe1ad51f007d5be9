// The failed-login record: a name is locked out after its allowed failures
// from one address within the window, for that address alone; an address
// that fails for many names is locked out for all; a success or the end of
// the window frees them; a full record refuses new addresses and never gives
// up a live count; a damaged record frees only its own.
#include "CgiLoginThrottle.h"
#include "../e2e/ZemtraRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {
const time_t TheNow = 1000000000;
const long TheWindow = CgiLoginThrottle::TheWindow;

CgiLoginThrottle::Verdict Attempt(const char* aLogin, const char* aAddress, time_t aNow,
                                  long* aRetryAfter = nullptr)
{
  long retryAfter = -1;
  CgiLoginThrottle::Verdict verdict = CgiLoginThrottle::CountFailure(aLogin, aAddress, aNow, retryAfter);
  if (aRetryAfter)
    *aRetryAfter = retryAfter;
  return verdict;
}

// The allowed attempts of the login from the address before it is locked out.
int AttemptsLeft(const char* aLogin, const char* aAddress, time_t aNow)
{
  int left = 0;
  while (left <= CgiLoginThrottle::TheAllowedFailures && Attempt(aLogin, aAddress, aNow) == CgiLoginThrottle::Allowed)
    left++;
  return left;
}

// Every record of the file whose address has aFailures gets one byte changed.
void DamageRecordsOf(const std::string& aPath, char aFailures)
{
  std::string text;
  {
    std::ifstream in(aPath, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  for (size_t at = 0; at + 1024 <= text.size(); at += 1024)
    if (text[at + 64] == ' ' && text[at + 65] == aFailures && text[at + 66] == ' ')
      text[at + 2] ^= 1;
  std::ofstream(aPath, std::ios::binary | std::ios::trunc) << text;
}

class CgiLoginThrottleTest : public ::testing::Test
{
protected:
  void SetUp() override { setenv("TYKDIR", TheDir.Path().c_str(), 1); }
  void TearDown() override { unsetenv("TYKDIR"); }

  ZemtraTempDir TheDir;
};
} // namespace

TEST_F(CgiLoginThrottleTest, LocksOutANameFromOneAddressAndNoOther)
{
  for (int i = 0; i < CgiLoginThrottle::TheAllowedFailures; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.0.0.1", TheNow + i));
  long retryAfter = 0;
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("ann", "10.0.0.1", TheNow + 10, &retryAfter));
  EXPECT_EQ(TheWindow - 10, retryAfter);
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.0.0.2", TheNow + 10)) << "another address";
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", "10.0.0.1", TheNow + 10)) << "another name";
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("ann", "10.0.0.1", TheNow + TheWindow - 1));
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.0.0.1", TheNow + TheWindow)) << "the window ended";

  struct stat info;
  ASSERT_EQ(0, stat(TheDir.File("zemtra_login.failures").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 07777);

  // ann has 1 failure from 10.0.0.1 now: a success clears it, and only it.
  EXPECT_TRUE(CgiLoginThrottle::Clear("ann", "10.0.0.1", TheNow + TheWindow));
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures, AttemptsLeft("ann", "10.0.0.1", TheNow + TheWindow));
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures - 1, AttemptsLeft("bob", "10.0.0.1", TheNow + 20));

  // A damaged record counts as none: 10.0.0.1's (4, bob's) starts afresh,
  // 10.0.0.2's (1, ann's) keeps its count.
  DamageRecordsOf(TheDir.File("zemtra_login.failures"), '4');
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures, AttemptsLeft("bob", "10.0.0.1", TheNow + 20));
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures - 1, AttemptsLeft("ann", "10.0.0.2", TheNow + 20));

  // A clock set back does not lock a name out for longer than a window.
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", "10.0.0.1", TheNow - 3600));
}

TEST_F(CgiLoginThrottleTest, AnAddressThatFailsForManyNamesIsLockedOutForAll)
{
  for (int i = 0; i + 1 < CgiLoginThrottle::TheAddressFailures; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt(("name" + std::to_string(i)).c_str(), "10.0.0.9", TheNow + 1));
  // A login of one's own takes back its own attempt, and no more.
  ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("mine", "10.0.0.9", TheNow + 2));
  EXPECT_TRUE(CgiLoginThrottle::Clear("mine", "10.0.0.9", TheNow + 2));
  ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("last", "10.0.0.9", TheNow + 3));
  long retryAfter = 0;
  EXPECT_EQ(CgiLoginThrottle::AddressLockedOut, Attempt("ann", "10.0.0.9", TheNow + 5, &retryAfter));
  EXPECT_EQ(TheWindow - 4, retryAfter);
  EXPECT_EQ(CgiLoginThrottle::AddressLockedOut, Attempt("mine", "10.0.0.9", TheNow + 5));
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.0.0.8", TheNow + 5)) << "another address";
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.0.0.9", TheNow + 1 + TheWindow)) << "the window ended";
}

// Twice as many addresses as the record holds, after lockouts: no live
// count is given up. Addresses that find no free record are refused
// unchecked until one is, every lockout holds to the end of its window,
// and every count is its own.
TEST_F(CgiLoginThrottleTest, AFullRecordRefusesNewAddressesAndKeepsEveryCount)
{
  setenv("ZEMTRA_LOGIN_RECORD_BUCKETS", "2", 1);
  const int records = 2 * CgiLoginThrottle::TheBucketSize;
  AttemptsLeft("ann", "10.1.0.1", TheNow);
  for (int i = 0; i < CgiLoginThrottle::TheAddressFailures; i++)
    Attempt(("name" + std::to_string(i)).c_str(), "10.1.0.2", TheNow);
  int allowed = 0, full = 0;
  long retryAfter = 0;
  for (int i = 0; i < 2 * records; i++) {
    std::string name = "n" + std::to_string(i), address = "10.2.0." + std::to_string(i);
    CgiLoginThrottle::Verdict verdict = Attempt(name.c_str(), address.c_str(), TheNow + 10, &retryAfter);
    allowed += verdict == CgiLoginThrottle::Allowed;
    full += verdict == CgiLoginThrottle::Full && retryAfter >= TheWindow - 10 && retryAfter <= TheWindow;
  }
  EXPECT_EQ(2 * records, allowed + full);
  EXPECT_EQ(records - 2, allowed);
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("ann", "10.1.0.1", TheNow + TheWindow - 1));
  EXPECT_EQ(CgiLoginThrottle::AddressLockedOut, Attempt("bob", "10.1.0.2", TheNow + TheWindow - 1));
  for (int i = 0; i < 2 * records; i++) {
    std::string name = "n" + std::to_string(i), address = "10.2.0." + std::to_string(i);
    int left = AttemptsLeft(name.c_str(), address.c_str(), TheNow + 20);
    EXPECT_TRUE(left == 0 || left == CgiLoginThrottle::TheAllowedFailures - 1) << name << ": " << left;
  }
  // The window of the lockouts over, their records are free for others.
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.1.0.1", TheNow + TheWindow));
  unsetenv("ZEMTRA_LOGIN_RECORD_BUCKETS");
}
