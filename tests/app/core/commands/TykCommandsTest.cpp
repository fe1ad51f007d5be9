// The listing and registration commands of the command mode.
#include "TykAssocDefs.h"
#include "TykAppTestSupport.h"
#include "TykMdlWeek.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"

#include <string>

namespace {
class TykCommandsTest : public TykUserDatabaseTest
{
protected:
  // Runs the line and expects its result.
  std::string Run(const std::string& aLine, int aResult)
  {
    // Starts at a value no test expects, so a command that leaves the result alone fails the
    // comparison.
    int result = -1;
    std::string output = TykRunCommand(aLine, &result);
    EXPECT_EQ(aResult, result) << aLine;
    return output;
  }

  int NumberOfRecords(const char* aProject)
  {
    // The project is looked up and its records counted within one transaction, which ends with the
    // function.
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project;
    EXPECT_TRUE(TykMdlProject::FindProject(aProject, project));
    return project->NumberOfAssocs(TykAssocPTime);
  }
};
} // namespace

TEST_F(TykCommandsTest, RegisterAndListProjects)
{
  // A command that succeeds gives 2 and one that fails gives 1; the tests below rely on both
  // numbers.
  EXPECT_EQ("", Run("rp P1 \"First project\"", 2));
  // An empty description is accepted, while the empty project id further down is refused.
  EXPECT_EQ("", Run("rp P2 ''", 2));
  EXPECT_EQ("Project P1 exists already.\nCommand failed...\n\n", Run("rp P1 other", 1));
  EXPECT_EQ("No project name given.\nCommand failed...\n\n", Run("rp '' other", 1));
  EXPECT_EQ("P1\t- First project\nP2\t- \n", Run("lp", 2));
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle p1;
  ASSERT_TRUE(TykMdlProject::FindProject("P1", p1));
  OrkDString description;
  p1->Description(description);
  EXPECT_EQ(OrkDString("First project"), description);
}

TEST_F(TykCommandsTest, RegisterTimeAndListIt)
{
  Run("rp P1 x", 2);
  // The p is answered with a notice and stored as normal time, so the listing below shows n for
  // this day and 0.0 hours of paid overtime.
  EXPECT_EQ("Registered as normal time.\n", Run("rt 990118 P1 7.5 p", 2));
  EXPECT_EQ("", Run("rt 990119 P1 1.5 o", 2));
  EXPECT_EQ("", Run("rt 990119 P1 2 n", 2));
  // Normal time is 7.5 + 2.0 = 9.5, overtime 1.5, together 11.0. On 990119 the o stands before the
  // n, the order in which they were registered.
  EXPECT_EQ("990118 n 7.5\n"
            "990119 o 1.5\n"
            "990119 n 2.0\n"
            "Normal time    :  9.5\n"
            "Over time      :  1.5\n"
            "Paid over time :  0.0\n"
            "Total time used: 11.0\n",
            Run("lpt P1", 2));
  // 18 and 19 January 1999 are Monday and Tuesday of the same week, so three records give one
  // line.
  EXPECT_EQ("99-03\n", Run("lw", 2));
}

TEST_F(TykCommandsTest, RegisterTimeFailures)
{
  Run("rp P1 x", 2);
  EXPECT_EQ("Project NONE not found.\nCommand failed...\n\n", Run("rt 990118 NONE 1 n", 1));
  // There is no month 13, and the next case asks for 31 February: the day is checked against its
  // month.
  EXPECT_EQ("Illegal date.\nCommand failed...\n\n", Run("rt 991318 P1 1 n", 1));
  EXPECT_EQ("Illegal date.\nCommand failed...\n\n", Run("rt 990231 P1 1 x", 1))
    << "a refused command says nothing of the type it would have stored";
  EXPECT_EQ("Illegal hours: 25\nCommand failed...\n\n", Run("rt 990118 P1 25 n", 1));
  EXPECT_EQ("Illegal hours: many\nCommand failed...\n\n", Run("rt 990118 P1 many n", 1));
  EXPECT_EQ("Zero hours: nothing registered.\n", Run("rt 990118 P1 0 n", 2));
  // Half a tenth becomes zero instead of being rounded up to 0.1.
  EXPECT_EQ("Zero hours: nothing registered.\n", Run("rt 990118 P1 0.05 n", 2)) << "hours are whole tenths";
  // Neither the refused commands nor those with zero hours left a record behind.
  EXPECT_EQ(0, NumberOfRecords("P1"));
  EXPECT_EQ("", Run("rt 990118 P1 8 n", 2));
  // A second record of the same type, day and project is refused, not added to the first; the
  // count stays at 1.
  EXPECT_EQ("Normal time on P1 for 990118 is registered already.\nCommand failed...\n\n",
            Run("rt 990118 P1 1 n", 1));
  EXPECT_EQ(1, NumberOfRecords("P1"));
  // The first 13 characters are the first line with its line end, still with the 8.0 hours.
  EXPECT_EQ("990118 n 8.0\n", Run("lpt P1", 2).substr(0, 13));
  EXPECT_EQ("Project P9 not found.\nCommand failed...\n\n", Run("lpt P9", 1));
}

TEST_F(TykCommandsTest, ListWeekTimeNeedsTheTwoDigitKey)
{
  Run("rp P1 Project", 2);
  // 1 February 1999 is the Monday of week 5.
  Run("rt 990201 P1 7.5 n", 2);
  // The key 99-5 is refused instead of being read as 99-05, though that week has hours.
  EXPECT_EQ("99-5 names no week Zemtra keeps: a week is written as year and week (99-12), a week of that year, "
            "from 70-02 to 69-52.\nCommand failed...\n\n",
            Run("lwt 99-5", 1));
  // One week before the first that is kept, 70-02.
  EXPECT_EQ("70-01 names no week Zemtra keeps: a week is written as year and week (99-12), a week of that year, "
            "from 70-02 to 69-52.\nCommand failed...\n\n",
            Run("lwt 70-01", 1))
      << "the words of the web and the windows";
  std::string report = Run("lwt 99-05", 2);
  // 78 blanks and the 25 characters of the title with its line end make 103.
  EXPECT_EQ(std::string(78, ' ') + " TIME REPORT week 05, 99\n", report.substr(0, 103));
  // The description fills 30 columns, 7 letters and 23 blanks. Monday's 7.5 takes six columns, the
  // other six days are 36 blanks, and the row's total ends the line.
  EXPECT_NE(std::string::npos, report.find("\nP1              Project" + std::string(23, ' ') +
                                           "   7.5" + std::string(36, ' ') + "     7.5\n"));
  // Weeks belong to a person: for another user the same key finds nothing and fails, while listing
  // no weeks is still a success.
  TykSetCurrentUser("nobody");
  EXPECT_EQ("Week not found.\nCommand failed...\n\n", Run("lwt 99-05", 1));
  EXPECT_EQ("", Run("lw", 2));
}

// Every command's short and long help, as the help listing shows them.
TEST_F(TykCommandsTest, HelpTexts)
{
  struct Row
  {
    const char* TheWord;
    const char* TheHelp;
    const char* TheLongHelp;
  } rows[] = {
      {"dump", "Dump zemtra database contents.",
       "This command dumps all time information registered in DB on text file.\n"
       "Argument is file for the dump.\nUsage: dump <file-name>"},
      {"lpt", "List time used on project.",
       "This command lists time registered on the specified project.\nUsage: lpt <project id>"},
      {"lp", "List projects.", "This command lists all registered project.\nUsage: lp"},
      {"lwt", "List time used for specified week.",
       "This command lists the time used for a specific week.\nUsage: lwt <week number>"},
      {"lw", "List registered weeks.",
       "This command lists all registered weeks in the database.\nUsage: lw"},
      {"load", "Loads zemtra database contents.",
       "This command loads all time information from text file into the DB.\n"
       "See also command dump.\nArgument is the text file name.\nUsage: load <file-name>"},
      {"rp", "Register project with description.",
       "This command registers a new project.\nUsage: rp <project id> <project description>"},
      {"rt", "Register time used.",
       "This command registers the time used on a project.\n"
       "Usage: rt <date> <project id> <time spendt> <type>\n"
       "type: n = normal time, o = overtime, p = paid overtime"},
  };
  for (const Row& row : rows) {
    // Both help calls print to stdout, so one capture around the two checks their texts and their
    // order.
    testing::internal::CaptureStdout();
    OrkGlobalCmdManager.ShortHelp(row.TheWord);
    OrkGlobalCmdManager.Help(row.TheWord);
    OrkDString expected;
    // The word is padded to ten columns, so "lp" is followed by eight blanks before the dash.
    expected.Format("%-10s - %s\n%s\n", row.TheWord, row.TheHelp, row.TheLongHelp);
    EXPECT_EQ(std::string(expected), testing::internal::GetCapturedStdout()) << row.TheWord;
  }
}
