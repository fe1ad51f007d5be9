// The failed-login records: a name is locked out after its allowed failures
// from one address within the window, for that address alone; an address
// that fails for many names is locked out for all; a success or the end of
// the window frees them; an address that finds the addresses' record full
// is counted by name alone, persons and unknown names alike, and no live
// count is given up; a name failed from as many addresses as its record
// holds is refused from any other but its person's usual addresses, which
// only a success makes usual; a person's record is found by its login
// alone, whatever persons come and go; a damaged record frees only its own;
// the place of a name goes to one attempt of an address without failures,
// so that a flood from addresses that have failed keeps nobody out.
#include "CgiLoginThrottle.h"
#include "CgiPersonRecord.h"
#include "../e2e/ZemtraRun.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
const time_t TheNow = 1000000000;
const long TheWindow = CgiLoginThrottle::TheWindow;

// The persons of the tests' time database; any other name is none.
bool PersonOf(const std::string& aLogin)
{
  return aLogin == "ann" || aLogin == "bob" || aLogin == "mine" || aLogin == "abe";
}

CgiLoginThrottle::Verdict Attempt(const std::string& aLogin, const std::string& aAddress, time_t aNow,
                                  long* aRetryAfter = nullptr)
{
  long retryAfter = -1;
  CgiLoginThrottle::Verdict verdict =
    CgiLoginThrottle::CountFailure(aLogin.c_str(), PersonOf(aLogin), aAddress.c_str(), aNow, retryAfter);
  if (aRetryAfter)
    *aRetryAfter = retryAfter;
  return verdict;
}

// The allowed attempts of the login from the address before it is locked out.
int AttemptsLeft(const std::string& aLogin, const std::string& aAddress, time_t aNow)
{
  int left = 0;
  while (left <= CgiLoginThrottle::TheAllowedFailures && Attempt(aLogin, aAddress, aNow) == CgiLoginThrottle::Allowed)
    left++;
  return left;
}

// The size of a record of the addresses.
const size_t TheAddressRecord = 1024;

// Every record of the file that aChosen chooses, by its place and text,
// gets one byte changed.
void DamageRecords(const std::string& aPath, size_t aSize, const std::function<bool(size_t, const char*)>& aChosen)
{
  std::string text;
  {
    std::ifstream in(aPath, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  for (size_t at = 0; at + aSize <= text.size(); at += aSize)
    if (aChosen(at / aSize, text.data() + at))
      text[at + 2] ^= 1;
  std::ofstream(aPath, std::ios::binary | std::ios::trunc) << text;
}

// A request in a process of its own, as the web server runs each: it runs
// its steps one at a time, each when the test asks for it, and holds what
// it took (its places) until it is ended.
class Request
{
public:
  explicit Request(const std::vector<std::function<int()>>& aSteps)
  {
    int ask[2], answer[2];
    if (pipe(ask) != 0 || pipe(answer) != 0 || (ThePid = fork()) < 0) {
      ADD_FAILURE() << "no process for the request";
      return;
    }
    if (ThePid == 0) {
      char what = 0;
      for (size_t step = 0; read(ask[0], &what, 1) == 1 && what == 's' && step < aSteps.size(); step++) {
        char result = char(aSteps[step]());
        if (write(answer[1], &result, 1) != 1)
          break;
      }
      _exit(0);
    }
    close(ask[0]);
    close(answer[1]);
    TheAsk = ask[1];
    TheAnswer = answer[0];
  }
  ~Request()
  {
    // Later requests hold the ends of this one's pipes too: it is told to end.
    if (write(TheAsk, "e", 1) != 1)
      ADD_FAILURE() << "the request cannot be ended";
    close(TheAsk);
    close(TheAnswer);
    if (ThePid > 0)
      waitpid(ThePid, nullptr, 0);
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  // The result of its next step; -1 when it ended without one.
  int Next()
  {
    char result = -1;
    if (write(TheAsk, "s", 1) != 1 || read(TheAnswer, &result, 1) != 1)
      return -1;
    return result;
  }

private:
  pid_t ThePid = -1;
  int TheAsk = -1;
  int TheAnswer = -1;
};

std::function<int()> TakePlace(const std::string& aLogin, const std::string& aAddress)
{
  return [aLogin, aAddress]() {
    return CgiLoginThrottle::TakeWaitingPlace(aLogin.c_str(), PersonOf(aLogin), aAddress.c_str(), TheNow);
  };
}

std::function<int()> Count(const std::string& aLogin, const std::string& aAddress)
{
  return [aLogin, aAddress]() { return Attempt(aLogin, aAddress, TheNow); };
}

// Whether this process has a record of the throttle open: the requests it
// starts would share it, and its locks, instead of opening their own.
bool HasRecordOpen()
{
  DIR* fds = opendir("/proc/self/fd");
  bool open = false;
  while (dirent* entry = fds ? readdir(fds) : nullptr) {
    char target[4096] = "";
    std::string link = "/proc/self/fd/" + std::string(entry->d_name);
    if (readlink(link.c_str(), target, sizeof target - 1) > 0 && strstr(target, "zemtra_login."))
      open = true;
  }
  if (fds)
    closedir(fds);
  return open;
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
  EXPECT_TRUE(CgiLoginThrottle::Clear("ann", true, "10.0.0.1", TheNow + TheWindow));
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures, AttemptsLeft("ann", "10.0.0.1", TheNow + TheWindow));
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures - 1, AttemptsLeft("bob", "10.0.0.1", TheNow + 20));

  // A damaged record counts as none: 10.0.0.1's (4 failures) and bob's
  // start afresh, 10.0.0.2's and ann's keep their counts.
  DamageRecords(TheDir.File("zemtra_login.failures"), TheAddressRecord,
                [](size_t, const char* aRecord) { return std::string(aRecord + 64, 3) == " 4 "; });
  {
    std::fstream persons(TheDir.File("zemtra_login.persons"), std::ios::binary | std::ios::in | std::ios::out);
    persons.seekp(CgiPersonRecord::Slot("bob", false) + CgiPersonRecord::TheOwnerSize + 2);
    persons.put('~');
  }
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures, AttemptsLeft("bob", "10.0.0.1", TheNow + 20));
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures - 1, AttemptsLeft("ann", "10.0.0.2", TheNow + 20));

  // A clock set back does not lock a name out for longer than a window.
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", "10.0.0.1", TheNow - 3600));
}

TEST_F(CgiLoginThrottleTest, AnAddressThatFailsForManyNamesIsLockedOutForAll)
{
  for (int i = 0; i + 1 < CgiLoginThrottle::TheAddressFailures; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("name" + std::to_string(i), "10.0.0.9", TheNow + 1));
  // A login of one's own takes back its own attempt, and no more.
  ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("mine", "10.0.0.9", TheNow + 2));
  EXPECT_TRUE(CgiLoginThrottle::Clear("mine", true, "10.0.0.9", TheNow + 2));
  ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("last", "10.0.0.9", TheNow + 3));
  long retryAfter = 0;
  EXPECT_EQ(CgiLoginThrottle::AddressLockedOut, Attempt("ann", "10.0.0.9", TheNow + 5, &retryAfter));
  EXPECT_EQ(TheWindow - 4, retryAfter);
  EXPECT_EQ(CgiLoginThrottle::AddressLockedOut, Attempt("mine", "10.0.0.9", TheNow + 5));
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.0.0.8", TheNow + 5)) << "another address";
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.0.0.9", TheNow + 1 + TheWindow)) << "the window ended";
}

// Twice as many addresses as the addresses' record holds, after lockouts:
// no live count is given up. Addresses that find no free record are
// checked and counted by name alone, every lockout holds to the end of its
// window, and every count is its own.
TEST_F(CgiLoginThrottleTest, AFullAddressRecordCountsNewAddressesByNameAndKeepsEveryCount)
{
  setenv("ZEMTRA_LOGIN_RECORD_BUCKETS", "2", 1);
  const int records = 2 * CgiLoginThrottle::TheBucketSize;
  AttemptsLeft("ann", "10.1.0.1", TheNow);
  for (int i = 0; i < CgiLoginThrottle::TheAddressFailures; i++)
    Attempt("name" + std::to_string(i), "10.1.0.2", TheNow);
  for (int i = 0; i < 2 * records; i++)
    EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("n" + std::to_string(i), "10.2.0." + std::to_string(i), TheNow + 10));
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("ann", "10.1.0.1", TheNow + TheWindow - 1));
  EXPECT_EQ(CgiLoginThrottle::AddressLockedOut, Attempt("bob", "10.1.0.2", TheNow + TheWindow - 1));
  for (int i = 0; i < 2 * records; i++)
    EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures - 1,
              AttemptsLeft("n" + std::to_string(i), "10.2.0." + std::to_string(i), TheNow + 20))
      << i;
  // The window of the lockouts over, their records are free for others.
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.1.0.1", TheNow + TheWindow));
  unsetenv("ZEMTRA_LOGIN_RECORD_BUCKETS");
}

// A person and an unknown name get the same answers from addresses that
// find no room, each step of the table after the one before: the name's
// allowed failures from one address, then one failure from each of as many
// addresses as its record holds, then a lockout of the name from any other
// address, which ends with the first of them. Another person is not
// touched, and an IPv6 address is one with the rest of its /64.
TEST_F(CgiLoginThrottleTest, PersonsAndUnknownNamesAreCountedAlikeWhenAddressesFindNoRoom)
{
  setenv("ZEMTRA_LOGIN_RECORD_BUCKETS", "1", 1);
  for (int i = 0; i < CgiLoginThrottle::TheBucketSize; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("filler" + std::to_string(i), "10.9.0." + std::to_string(i), TheNow));
  const int entries = CgiLoginThrottle::TheNameEntries, allowed = CgiLoginThrottle::TheAllowedFailures;
  struct Step
  {
    std::string TheName, TheAddress;
    int TheAttempts;
    long TheAt;
    CgiLoginThrottle::Verdict TheLast;
    long TheRetryAfter; // -1: none given
  };
  auto steps = [&](const std::string& aName, const std::string& aNet) {
    std::vector<Step> table = {
      {aName, aNet + "0.1", allowed, 1, CgiLoginThrottle::Allowed, -1},
      {aName, aNet + "0.1", 1, 2, CgiLoginThrottle::LockedOut, TheWindow - 1},
    };
    for (int i = 1; i < entries; i++)
      table.push_back({aName, aNet + "1." + std::to_string(i), 1, 2 + i, CgiLoginThrottle::Allowed, -1});
    table.push_back({aName, aNet + "2.1", 1, 100, CgiLoginThrottle::NameLockedOut, TheWindow - 99});
    table.push_back({aName == "ann" ? "bob" : "nobody-else", aNet + "2.1", 1, 100, CgiLoginThrottle::Allowed, -1});
    table.push_back({aName, aNet + "2.1", 1, 1 + TheWindow, CgiLoginThrottle::Allowed, -1});
    return table;
  };
  std::map<std::string, std::vector<std::string>> answers;
  for (const auto& [name, net] : {std::pair<std::string, std::string>{"ann", "10.3."}, {"nobody", "10.4."}})
    for (const Step& step : steps(name, net)) {
      long retryAfter = -1;
      CgiLoginThrottle::Verdict verdict = CgiLoginThrottle::Allowed;
      for (int i = 0; i < step.TheAttempts && verdict == CgiLoginThrottle::Allowed; i++)
        verdict = Attempt(step.TheName, step.TheAddress, TheNow + step.TheAt, &retryAfter);
      EXPECT_EQ(step.TheLast, verdict) << step.TheName << " from " << step.TheAddress << " at " << step.TheAt;
      if (step.TheRetryAfter >= 0) {
        EXPECT_EQ(step.TheRetryAfter, retryAfter) << step.TheName << " from " << step.TheAddress;
      }
      answers[name].push_back(std::to_string(verdict) + "/" + std::to_string(retryAfter));
    }
  EXPECT_EQ(answers["ann"], answers["nobody"]);

  for (int i = 0; i < allowed; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", "2001:db8:0:7::" + std::to_string(i + 1), TheNow + 200));
  EXPECT_EQ(CgiLoginThrottle::LockedOut, Attempt("bob", "2001:db8::7:ffff:1:2:3", TheNow + 200)) << "the same /64";
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("bob", "2001:db8:0:8::1", TheNow + 200)) << "another /64";
  unsetenv("ZEMTRA_LOGIN_RECORD_BUCKETS");
}

// A person's record is found by its login alone: a name locked out stays
// so whoever else becomes a person, and another person's counts start
// from none.
TEST_F(CgiLoginThrottleTest, APersonsRecordIsFoundByItsLoginAlone)
{
  long retryAfter = 0;
  for (int i = 0; i < CgiLoginThrottle::TheNameEntries; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("ann", "10.5.0." + std::to_string(i), TheNow));
  for (int i = 0; i < 200; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed,
              CgiLoginThrottle::CountFailure(("added" + std::to_string(i)).c_str(), true,
                                             ("10.9." + std::to_string(i / 100) + "." + std::to_string(i % 100)).c_str(),
                                             TheNow, retryAfter));
  EXPECT_EQ(CgiLoginThrottle::NameLockedOut, Attempt("ann", "10.6.0.1", TheNow + 1, &retryAfter));
  EXPECT_EQ(TheWindow - 1, retryAfter);
  EXPECT_EQ(CgiLoginThrottle::Allowed, Attempt("abe", "10.6.0.1", TheNow + 1)) << "a person of its own";
}

// A person's usual addresses, those it logged in from lately, are not held
// to a lockout aimed at its name; each step of the table after the ones
// before. ann logs in from five addresses, one of them IPv6 and one twice
// (the first one's place is then taken by the last); then one address after
// another fails for ann, the unknown name and bob, until each name is
// refused from a fresh address. ann's usual addresses (an IPv6 one by its
// /64) are checked still, each until its own allowed failures; the unknown
// name's address that "logged in" (no person's record remembers it) and
// bob's address of a login more than TheUsualTime ago are refused, and so
// is the usual address of mine once it has failed for as many names as an
// address may.
TEST_F(CgiLoginThrottleTest, APersonsUsualAddressesAreNotHeldToTheLockoutOfItsName)
{
  const int entries = CgiLoginThrottle::TheNameEntries, allowed = CgiLoginThrottle::TheAllowedFailures;
  const time_t aimed = TheNow + CgiLoginThrottle::TheUsualTime;
  auto logIn = [](const std::string& aLogin, const std::string& aAddress, time_t aAt) {
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt(aLogin, aAddress, aAt)) << aLogin << " from " << aAddress;
    ASSERT_TRUE(CgiLoginThrottle::Clear(aLogin.c_str(), PersonOf(aLogin), aAddress.c_str(), aAt));
  };
  time_t at = aimed - 100;
  for (const std::string address : {"10.7.0.1", "10.7.0.2", "10.7.0.3", "2001:db8:0:9::1", "10.7.0.2", "10.7.0.5"})
    logIn("ann", address, at++);
  logIn("nobody", "10.7.1.1", aimed - 10);
  logIn("bob", "10.7.2.1", TheNow);
  logIn("mine", "10.7.3.1", aimed - 10);
  for (int i = 0; i < CgiLoginThrottle::TheAddressFailures; i++)
    ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt("sweep" + std::to_string(i), "10.7.3.1", aimed));
  for (const std::string name : {"ann", "nobody", "bob", "mine"})
    for (int i = 0; i < entries; i++)
      ASSERT_EQ(CgiLoginThrottle::Allowed, Attempt(name, "10.8.0." + std::to_string(i), aimed)) << name << " " << i;
  struct Step
  {
    std::string TheName, TheAddress;
    int TheAttempts;
    CgiLoginThrottle::Verdict TheLast;
  };
  const std::vector<Step> steps = {
    {"ann", "10.8.1.1", 1, CgiLoginThrottle::NameLockedOut},
    {"nobody", "10.8.1.1", 1, CgiLoginThrottle::NameLockedOut},
    {"bob", "10.8.1.1", 1, CgiLoginThrottle::NameLockedOut},
    {"ann", "10.7.0.1", 1, CgiLoginThrottle::NameLockedOut},
    {"ann", "10.7.0.2", allowed, CgiLoginThrottle::Allowed},
    {"ann", "10.7.0.2", 1, CgiLoginThrottle::LockedOut},
    {"ann", "10.7.0.3", allowed, CgiLoginThrottle::Allowed},
    {"ann", "2001:db8:0:9:1:2:3:4", allowed, CgiLoginThrottle::Allowed},
    {"ann", "2001:db8:0:9::1", 1, CgiLoginThrottle::LockedOut},
    {"ann", "10.7.0.5", allowed, CgiLoginThrottle::Allowed},
    {"ann", "10.7.0.5", 1, CgiLoginThrottle::LockedOut},
    {"ann", "10.8.1.1", 1, CgiLoginThrottle::NameLockedOut},
    {"ann", "10.7.1.1", 1, CgiLoginThrottle::NameLockedOut},
    {"nobody", "10.7.1.1", 1, CgiLoginThrottle::NameLockedOut},
    {"bob", "10.7.2.1", 1, CgiLoginThrottle::NameLockedOut},
    {"mine", "10.7.3.1", 1, CgiLoginThrottle::AddressLockedOut},
    {"mine", "10.8.1.1", 1, CgiLoginThrottle::NameLockedOut},
  };
  for (const Step& step : steps) {
    CgiLoginThrottle::Verdict verdict = CgiLoginThrottle::Allowed;
    for (int i = 0; i < step.TheAttempts && verdict == CgiLoginThrottle::Allowed; i++)
      verdict = Attempt(step.TheName, step.TheAddress, aimed + 1);
    EXPECT_EQ(step.TheLast, verdict) << step.TheName << " from " << step.TheAddress;
  }
}

// A flood holds every shared place; an address without failures sends two
// attempts at once, and both find it so: one, let in by the place of its
// name (the person's), is counted only after the other. It is then refused
// unchecked and gives the place back, so that the person's right password
// from a fresh address has it at once: a flood from addresses that have
// failed keeps no one out. Its refusal counts nothing; the count of the
// other holds.
TEST_F(CgiLoginThrottleTest, TheFirstCountedAttemptOfAnAddressAloneKeepsTheNamesPlace)
{
  if (HasRecordOpen())
    GTEST_SKIP() << "the records are open from another test of this process: run this one alone";
  std::vector<std::unique_ptr<Request>> flood;
  for (int i = 0; i < CgiLoginThrottle::TheWaitingLimit; i++) {
    std::string address = "10.0.1." + std::to_string(i);
    flood.push_back(std::make_unique<Request>(std::vector<std::function<int()>>{
      TakePlace("flood" + std::to_string(i), address), Count("flood" + std::to_string(i), address)}));
    ASSERT_EQ(CgiLoginThrottle::Allowed, flood.back()->Next()) << "a shared place";
    ASSERT_EQ(CgiLoginThrottle::Allowed, flood.back()->Next()) << "counted";
  }
  Request later({TakePlace("ann", "10.0.2.1"), Count("ann", "10.0.2.1")});
  Request first({Count("zed", "10.0.2.1")});
  ASSERT_EQ(CgiLoginThrottle::Allowed, later.Next()) << "let in by the name's place";
  ASSERT_EQ(CgiLoginThrottle::Allowed, first.Next());
  EXPECT_EQ(CgiLoginThrottle::NoPlace, later.Next()) << "counted after another attempt of its address";

  Request again({TakePlace("bob", "10.0.2.1")});
  EXPECT_EQ(CgiLoginThrottle::NoPlace, again.Next()) << "the address has failed";
  Request person({TakePlace("ann", "10.0.3.1"), Count("ann", "10.0.3.1")});
  EXPECT_EQ(CgiLoginThrottle::Allowed, person.Next()) << "a fresh address during the flood";
  EXPECT_EQ(CgiLoginThrottle::Allowed, person.Next());
  Request counts({[]() { return AttemptsLeft("ann", "10.0.2.1", TheNow); },
                  []() { return AttemptsLeft("zed", "10.0.2.1", TheNow); }});
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures, counts.Next()) << "the refused attempt was not counted";
  EXPECT_EQ(CgiLoginThrottle::TheAllowedFailures - 1, counts.Next());
}
