// The week time report: its exact layout, cell by cell.
#include "TykActCreateTimeSheet.h"
#include "TykMdlWeek.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"

#include <fstream>
#include <string>

namespace {
// Compares the weekly time report with its expected text, blank for blank. Bookings are made in a
// transaction of their own, then Report finds the week, walks its projects with the report action,
// adds the footer and returns the text. The helpers build the long runs of blanks and rules, so
// the expected strings show the column widths as sums: 16 for the project, 30 for the description
// and 6 for each of the seven days.
std::string Blanks(int n)
{
  return std::string(n, ' ');
}

std::string Rule(char c)
{
  return std::string(102, c) + "\n";
}

// Begins with the line end of the dashes above it, so expectations put a bare run of 102 dashes
// before it and not Rule('-'), which would add a blank line.
const std::string TheSignatures = "\n\n\n\nDate: __________   Signature: _________________________\n"
                                  "\n\n\n"
                                  "Date: __________   Approved:  _________________________\n";

class TykActCreateTimeSheetTest : public TykUserDatabaseTest
{
protected:
  // Gives ann the data that the report prints as "Ann Smith (42)".
  void Furnish(TykMdlPersonOrkHandle& aAnn) override
  {
    aAnn->SetFirstName("Ann");
    aAnn->SetSurname("Smith");
    aAnn->SetEmployeeNumber(42);
  }

  // The report of the current user's week of the day.
  std::string Report(const char* aDay, bool* aEmpty = nullptr)
  {
    TykTestTransaction transaction;
    TykMdlWeekOrkHandle week;
    // The test without projects books nothing before it asks, so here the week must be obtained
    // even when no booking has made it; hence the true.
    EXPECT_TRUE(TykMdlWeek::FindWeek(Day(aDay), week, true));
    TykActCreateTimeSheet sheet;
    week->ForEachWeekProject(sheet);
    // Asked before the footer goes in, so the answer concerns the walk over the projects alone.
    if (aEmpty)
      *aEmpty = sheet.IsEmpty();
    sheet.AddFooter();
    OrkDString report;
    sheet.GetReport(report);
    return std::string(report);
  }
};
} // namespace

TEST_F(TykActCreateTimeSheetTest, WeekWithoutProjectsIsTheFooterAlone)
{
  // Starts as the opposite of the expected value, so the check proves that Report set it.
  bool empty = false;
  EXPECT_EQ("Sum normal time" + Blanks(31) + Blanks(42) + "     0.0\n" + std::string(102, '-') +
                TheSignatures,
            Report("990118", &empty));
  EXPECT_TRUE(empty);
}

TEST_F(TykActCreateTimeSheetTest, RowsTotalsAndFooter)
{
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle p1 = NewProject("P1");
    p1->SetDescription("Project one");
    Book(p1, "990118", 0, "7.5");
    Book(p1, "990119", 0, "8");
    Book(p1, "990119", 1, "1.5");
    // Booked with zero hours, this project gets no row at all.
    TykMdlProjectOrkHandle empty = NewProject("EMPTY");
    Book(empty, "990120", 0, "0");
    // The id of 20 characters is cut to 15 and the description of 40 to 30, which keeps the day
    // columns in place. With nothing but paid overtime the project still gets its first row, with
    // the days and the total left blank.
    TykMdlProjectOrkHandle cut = NewProject("PROJECT-ID-OF-20CHAR");
    cut->SetDescription("A description of exactly forty character");
    Book(cut, "990124", 2, "0.1");
  }
  bool empty = true;
  std::string expected =
      Blanks(78) + " TIME REPORT week 03, 99\n" +
      Blanks(78) + " 990118-990124\n\n" +
      "Ann Smith (42)\n\n" +
      "Projno.         Description" + Blanks(19) + "   Mon   Tue   Wed   Thu   Fri   Sat   Sun\n" +
      Rule('=') +
      "P1" + Blanks(14) + "Project one" + Blanks(19) + "   7.5   8.0" + Blanks(30) + "    15.5\n" +
      Blanks(16) + "overtime" + Blanks(22) + Blanks(6) + "   1.5" + Blanks(30) + Blanks(11) + "1.5\n" +
      Rule('-') +
      "PROJECT-ID-OF-2 A description of exactly forty" + Blanks(42) + "\n" +
      Blanks(16) + "paid overtime" + Blanks(17) + Blanks(36) + "   0.1" + Blanks(11) + "0.1\n" +
      Rule('-') +
      "Sum normal time" + Blanks(31) + "   7.5   8.0" + Blanks(30) + "    15.5\n" +
      "Sum overtime" + Blanks(34) + Blanks(6) + "   1.5" + Blanks(30) + Blanks(11) + "1.5\n" +
      "Sum paid overtime" + Blanks(29) + Blanks(36) + "   0.1" + Blanks(11) + "0.1\n" +
      std::string(102, '-') + TheSignatures;
  // 990121 is a Thursday without bookings; any day of the week 990118 to 990124 leads to the same
  // report. Normal totals end in column 96 and the overtime totals six columns further right, in
  // 102.
  EXPECT_EQ(expected, Report("990121", &empty));
  EXPECT_FALSE(empty);
}

TEST_F(TykActCreateTimeSheetTest, HeaderOfWeekFiveOf2000AndTheOrganisation)
{
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the report reads it. Only its first line reaches the header.
  std::ofstream(TheDir.File("organisation")) << "Acme Consulting\nsecond line\n";
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project = NewProject("P");
    Book(project, "000202", 0, "24");
  }
  std::string report = Report("000202");
  // The name takes 15 columns and 63 blanks fill up to 78, where the title starts. The year 2000
  // prints as a single 0, while the week keeps two digits.
  std::string header = "Acme Consulting" + Blanks(63) + " TIME REPORT week 05, 0\n" + Blanks(78) +
                       " 000131-000206\n\n";
  EXPECT_EQ(header, report.substr(0, header.size()));
  // 2 February 2000 is a Wednesday: 12 blanks stand for Monday and Tuesday, 24 for Thursday to
  // Sunday.
  EXPECT_NE(std::string::npos, report.find(Blanks(12) + "  24.0" + Blanks(24) + "    24.0\n"));
}

TEST_F(TykActCreateTimeSheetTest, WrongObjectIsReportedAndSkipped)
{
  TykTestTransaction transaction;
  TykActCreateTimeSheet sheet;
  TykMdlProjectOrkHandle project = NewProject("P");
  testing::internal::CaptureStdout();
  // True means that a walk would go on past the wrong object; not even a header is written for it.
  EXPECT_TRUE(sheet.Execute(project));
  EXPECT_EQ("***ERROR: Illegal object-type in TykActCreateTimeSheet::Execute.\n",
            testing::internal::GetCapturedStdout());
  OrkDString report;
  sheet.GetReport(report);
  EXPECT_TRUE(report.IsEmpty());
}
