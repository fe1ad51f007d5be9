#include "TykToolTestSupport.h"

#include "OrkDate.h"

namespace {
// A date text as the start or the end of a report period: accepted or not,
// and what the field then reads.
struct PeriodCase {
  const char* text;
  bool accepted;
  const char* shown;
};

const PeriodCase ThePeriodCases[] = {
  {"990229", false, ""},        // 99 is no leap year
  {"000229", true, "000229"},   // 2000 is
  {"12345", false, ""},         // five characters
  {"691231", false, ""},        // year 69 is outside the date type
  {"700102", false, ""},        // its week began in 1969, before the first second
  {"700105", true, "700105"},  // the first Monday of 1970
  {"991301", false, ""},        // month 13
  {"990431", false, ""},        // April has 30 days
  {"9912311230", true, "991231"},
  {"abc", false, ""},
};

class TykPeriodTest : public TykToolTest, public testing::WithParamInterface<PeriodCase>
{
};
} // namespace

TEST_P(TykPeriodTest, ADateTextIsTakenOrRefusedWithTheNotADateStatus)
{
  const PeriodCase& c = GetParam();
  for (const char* setter : {"TykReportSetDateFrom", "TykReportSetDateTo"}) {
    WexWrpWexHandle period = TykWrapper("TykWrpRpt");
    TykCall(period, "TykReportSetDateFrom", "990301");
    TykCall(period, "TykReportSetDateTo", "990331");
    TykAnswer set = TykCall(period, setter, c.text, false, nullptr, "Input");
    bool end = std::string(setter) == "TykReportSetDateTo";
    std::string shown = TykCall(period, end ? "TykReportDateTo" : "TykReportDateFrom").value;
    if (c.accepted) {
      EXPECT_EQ("", set.status) << c.text;
      EXPECT_EQ(c.shown, shown) << c.text;
    } else {
      EXPECT_EQ("TykIdErrNotADate", set.status) << c.text;
      EXPECT_EQ(3, set.severity);
      EXPECT_EQ(c.text, set.parameter);
      EXPECT_EQ(end ? "990331" : "990301", shown) << "a refused text leaves the date";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, TykPeriodTest, testing::ValuesIn(ThePeriodCases));

// A period covers whole days: hours of the first and of the last day are in
// the person and project reports, also when a time of day was typed.
TEST_F(TykToolTest, APeriodHoldsTheHoursOfItsFirstAndLastDay)
{
  TykCaughtWindows windows;
  TykMdlPersonOrkHandle ann;
  TykMdlProjectOrkHandle project;
  {
    TykTestTransaction transaction;
    TykMdlPerson::FindPerson("ann", ann);
    project = NewProject("P1");
    TykAddResource(project, "ann", 100, 150);
    Book(project, "990301", 0, "2.5");
    Book(project, "990331", 0, "7.5");
    Book(project, "990401", 0, "1.0");
  }
  WexWrpWexHandle person = TykWrapper("TykWrpPerson", ann);
  WexWrpWexHandle editor = TykWrapper("TykWrpProject", project);
  for (WexWrpWexHandle* wrapper : {&person, &editor}) {
    TykCall(*wrapper, "TykReportSetDateFrom", "9903011230");
    TykCall(*wrapper, "TykReportSetDateTo", "9903310000");
  }
  EXPECT_EQ("", TykCall(person, "TykGenPersonReport").status);
  EXPECT_EQ("", TykCall(editor, "TykProjectReport").status);
  ASSERT_EQ(2u, windows.TheTexts.size());
  for (const std::string& text : windows.TheTexts) {
    EXPECT_THAT(text, testing::HasSubstr("10.0")) << text;
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("11.0"))) << text;
  }
  EXPECT_EQ("User_ann_990301-990331.rpt", windows.TheNames[0]);
  EXPECT_EQ("Project_P1_990301-990331.rpt", windows.TheNames[1]);
}

// A window whose dates were never shown reports on today, as it would show.
TEST_F(TykToolTest, AnUnshownPeriodIsTodayAsAWholeDay)
{
  WexWrpWexHandle period = TykWrapper("TykWrpRpt");
  OrkDate now;
  now.SetNow();
  OrkDString today;
  now.Format(today, "${year}${month}${date}");
  EXPECT_EQ(static_cast<const char*>(today), TykCall(period, "TykReportDateTo").value);
  EXPECT_EQ(static_cast<const char*>(today), TykCall(period, "TykReportDateFrom").value);
}
