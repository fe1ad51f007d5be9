// The period reports, diaries, lists and the ten-day text form, compared
// whole with expected files on the fixture database.
#include "../../../Ork/OrkStopTest.h"
#include "TykActCollectTR.h"
#include "TykActCreateDecenal.h"
#include "TykActCreateDiary.h"
#include "TykActCreateProjectList.h"
#include "TykActPersonReport.h"
#include "TykActPersonReports.h"
#include "TykActPhoneList.h"
#include "TykActProjectDiary.h"
#include "TykActProjectReports.h"
#include "TykDecenalReport.h"
#include "TykMdlWeek.h"
#include "TykReportFixture.h"

#include <string>
#include <type_traits>
#include <vector>

namespace {
// The period is January 99, each end written as two digits of year, month and day. PeriodReport,
// ProjectDiary and AllReports share it, so single and joined reports cover the same days and can
// be compared.
const char* const TheFrom = "990101";
const char* const TheTo = "990131";

std::string Lines(const OrkDStringOrkTmpArray& aLines)
{
  // Each line gets its own line end, the last one too; an empty list gives an empty text.
  std::string text;
  for (int i = 0; i < aLines.Size(); i++)
    text += std::string(aLines[i]) + "\n";
  return text;
}

// The moment of writing of every report of a joined text masked.
std::string MaskAllNow(const std::string& aText)
{
  static const std::string TheTitle = "R E P O R T     ";
  std::string masked = aText;
  // The search goes on behind the title just found, so it moves forward on every turn and ends. A
  // title without a time behind it stays as it is. The mark put in has to be the one MaskNow
  // leaves, because the joined text is compared with single reports that went through MaskNow.
  for (size_t at = masked.find(TheTitle); at != std::string::npos; at = masked.find(TheTitle, at)) {
    at += TheTitle.size();
    if (TykReportFixture::IsCtimeAt(masked, at))
      masked.replace(at, TykReportFixture::TheCtimeLength, "<now>");
  }
  return masked;
}

class TykReportTextsTest : public TykReportFixture
{
protected:
  std::string ProjectReport(const char* aId, bool* aEmpty = nullptr)
  {
    // The transaction lasts as long as the call. JoinedSingles calls this after its own
    // transaction has ended, so the two do not overlap.
    TykTestTransaction transaction;
    return PeriodReport<TykActCollectTR>(Project(aId), aEmpty);
  }

  std::string PersonReport(const char* aLogin, bool* aEmpty = nullptr)
  {
    TykTestTransaction transaction;
    return PeriodReport<TykActPersonReport>(Person(aLogin), aEmpty);
  }

  // The report of the fixture's period on one project or person.
  template <class Report, class Handle>
  static std::string PeriodReport(const Handle& aItem, bool* aEmpty)
  {
    // Both dates go in before CreateReport collects; IsEmpty and GetReport are asked afterwards.
    // Report can be any type that has these five methods. A null aEmpty means the caller does not
    // want the flag.
    Report report;
    report.SetDateFrom(Day(TheFrom));
    report.SetDateTo(Day(TheTo));
    report.CreateReport(aItem);
    if (aEmpty)
      *aEmpty = report.IsEmpty();
    OrkDString text;
    report.GetReport(text);
    return MaskNow(std::string(text));
  }

  std::string WeekDiary(const char* aDay, bool* aEmpty = nullptr)
  {
    TykTestTransaction transaction;
    TykMdlWeekOrkHandle week;
    // The day need not be the first of the week: 990112, a Tuesday, finds the week 990111-990117.
    // The diary is given no dates; the week hands it the projects to write.
    EXPECT_TRUE(TykMdlWeek::FindWeek(Day(aDay), week, false));
    TykActCreateDiary diary;
    week->ForEachWeekProject(diary);
    if (aEmpty)
      *aEmpty = diary.IsEmpty();
    OrkDString text;
    diary.GetDiary(text);
    // The text is returned as it comes, whereas ProjectDiary passes its text through MaskNow.
    return std::string(text);
  }

  std::string ProjectDiary(const char* aId, bool* aEmpty = nullptr)
  {
    TykTestTransaction transaction;
    TykActProjectDiary diary;
    diary.SetDateFrom(Day(TheFrom));
    diary.SetDateTo(Day(TheTo));
    diary.CreateDiary(Project(aId));
    if (aEmpty)
      *aEmpty = diary.IsEmpty();
    OrkDString text;
    diary.GetDiary(text);
    return MaskNow(std::string(text));
  }

  std::string DecenalText(const char* aLogin, int aDecenal, int aMonth, int aYear)
  {
    TykTestTransaction transaction;
    TykActCreateDecenal decenal;
    // The period has to be set before anything is collected: an action without one stops when a
    // week hands it a project. Decenal 2, month 1, year 99 stands for January 11 to 20, 1999.
    decenal.SetPeriod(aDecenal, aMonth, aYear);
    decenal.Collect(Person(aLogin));
    OrkDString text;
    decenal.GetReport(text);
    return std::string(text);
  }

  // The library of all projects or of all persons; needs a transaction.
  static WexModelOrkHandle Library(bool aProjects)
  {
    WexModelOrkHandle lib;
    if (aProjects)
      TykMdlProject::GetProjectLib(lib);
    else
      TykMdlPerson::GetPersonLib(lib);
    return lib;
  }

  // The single reports of the library's items with hours, in the library's
  // order, each after a blank line.
  std::string JoinedSingles(bool aProjects)
  {
    OrkDStringOrkTmpArray names;
    {
      TykTestTransaction transaction;
      // The names are fetched in a transaction that ends with this block, since each report below
      // opens its own.
      Library(aProjects)->GetLibItemNames(names);
    }
    std::string joined;
    for (int i = 0; i < names.Size(); i++) {
      bool empty = true;
      std::string report =
          aProjects ? ProjectReport(names[i], &empty) : PersonReport(names[i], &empty);
      // The line ends stand before each report, so the joined text begins with them. An item
      // without hours adds neither text nor line ends.
      if (!empty)
        joined += "\n\n" + report;
    }
    return joined;
  }

  template <class Action>
  std::string AllReports()
  {
    TykTestTransaction transaction;
    Action all;
    all.SetDateFrom(Day(TheFrom));
    all.SetDateTo(Day(TheTo));
    // The action's type picks the library: TykActProjectReports walks the projects, any other
    // action the persons. A further action on projects would have to be named here too.
    Library(std::is_same<Action, TykActProjectReports>::value)->ForEachLibItem(all);
    OrkDString text;
    all.GetReport(text);
    return MaskAllNow(std::string(text));
  }
};

} // namespace

TEST_F(TykReportTextsTest, ProjectReport)
{
  // The flag starts as the opposite of what is expected, here and in the tests below, so a report
  // that left it alone would fail the check.
  bool empty = true;
  testing::internal::CaptureStdout();
  ExpectFile("project-report.txt", ProjectReport("P1", &empty));
  EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "every person is a resource";
  EXPECT_FALSE(empty);
}

TEST_F(TykReportTextsTest, ProjectReportWithNothingCollected)
{
  // A project without hours still has a text of its own; it is the flag that makes JoinedSingles
  // leave it out.
  bool empty = false;
  ExpectFile("project-report-empty.txt", ProjectReport("EMPTY", &empty));
  EXPECT_TRUE(empty);
}

TEST_F(TykReportTextsTest, PersonReportWithTimeOffBalance)
{
  ExpectFile("person-report-timeoff.txt", PersonReport("ann"));
}

TEST_F(TykReportTextsTest, PersonReportWithoutTimeOff)
{
  ExpectFile("person-report.txt", PersonReport("bob"));
  bool empty = false;
  ExpectFile("person-report-empty.txt", PersonReport("carl", &empty));
  EXPECT_TRUE(empty);
}

// The joined text holds the single reports of the items with hours, in the
// library's order, each after a blank line.
TEST_F(TykReportTextsTest, AllProjectsAndAllPersonsJoinThoseWithHours)
{
  // What the project reports print is caught and dropped here, not checked.
  testing::internal::CaptureStdout();
  std::string projects = AllReports<TykActProjectReports>();
  EXPECT_EQ(JoinedSingles(true), projects);
  testing::internal::GetCapturedStdout();
  // Two equal texts could still lack the same thing, so a few pieces are looked for as well: EMPTY
  // and carl must be absent, and the long project id must stand uncut in its heading.
  EXPECT_EQ(std::string::npos, projects.find("EMPTY"));
  EXPECT_NE(std::string::npos, projects.find("Project no : LONGPROJECTID-20CHR"));
  std::string persons = AllReports<TykActPersonReports>();
  EXPECT_EQ(JoinedSingles(false), persons);
  EXPECT_EQ(std::string::npos, persons.find("Person: carl"));
  EXPECT_NE(std::string::npos, persons.find("Person: Bob Jones (7)"));
}

TEST_F(TykReportTextsTest, WeekDiary)
{
  bool empty = true;
  ExpectFile("week-diary.txt", WeekDiary("990118", &empty));
  EXPECT_FALSE(empty);
}

TEST_F(TykReportTextsTest, WeekWithoutCommentsIsTheHeaderAlone)
{
  bool empty = false;
  // The week number takes two places, hence the two blanks before the 2. The header ends with a
  // blank line even when nothing follows.
  EXPECT_EQ("Diary for Ann Smith week  2, 99  (990111-990117)\n\n", WeekDiary("990112", &empty));
  EXPECT_TRUE(empty);
}

TEST_F(TykReportTextsTest, ProjectDiary)
{
  bool empty = true;
  ExpectFile("project-diary.txt", ProjectDiary("P1", &empty));
  EXPECT_FALSE(empty);
  // The flag is false from the call for P1, so this call has to set it. P3 does have hours, 4.0 of
  // Bob Jones in EdgeCases, so hours alone do not fill a diary.
  ProjectDiary("P3", &empty);
  EXPECT_TRUE(empty);
}

TEST_F(TykReportTextsTest, ProjectAndPhoneLists)
{
  // Library needs an open transaction, and this one covers both lists.
  TykTestTransaction transaction;
  TykActCreateProjectList projects;
  Library(true)->ForEachLibItem(projects);
  OrkDStringOrkTmpArray lines;
  projects.GetList(lines);
  ExpectFile("project-list.txt", Lines(lines));
  OrkDStringOrkTmpArray phones;
  TykActPhoneList phoneList;
  // The phone list writes into the caller's array, which must be set before the walk and outlive
  // it. The project list hands out its lines afterwards through GetList.
  phoneList.SetList(&phones);
  Library(false)->ForEachLibItem(phoneList);
  ExpectFile("phone-list.txt", Lines(phones));
}

TEST_F(TykReportTextsTest, TenDayTextForm)
{
  ExpectFile("decenal.txt", DecenalText("ann", 2, 1, 99));
}

// The cases the reports must get right, each shown by a piece of text that
// has to be there or must not be.
TEST_F(TykReportTextsTest, EdgeCases)
{
  testing::internal::CaptureStdout();
  const std::string p2 = ProjectReport("P2");
  const std::string p3 = ProjectReport("P3");
  testing::internal::GetCapturedStdout();
  const std::string diary = ProjectDiary("P1");
  const std::string closedDiary = ProjectDiary("P2");
  // Long texts are cut to their column. LONGPROJECTID-20CHR becomes LONGPROJECTID-2, fifteen
  // characters, and in the ten-day form the description ends after twenty, at "A description of
  // exa".
  const std::string person = PersonReport("ann");
  // January's third decenal has eleven days, 21 to 31, the first has ten. In the header three
  // blanks part 31 from "sum", but eight part 10 from it: the unused eleventh column keeps its
  // five places.
  const std::string thirdDecenal = DecenalText("ann", 3, 1, 99);
  const std::string firstDecenal = DecenalText("ann", 1, 1, 99);
  struct Case
  {
    const char* TheWhat;
    // Refers to one of the texts above, which live until the test ends. The piece is a string of
    // its own because one of them is put together at run time with 90 blanks.
    const std::string& TheText;
    std::string ThePiece;
    bool ThePresent;
  } cases[] = {
    {"closed project", p2, "\nPeriod 990101 to 990131\nThe project is closed.\n\nResource", true},
    {"closed project in its diary", closedDiary, "990131\nThe project is closed.\n\n", true},
    {"billable without customer number", p2, "\nProject no : P2\nNo customer number given.\n",
     true},
    {"not billable, number set", p3, "Customer no", false},
    {"not billable, no number", p3, "No customer number", false},
    {"person without resource costs nothing", p3,
     "Bob Jones                            4.0       0.0       0.0       4.0       0.0\n", true},
    {"ids cut to 15, descriptions to 25", person,
     "\nLONGPROJECTID-2A description of exactly        0.5", true},
    {"ten-day form cuts to 15 and 20", thirdDecenal,
     "\nLONGPROJECTID-2A description of exa  ", true},
    {"ten-day form of the third decenal numbers 31", thirdDecenal, "  30   31   sum\n", true},
    {"ten-day form of the first decenal leaves column 11 blank", firstDecenal,
     "   9   10        sum\n", true},
    {"first decenal has no hours", firstDecenal, "\nSum" + std::string(90, ' ') + "0.0\n", true},
    {"other person's commented record", diary, "Bob's comment", false},
    {"own record with a blank comment", diary, "1.5 o", false},
    {"own commented records oldest first", diary,
     "1999 / 7.5 n\n   Kick-off meeting with the customer.\n\nWed Jan 20", true},
  };
  // One comparison serves both kinds of case: the piece must be found exactly when ThePresent is
  // true.
  for (const Case& c : cases)
    EXPECT_EQ(c.ThePresent, c.TheText.find(c.ThePiece) != std::string::npos)
        << c.TheWhat << "\n" << c.TheText;
}

// A project met in the weeks of the decenal without hours on its days has a
// row that is neither written nor counted; the 31st is the eleventh cell.
TEST_F(TykReportTextsTest, TenDayRowsAndCells)
{
  TykTestTransaction transaction;
  BookAs("ann", "P3", "990131", 1, "2.5");
  TykActCreateDecenal first;
  first.SetPeriod(1, 1, 99);
  first.Collect(Person("ann"));
  // P1 counts as a project although its hours on the 12th lie outside days 1 to 10; IsEmpty looks
  // at the hours and stays true.
  EXPECT_EQ(1, first.NumberOfProjects()) << "P1 of January 12th";
  EXPECT_TRUE(first.IsEmpty());
  TykActCreateDecenal third;
  third.SetPeriod(3, 1, 99);
  third.Collect(Person("ann"));
  EXPECT_FALSE(third.IsEmpty());
  // Sums are in tenths of an hour, so 2.5 hours give 25. SumTime counts cells from 1: the 21st is
  // cell 1 and the 31st cell 11. Cell 12 lies behind the last day and gives 0.
  EXPECT_EQ(25, third.SumTime(11));
  EXPECT_EQ(0, third.SumTime(12));
  // DayIndex counts from 0, so the 31st gives 31 - 21 = 10. The 20th belongs to the second decenal
  // and is refused.
  int index = -1;
  EXPECT_TRUE(third.GetDecenalProject(0)->DayIndex(31, index));
  EXPECT_EQ(10, index);
  EXPECT_FALSE(third.GetDecenalProject(0)->DayIndex(20, index));
}

TEST_F(TykReportTextsTest, ProgrammingErrorsStop)
{
  TykTestTransaction transaction;
  TykActCreateDecenal decenal;
  // The second argument is the condition expected in the stop. The values 0 and 13 lie just
  // outside the allowed ranges.
  EXPECT_STOP(decenal.SetPeriod(0, 1, 99), "Decenal >= 1 && Decenal <= 3");
  EXPECT_STOP(decenal.SetPeriod(3, 13, 99), "Month >= 1 && Month <= 12");
  TykMdlWeekOrkHandle week;
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("990118"), week, false));
  // Neither refused SetPeriod gave the action a period, so it has to stop at the first project of
  // the week.
  EXPECT_STOP(week->ForEachWeekProject(decenal), "_Decenal > 0");
  EXPECT_STOP(TykDecenalReport(nullptr), "_Decenal");
  EXPECT_STOP(TykActCollectTR().CreateReport(TykMdlProjectOrkHandle()), "!aProject.IsNull");
  EXPECT_STOP(TykActProjectDiary().CreateDiary(TykMdlProjectOrkHandle()), "!aProject.IsNull");
  TykActPhoneList phones;
  TykMdlPersonOrkHandle ann = Person("ann");
  // SetList was not called, so there is no array to write the line to.
  EXPECT_STOP(phones.Execute(ann), "_List");
}
