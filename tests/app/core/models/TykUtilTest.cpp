// Day codes, week ids, the current user and report file names.
#include "OrkUtil.h"
#include "TykAppManager.h"
#include "TykMdlPerson.h"
#include "TykMdlWeek.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"

#include <gtest/gtest.h>

// Checks small helpers that turn sheet field names into day codes and week keys into dates, put
// week keys in order, and find names, data files, printers and external programs. The table tests
// are plain calls on literal input. The others lean on state that outlives a call: the current
// user, the TYKDIR environment variable and the test database. Tests that depend on the user or on
// the variable set it themselves before asking.
TEST(TykDayCode, CodesOfTheWeekSheetFields)
{
  // A bare day counts 1 to 7 from Monday, the prefix O adds 10 and P adds 20, so "Ofri" is 10 + 5
  // = 15. Matching is exact: a different case, a trailing blank or a longer word gives -1.
  struct Case {
    const char* key;
    int code;
  } cases[] = {{"mon", 1},  {"sun", 7},  {"Omon", 11}, {"Ofri", 15}, {"Osun", 17},
               {"Pmon", 21}, {"Pwed", 23}, {"Psun", 27}, {"Wed", -1},  {"mon ", -1},
               {"", -1},     {"pmon", -1}, {"Nmon", -1}, {"monday", -1}};
  for (const Case& c : cases)
    EXPECT_EQ(c.code, TykDayCode(c.key)) << c.key;
}

TEST(TykWeekIdToDate, MondayOfTheNamedWeek)
{
  // Weeks are numbered as in ISO 8601, where week 1 holds 4 January. So 04-01 begins on 29
  // December 2003, and week 53 exists in 2020 and 2026 but not in 2021 or 2025. A leading blank
  // and an x as separator pass, but the week needs exactly two digits.
  struct Case {
    const char* id;
    bool ok;
    const char* monday;
  } cases[] = {{" 99-05", true, "99020100"}, {"99x05", true, "99020100"},
               {"04-01", true, "03122900"},  {"26-01", true, "25122900"},
               {"26-53", true, "26122800"},  {"20-53", true, "20122800"},
               {"25-53", false, nullptr},    {"21-53", false, nullptr},
               {"99-5", false, nullptr},
               {"99-054", false, nullptr},   {"99-00", false, nullptr},
               {"99-54", false, nullptr},    {"99\t-05", false, nullptr}};
  for (const Case& c : cases) {
    // A fresh date for each case, so that a refused id can be seen to leave it unset.
    OrkDate date;
    ASSERT_EQ(c.ok, TykWeekIdToDate(c.id, date)) << c.id;
    if (!c.ok) {
      EXPECT_FALSE(date.IsSet()) << c.id;
      continue;
    }
    OrkDString text;
    date.Format(text, "${year}${month}${date}${hour}");
    EXPECT_EQ(OrkDString(c.monday), text) << c.id;
    EXPECT_EQ(1, date.WeekDay()) << c.id;
  }
}

// Weeks are listed in the order of time, whatever their text: the two-digit
// years name 1970 to 2069, and a text that is no week key goes last.
TEST(TykMdlWeekSortKeys, WeeksComeInTheOrderOfTime)
{
  // With the years read as 1970 to 2069, 69-52 is the latest key of the first case and 70-02 the
  // earliest. Reversing the order does not move "week" to the front: texts that are no key stay
  // last both ways.
  struct {
    bool latestFirst;
    std::vector<const char*> keys, sorted;
  } cases[] = {
      {false, {"00-01", "99-52", "69-52", "70-02", "99-01"}, {"70-02", "99-01", "99-52", "00-01", "69-52"}},
      {true, {"00-01", "99-52", "26-51", "26-02"}, {"26-51", "26-02", "00-01", "99-52"}},
      {false, {"week", "26-5", "26-02", "9x-01"}, {"26-02", "26-5", "9x-01", "week"}},
      {true, {"week", "26-02", "27-01"}, {"27-01", "26-02", "week"}},
  };
  for (const auto& c : cases) {
    OrkDStringOrkTmpArray keys;
    for (const char* key : c.keys)
      keys.Append(key);
    TykMdlWeek::SortKeys(keys, c.latestFirst);
    std::vector<std::string> sorted;
    for (int i = 0; i < keys.Size(); i++)
      sorted.push_back(static_cast<const char*>(keys[i]));
    EXPECT_EQ(std::vector<std::string>(c.sorted.begin(), c.sorted.end()), sorted) << c.keys[0];
  }
}

TEST(TykCurrentUser, FallsBackToTheLogin)
{
  OrkDString login;
  // The login is asked for at run time, so the expectation holds under whatever account runs the
  // tests.
  OrkUtilUserName(login);
  OrkDString id;
  TykSetCurrentUser("");
  TykCurrentUser(id);
  EXPECT_EQ(login, id);
  TykSetCurrentUser("bob");
  TykCurrentUser(id);
  EXPECT_EQ(OrkDString("bob"), id);
  TykSetCurrentUser("");
  TykCurrentUser(id);
  EXPECT_EQ(login, id);
}

TEST(TykAppManagerNames, NamesAndDataFiles)
{
  TykAppManager manager;
  OrkDString text;
  manager.GetAppName(text);
  EXPECT_EQ(OrkDString("tyk"), text);
  manager.GetAppClass(text);
  EXPECT_EQ(OrkDString("tyk"), text);
  // The saved ten-day form carries the same text in its %%Creator line, so a new version changes
  // the expectations of both tests.
  manager.GetAppVersion(text);
  EXPECT_EQ(OrkDString("zemtra ver. 1.56"), text);
  EXPECT_EQ(&TykTimeDB, manager.GetDatabase());

  // The caller's environment may define TYKDIR, so it is removed before the defaults are checked.
  // TykDataFileName fills in the path either way; its result tells whether the directory came from
  // the variable.
  unsetenv("TYKDIR");
  EXPECT_TRUE(manager.UsesRaisedRights());
  manager.GetSetupFileName(text);
  EXPECT_EQ(OrkDString("/usr/local/zemtra/zemtra_setup"), text);
  EXPECT_FALSE(TykDataFileName("tramvok", text));
  EXPECT_EQ(OrkDString("/usr/local/zemtra/tramvok"), text);
  setenv("TYKDIR", "/data", 1);
  EXPECT_FALSE(manager.UsesRaisedRights());
  manager.GetSetupFileName(text);
  EXPECT_EQ(OrkDString("/data/zemtra_setup"), text);
  EXPECT_TRUE(TykDataFileName("tramvok", text));
  EXPECT_EQ(OrkDString("/data/tramvok"), text);
  // The environment belongs to the whole process, so the setting must not reach later tests.
  unsetenv("TYKDIR");
}

// Adds nothing to its base. GoogleTest wants one fixture class per suite, so the database tests
// need a suite apart from the plain ones.
class TykUtilDbTest : public TykDatabaseTest
{
};

TEST_F(TykUtilDbTest, ReportFileNameUsesTheCurrentUsersDirectory)
{
  TykTestTransaction transaction;
  NewPerson("ann")->SetRptDirectory("/home/ann/rpt");
  NewPerson("bob");
  // A person without a directory and a user who is no person both give the bare file name.
  struct Case {
    const char* user;
    const char* file;
  } cases[] = {{"ann", "/home/ann/rpt/phones.txt"}, {"bob", "phones.txt"},
               {"nobody", "phones.txt"}};
  for (const Case& c : cases) {
    TykSetCurrentUser(c.user);
    OrkDString file;
    TykReportFileName("phones", "txt", file);
    EXPECT_EQ(OrkDString(c.file), file) << c.user;
  }
}

TEST_F(TykUtilDbTest, FullNameOfTheCurrentUser)
{
  {
    // The block ends this transaction before the name is asked for, so the lookup runs with none
    // open, and the level of 0 at the end shows that it leaves none behind.
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle ann = NewPerson("ann");
    ann->SetFirstName("Ann");
    ann->SetSurname("Smith");
  }
  OrkDString name;
  TykSetCurrentUser("ann");
  TykCurrentUserFullName(name);
  EXPECT_EQ(OrkDString("Ann Smith"), name);
  TykSetCurrentUser("nobody");
  TykCurrentUserFullName(name);
  EXPECT_EQ(OrkDString("N/A"), name);
  EXPECT_EQ(0, TykTimeDB.TransactionLevel());
}

TEST_F(TykUtilDbTest, PrinterBelongsToTheLoginNotTheCurrentUser)
{
  OrkDString login;
  OrkUtilUserName(login);
  // A current user other than the login would lead to another printer name if the lookup went by
  // the current user.
  TykSetCurrentUser("somebody-else");
  OrkHandle printer;
  TykUserPrinter(printer);
  EXPECT_FALSE(printer.IsNull());
  OrkHandle again;
  TykUserPrinter(again);
  TykTestTransaction transaction;
  EXPECT_TRUE(printer == again);
  EXPECT_STREQ("WexMdlPrinter", printer->ClassName());
  OrkHandle named;
  EXPECT_TRUE(named.Lookup(&TykTimeDB, OrkDString("__Printer_") + login));
  EXPECT_TRUE(named == printer);
}

TEST(TykUtil, AProgramIsInstalledWhenItsFirstWordRuns)
{
  // Only the first word is examined, after leading blanks, and it is handed back even when nothing
  // is found. "exit 127" shows that the whole line must not decide: 127 is the shell's own status
  // for an unknown command, yet exit is a shell builtin and counts as installed.
  struct Case {
    const char* command;
    bool installed;
    const char* program;
  } cases[] = {{"sh -c true", true, "sh"},
               {"  cat -", true, "cat"},
               {"/bin/sh -", true, "/bin/sh"},
               {"exit 127", true, "exit"},
               {"zemtra-no-such-previewer -", false, "zemtra-no-such-previewer"},
               {"/no/such/gv -", false, "/no/such/gv"},
               {"", false, ""}};
  for (const Case& c : cases) {
    OrkDString program;
    EXPECT_EQ(c.installed, TykProgramInstalled(c.command, program)) << c.command;
    EXPECT_EQ(OrkDString(c.program), program) << c.command;
  }
}
