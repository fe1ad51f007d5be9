/*
 * Checks the helpers for users and rights, passwords, environment text, file lookup and hashing,
 * partly against the system's own answers and partly against tables of cases. The password tests
 * follow one path: blanks and tabs are taken out of the typed text, what is left is hashed with a
 * fresh salt, and a check compares typed text with a stored hash, old or new. Further tables set
 * which stored hashes are whole and which are cheap enough to compute. Tests that change user or
 * group ids do so in child processes, which tell the failed step by their exit code.
 */
#include "OrkUtil.h"

#include "OrkTestFiles.h"

#include <gtest/gtest.h>

#include <crypt.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {
std::string Text(const OrkDString& text)
{
  return std::string(text);
}

// The trim works in place, so the text goes into a string of its own first.
std::string Trimmed(const char* text)
{
  OrkDString out(text);
  OrkUtilTrimBlanks(out);
  return Text(out);
}
} // namespace

TEST(OrkUtil, UserNamesComeFromThePasswordEntry)
{
  // The entry lies in static storage that later lookups may overwrite, and its fields are read
  // after the calls under test. That works as long as those calls look up the same user.
  struct passwd* entry = getpwuid(getuid());
  ASSERT_NE(nullptr, entry);
  OrkDString name, fullName;
  EXPECT_TRUE(OrkUtilUserName(name));
  EXPECT_EQ(Trimmed(entry->pw_name), Text(name));
  EXPECT_TRUE(OrkUtilUserFullName(fullName));
  // The whole field is expected, with whatever commas it holds, not just the part before the first
  // one.
  EXPECT_EQ(Trimmed(entry->pw_gecos), Text(fullName));
}

TEST(OrkUtil, TrimBlanksThenTabs)
{
  struct Case { const char* text; const char* trimmed; };
  // Blanks are taken off both ends first, then tabs, each once. So " \tjoe\t " loses both, but "\t
  // joe \t" has no blanks at its ends at first, loses its tabs and keeps the blanks inside them.
  const Case cases[] = {
    {"  joe  ", "joe"}, {"\tjoe\t", "joe"}, {" \tjoe\t ", "joe"}, {"\t joe \t", " joe "},
    {"Joe Smith", "Joe Smith"}, {"   ", ""}, {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.trimmed, Trimmed(c.text)) << "'" << c.text << "'";
}

TEST(OrkUtil, HostAndProcess)
{
  struct utsname names;
  ASSERT_EQ(0, uname(&names));
  OrkDString out;
  EXPECT_TRUE(OrkUtilHostName(out));
  EXPECT_EQ(names.nodename, Text(out));
  EXPECT_TRUE(OrkUtilSystemName(out));
  EXPECT_EQ(names.sysname, Text(out));
  EXPECT_TRUE(OrkUtilOsRelease(out));
  EXPECT_EQ(names.release, Text(out));
  EXPECT_TRUE(OrkUtilMachine(out));
  EXPECT_EQ(names.machine, Text(out));
  EXPECT_EQ(getpid(), OrkUtilProcessId());
}

TEST(OrkUtil, CurrentDirectoryOfAnyLength)
{
  OrkTestTmpDir dir;
  // Each name has 200 characters, below the usual limit of 255 for one name, while the path of
  // five such names has more than 1000.
  std::string deep = dir.File(std::string(200, 'd').c_str());
  for (int i = 0; i < 4; i++)
    deep += "/" + std::string(200, 'a' + i);
  std::filesystem::create_directories(deep);
  char* old = getcwd(nullptr, 0);
  ASSERT_EQ(0, chdir(deep.c_str()));
  OrkDString out;
  bool found = OrkUtilCurrentDir(out);
  // The expected path is asked of the system while still inside the directory, since the temporary
  // path may lead through symbolic links and then differ from the one built above.
  char* now = getcwd(nullptr, 0);
  // The way back comes before the checks, so that a failed one does not leave later tests in a
  // directory that is about to be removed.
  EXPECT_EQ(0, chdir(old));
  EXPECT_TRUE(found);
  EXPECT_GT(out.Length(), 1000);
  EXPECT_EQ(now, Text(out));
  free(now);
  free(old);
}

// The rights of a set-user-id program, in a child process that starts as
// one would: real user "nobody", effective (and saved) user root or the
// account "daemon". Lowered it works as nobody, raised as the raised user
// (real and effective), and once dropped nothing raises it again.
TEST(OrkUtil, RaiseLowerAndDropTheStartRights)
{
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to play a set-user-id program";
  // getpwnam answers in one static entry: each is read before the next.
  struct passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nullptr, nobody);
  uid_t user = nobody->pw_uid;
  struct passwd* daemon = getpwnam("daemon");
  ASSERT_NE(nullptr, daemon);
  uid_t daemonUser = daemon->pw_uid;
  std::string daemonHome = daemon->pw_dir;
  for (uid_t raised : {uid_t(0), daemonUser}) {
    auto run = [&]() {
      // This gives the ids a set-user-id program has after its start. The saved id matters: it is
      // what lets a lowered process take the raised user back without being root.
      if (setresuid(user, raised, raised) != 0)
        exit(2);
      auto ids = [](uid_t aReal, uid_t aEffective, uid_t aSaved) {
        uid_t r, e, s;
        return getresuid(&r, &e, &s) == 0 && r == aReal && e == aEffective && s == aSaved;
      };
      OrkDString name, home;
      // Lowering changes only the effective id; the raised user stays behind as the saved id, or
      // raising would be impossible.
      if (!OrkUtilIsSetUserId() || !OrkUtilLowerRights() || !ids(user, user, raised))
        exit(3);
      // Raising puts the starting user in the saved place, from where dropping takes it back.
      if (!OrkUtilRaiseRights() || !ids(raised, raised, user))
        exit(4);
      // The name is still that of the user who started the program, although the real id is now
      // the raised one. Asking getuid at this point would name the wrong user.
      if (!OrkUtilUserName(name) || name != "nobody")
        exit(5);
      if (!OrkUtilRaisedUserHome(home) || (raised != 0 && std::string(home) != daemonHome) ||
          OrkUtilRaisedUserIsRoot() != (raised == 0))
        exit(6);
      // Dropping must set all three ids. If the saved one still held the raised user, the raise
      // tried next would succeed.
      if (!OrkUtilDropRights() || !ids(user, user, user) || OrkUtilRaiseRights() || geteuid() != user)
        exit(7);
      exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "") << "raised user " << raised;
  }
  auto notSetUserId = []() {
    OrkDString name, home;
    // Without a second user, lowering succeeds because there is nothing to lower, while raising,
    // dropping and asking for the raised user's home report failure.
    bool nothing = !OrkUtilIsSetUserId() && OrkUtilLowerRights() && !OrkUtilRaiseRights() && !OrkUtilDropRights() &&
                   !OrkUtilRaisedUserHome(home);
    exit(nothing && OrkUtilUserName(name) && name == "root" && getuid() == 0 && geteuid() == 0 ? 0 : 1);
  };
  EXPECT_EXIT(notSetUserId(), testing::ExitedWithCode(0), "") << "a program that is not set-user-id";
}

// A set-group-id program, in a child that starts as one would: real user
// and group "nobody", effective (and saved) group that of the account
// "daemon". Raised, it has the group (real and effective) and makes what
// it makes for the group (0660), its data directory is the home of the
// account named as the group; lowered and dropped it is nobody again.
TEST(OrkUtil, RaiseLowerAndDropTheStartGroup)
{
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to play a set-group-id program";
  struct passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nullptr, nobody);
  uid_t user = nobody->pw_uid;
  gid_t group = nobody->pw_gid;
  struct passwd* daemon = getpwnam("daemon");
  ASSERT_NE(nullptr, daemon);
  gid_t raised = daemon->pw_gid;
  std::string daemonHome = daemon->pw_dir;
  struct group* named = getgrgid(raised);
  // The data directory is found through an account with the group's name, so the two names must
  // match. The group must also differ from that of nobody, or raising would change no id.
  if (named == nullptr || std::string(named->gr_name) != "daemon" || raised == group)
    GTEST_SKIP() << "needs the group daemon of the account daemon";
  auto run = [&]() {
    // The order matters: groups can be changed only while the process is still root, so the user
    // id is given up last.
    if (setgroups(0, nullptr) != 0 || setresgid(group, raised, raised) != 0 || setresuid(user, user, user) != 0)
      exit(2);
    auto ids = [](gid_t aReal, gid_t aEffective, gid_t aSaved) {
      gid_t r, e, s;
      return getresgid(&r, &e, &s) == 0 && r == aReal && e == aEffective && s == aSaved;
    };
    // A known mask to start from: raising has to change it to 007 and dropping has to bring 022
    // back.
    umask(022);
    OrkDString home;
    if (!OrkUtilIsSetUserId() || !OrkUtilSharesByGroup() || !OrkUtilLowerRights() || !ids(group, group, raised))
      exit(3);
    // The file mode is asked on both sides of the raise, and the left-to-right order of || keeps
    // that sequence. umask can tell the current mask only by setting one, so it is given the
    // expected value and changes nothing if that is right.
    if (OrkUtilDataFileMode() != 0600 || !OrkUtilRaiseRights() || !ids(raised, raised, group) ||
        OrkUtilDataFileMode() != 0660 || umask(007) != 007)
      exit(4);
    if (!OrkUtilRaisedUserHome(home) || std::string(home) != daemonHome || OrkUtilRaisedUserIsRoot())
      exit(5);
    if (!OrkUtilDropRights() || !ids(group, group, group) || OrkUtilRaiseRights() || getegid() != group ||
        umask(022) != 022)
      exit(6);
    exit(0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(OrkUtil, ExpandEnvironmentReferences)
{
  setenv("ZEMTRA_TEST_HOME", "/home/a", 1);
  setenv("ZEMTRA_TEST_REF", "${ZEMTRA_TEST_HOME}", 1);
  unsetenv("ZEMTRA_TEST_UNSET");
  std::string longValue(5000, 'v');
  setenv("ZEMTRA_TEST_LONG", longValue.c_str(), 1);
  struct Case { const char* text; bool ok; std::string expanded; };
  // Expansion is all or nothing: when one reference is unset, empty or not closed, the call fails
  // and even the references that could be filled stay as they were. Only the form with braces
  // counts, so $ZEMTRA_TEST_HOME passes unchanged and is no error. A value is not expanded again,
  // as ZEMTRA_TEST_REF shows.
  const Case cases[] = {
    {"${ZEMTRA_TEST_HOME}/x", true, "/home/a/x"},
    {"${ZEMTRA_TEST_UNSET}/x", false, "${ZEMTRA_TEST_UNSET}/x"},
    {"$ZEMTRA_TEST_HOME/x", true, "$ZEMTRA_TEST_HOME/x"},
    {"a${ZEMTRA_TEST_HOME}b${ZEMTRA_TEST_HOME}c", true, "a/home/ab/home/ac"},
    {"${ZEMTRA_TEST_HOME}/${ZEMTRA_TEST_UNSET}", false, "${ZEMTRA_TEST_HOME}/${ZEMTRA_TEST_UNSET}"},
    {"/x/${ZEMTRA_TEST_HOME", false, "/x/${ZEMTRA_TEST_HOME"},
    {"${ZEMTRA_TEST_REF}", true, "${ZEMTRA_TEST_HOME}"},
    {"${}", false, "${}"},
    {"plain $ text", true, "plain $ text"},
    {"", true, ""},
    {"/d/${ZEMTRA_TEST_LONG}/f", true, "/d/" + longValue + "/f"},
  };
  for (const Case& c : cases) {
    OrkDString text(c.text);
    EXPECT_EQ(c.ok, OrkUtilExpandEnv(text)) << c.text;
    EXPECT_EQ(c.expanded, Text(text)) << c.text;
  }
}

TEST(OrkUtil, RandomBytesDiffer)
{
  // Both buffers start as zeros, so a call that reported success without filling them would leave
  // them equal and fail the comparison.
  unsigned char first[32] = {}, second[32] = {};
  EXPECT_TRUE(OrkUtilRandomBytes(first, sizeof first));
  EXPECT_TRUE(OrkUtilRandomBytes(second, sizeof second));
  EXPECT_NE(0, memcmp(first, second, sizeof first));
}

TEST(OrkUtil, NewPasswordHashesVerify)
{
  OrkDString hash("unchanged"), again;
  // Without its blanks and tab this is "abcd", so both hashes belong to the same password and only
  // the salt can make them differ.
  ASSERT_TRUE(OrkUtilCrypt("a b\tc d", hash));
  EXPECT_EQ('$', hash[0]) << "a modern method, not the two-character-salt form: " << Text(hash);
  EXPECT_GT(hash.Length(), 13);
  ASSERT_TRUE(OrkUtilCrypt("abcd", again));
  EXPECT_NE(Text(hash), Text(again)) << "every hash has its own random salt";

  struct Case { const char* typed; bool matches; };
  const Case cases[] = {{"abcd", true}, {" a b c d ", true}, {"\tabcd", true}, {"abce", false},
                        {"abc", false}, {"abcde", false}, {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.matches, OrkUtilCryptCheck(c.typed, hash)) << c.typed;
    EXPECT_EQ(c.matches, OrkUtilCryptCheck(c.typed, again)) << c.typed;
  }
}

TEST(OrkUtil, LongPasswordsCountWhole)
{
  OrkDString hash;
  // The two passwords share their first eight characters, which is all the old DES method looks
  // at.
  ASSERT_TRUE(OrkUtilCrypt("abcdefgh-first", hash));
  EXPECT_TRUE(OrkUtilCryptCheck("abcdefgh-first", hash));
  EXPECT_FALSE(OrkUtilCryptCheck("abcdefgh-other", hash)) << "more than 8 characters count";
}

TEST(OrkUtil, BlanksAndTabsNeverCountInAPassword)
{
  EXPECT_EQ("abcd", Text(OrkUtilPasswordText(" a\tb c d \t")));
  EXPECT_EQ("", Text(OrkUtilPasswordText(" \t ")));
  EXPECT_EQ("a-b\nc", Text(OrkUtilPasswordText("a-b\nc"))) << "only blanks and tabs";
}

TEST(OrkUtil, ShortPasswordsAreRefused)
{
  // What counts is the length without blanks and tabs: " a b c " is typed with seven characters
  // but has three, one fewer than the shortest allowed. A refused password must leave the caller's
  // hash as it was.
  for (const char* text : {"abc", " a b c ", "\t\t", ""}) {
    OrkDString hash("unchanged");
    EXPECT_FALSE(OrkUtilPasswordIsLongEnough(text)) << text;
    EXPECT_FALSE(OrkUtilCrypt(text, hash)) << text;
    EXPECT_EQ("unchanged", Text(hash));
  }
  for (const char* text : {"abcd", " a b c d ", "a-b\nc"})
    EXPECT_TRUE(OrkUtilPasswordIsLongEnough(text)) << text;
}

TEST(OrkUtil, OldDesHashesStillVerify)
{
  // crypt answers in static storage that its next call overwrites, so the hash goes into a string
  // before the checks. This old form is the two salt characters followed by eleven of hash, 13 in
  // all.
  const char* des = crypt("secret", "ab");
  ASSERT_NE(nullptr, des);
  ASSERT_EQ(13u, strlen(des));
  OrkDString stored(des);
  EXPECT_TRUE(OrkUtilCryptCheck("secret", stored));
  EXPECT_TRUE(OrkUtilCryptCheck("sec ret", stored));
  EXPECT_FALSE(OrkUtilCryptCheck("secreT", stored));
  EXPECT_FALSE(OrkUtilCryptCheck("", stored));
}

TEST(OrkUtil, FailedHashesNeverMatch)
{
  // crypt itself returns *0 or *1 when it fails, so such a stored text must not match whatever is
  // typed, nor may an empty one match an empty password.
  for (const char* stored : {"*", "*0", "*1", "!", "", "$9$nonsense", "a"}) {
    EXPECT_FALSE(OrkUtilCryptCheck("secret", stored)) << stored;
    EXPECT_FALSE(OrkUtilCryptCheck("", stored)) << stored;
  }
}

TEST(OrkUtil, FindFileAlongTemplates)
{
  OrkTestTmpDir dir;
  std::filesystem::create_directories(dir.File("icons"));
  OrkTestWriteFile(dir.File("icons/foo.xpm"), "icon");
  OrkTestWriteFile(dir.File("foo"), "plain");
  // These two files have names with a letter left unexpanded, so that the cases below can tell a
  // reference that stayed as it was from one that was dropped.
  OrkTestWriteFile(dir.File("%Xfoo"), "odd");
  OrkTestWriteFile(dir.File("%I"), "unexpanded");
  std::string root = dir.File("");
  // This template leads into a directory that is not there, so the search has to go on to the one
  // after the colon.
  std::string none = root + "none/%I.xpm";
  OrkDString result("unchanged");

  EXPECT_TRUE(OrkUtilFindFile(result, (none + ":" + root + "icons/%I.xpm").c_str(), 'I', "foo", 0));
  EXPECT_EQ(root + "icons/foo.xpm", Text(result));
  EXPECT_TRUE(OrkUtilFindFile(result, (none + ":" + root + "%I").c_str(), 'I', "foo", 0));
  EXPECT_EQ(root + "foo", Text(result));
  EXPECT_TRUE(OrkUtilFindFile(result, (root + "%X%I").c_str(), 'I', "foo", 0));
  EXPECT_EQ(root + "%Xfoo", Text(result)) << "an unknown letter stays as it is";
  EXPECT_TRUE(OrkUtilFindFile(result, (root + "%D/%I").c_str(), 'I', "bar", 'D', "icons", 'I', "foo.xpm", 0));
  EXPECT_EQ(root + "icons/foo.xpm", Text(result)) << "the last pair of a letter counts";
  EXPECT_TRUE(OrkUtilFindFile(result, (root + "%I:" + root + "%J").c_str(), 'I', static_cast<const char*>(nullptr),
                              'J', "foo", 0));
  EXPECT_EQ(root + "%I", Text(result)) << "a null value ends the pairs";

  result = "unchanged";
  EXPECT_FALSE(OrkUtilFindFile(result, (none + ":" + root + "%I.gif").c_str(), 'I', "foo", 0));
  std::string longName(5000, 'n');
  // The name would have 10000 characters, more than a file name can have; the call must fail
  // rather than look for a shortened one.
  EXPECT_FALSE(OrkUtilFindFile(result, (root + "%I%I").c_str(), 'I', longName.c_str(), 0));
  EXPECT_FALSE(OrkUtilFindFile(result, "", 0));
  EXPECT_EQ("unchanged", Text(result));
}

TEST(OrkUtil, FindFileTakesAnyNumberOfLetters)
{
  OrkTestTmpDir dir;
  std::string root = dir.File("");
  OrkTestWriteFile(dir.File("abcdefghijklmnopqrstuvwxyz"), "x");
  std::string pathTemplate = root;
  // The template becomes %A%B up to %Z, and each capital stands for its small letter, so one
  // missing pair would spoil the file's name.
  for (char letter = 'a'; letter <= 'z'; letter++)
    pathTemplate += std::string("%") + static_cast<char>(letter - 'a' + 'A');
  OrkDString result;
  EXPECT_TRUE(OrkUtilFindFile(result, pathTemplate.c_str(), 'A', "a", 'B', "b", 'C', "c", 'D', "d", 'E', "e", 'F',
                              "f", 'G', "g", 'H', "h", 'I', "i", 'J', "j", 'K', "k", 'L', "l", 'M', "m", 'N', "n", 'O',
                              "o", 'P', "p", 'Q', "q", 'R', "r", 'S', "s", 'T', "t", 'U', "u", 'V', "v", 'W', "w", 'X',
                              "x", 'Y', "y", 'Z', "z", 0));
  EXPECT_EQ(root + "abcdefghijklmnopqrstuvwxyz", Text(result));
}

TEST(OrkUtil, StoreHashes)
{
  struct StringCase { const char* text; int n, salt, hash; };
  // The cases fit a sum over the characters of (code + salt) % 7 times the position counted from
  // 1, taken modulo n. For "ab" with salt 1 that is 0 * 1 + 1 * 2 = 2. The code is unsigned: 0xff
  // gives 255 % 7 = 3.
  const StringCase strings[] = {{"ab", 20, 0, 6}, {"ab", 20, 1, 2}, {"", 20, 0, 0}, {"zz", 5, 3, 3}, {"a", 20, 1, 0}, {"\xff", 20, 0, 3}};
  for (const StringCase& c : strings)
    EXPECT_EQ(c.hash, OrkHashString(c.text, c.n, c.salt)) << c.text;
  std::string longText(100000, 'z');
  // The sum comes to 15000150000, which is too large for a 32-bit int.
  long long sum = 0;
  for (long long i = 0; i < 100000; i++)
    sum += (122 % 7) * (i + 1);
  EXPECT_EQ(sum % 20, OrkHashString(longText.c_str(), 20, 0)) << "long names do not overflow";

  struct NumberCase { int x, n, salt, hash; };
  // The cases fit x % 7 + x % n + salt: 1000 with salt 1 gives 6 + 0 + 1 = 7. In C++ a remainder
  // takes the sign of x, so -10 gives -3 - 10 = -13, and a result can be negative. For INT_MAX the
  // salt must be added after the remainders, as adding it to x would overflow.
  const NumberCase numbers[] = {{1000, 20, 1, 7}, {5, 20, 0, 10}, {0, 20, 3, 3}, {-10, 20, 0, -13},
                                {INT_MAX, 20, 3, 11}, {20, 20, 0, 6}};
  for (const NumberCase& c : numbers)
    EXPECT_EQ(c.hash, OrkHashNumber(c.x, c.n, c.salt)) << c.x;
}

// The stored hashes a check refuses before hashing: those whose method asks
// for more work than a login may cost.
TEST(OrkUtil, CostlyStoredHashesAreRefusedUnhashed)
{
  struct Case { const char* stored; bool bounded; };
  // Several rows sit on both sides of a limit: 500000 rounds pass and 500001 do not, $2b$12$
  // passes and $2y$13$ does not. A number too long for 32 bits must not wrap round to a small one.
  // A setting that is cut off or lacks its number is refused, since its cost cannot be told.
  const Case cases[] = {
    {"abhv/ZnAzL36k", true},
    {"$1$saltsalt$qjXMvbEw8oaL.CzflDugX/", true},
    {"$6$5Qk/5Qk/5Qk/5Qk/$x", true},
    {"$6$rounds=500000$5Qk/$x", true},
    {"$6$rounds=500001$5Qk/$x", false},
    {"$6$rounds=999999999$5Qk/$x", false},
    {"$5$rounds=9999999999999$5Qk/$x", false},
    {"$6$rounds=$5Qk/$x", false},
    {"$2b$12$/uaF/uaF/uaF/uaF/uaF/u", true},
    {"$2y$13$/uaF/uaF/uaF/uaF/uaF/u", false},
    {"$2b$31$/uaF/uaF/uaF/uaF/uaF/u", false},
    {"$2b$x", false},
    {"$y$j9T$5Qk/", true},
    {"$y$jAT$5Qk/", true},
    {"$y$jBT$5Qk/", false},
    {"$gy$jFT$5Qk/", false},
    {"$y$j9T", false},
    {"$y$", false},
    {"$y$jB5$5Qk/", true},
    {"$y$j9T.$5Qk/", false},
    {"$7$BU..../....5Qk/", true},
    {"$7$CU..../....5Qk/", false},
    {"$7$BU..../.../", false},
    {"$7$B", false},
    {"$sha1$260345$5Qk/$", true},
    {"$sha1$4000000$5Qk/$", false},
    {"$md5,rounds=34567$5Qk/$", true},
    {"$md5,rounds=34567000$5Qk/$", false},
    {"_J9..5Qk/", true},
    {"_zzzz5Qk/", false},
    {"_J9", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.bounded, OrkUtilCryptCostIsBounded(c.stored)) << c.stored;
  // The check itself must apply the limit before hashing; otherwise this line would keep the test
  // busy for a very long time.
  EXPECT_FALSE(OrkUtilCryptCheck("secret12", "$6$rounds=999999999$5Qk/5Qk/5Qk/5Qk/$x"));
}

// What a load may store as a password: a whole hash of a known method, new
// or old; a clear text, a cut hash or one of foreign characters is none.
TEST(OrkUtil, OnlyWholeHashesAreHashes)
{
  OrkDString fresh;
  ASSERT_TRUE(OrkUtilCrypt("secret", fresh));
  std::string cut = std::string(static_cast<const char*>(fresh)).substr(0, fresh.Length() - 3);
  // This one keeps its full length and ends in a character that hashes do not use, so a check of
  // the length alone would let it pass.
  std::string foreign = std::string(static_cast<const char*>(fresh)).substr(0, fresh.Length() - 1) + "!";
  const struct {
    std::string stored;
    bool hash;
  } cases[] = {
    {static_cast<const char*>(fresh), true},
    {"hA7vOV08CcI3Y", true},
    {"$6$4c4DDuWh3Csp/eIF$avSiDowvhI7v0L0isxUrXTaHr.MhROtnLdlI.ZTykvYdBKHJc6A78PZ3MnicEFxMf9emUiXreuyId406/TQKd.", true},
    {"", false},
    {"plaintext", false},
    {"hashA", false},
    {cut, false},
    {foreign, false},
    {"hA7vOV08CcI3", false},
    {"$6$4c4DDuWh3Csp/eIF$short", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.hash, OrkUtilCryptIsHash(c.stored.c_str())) << c.stored;
}
