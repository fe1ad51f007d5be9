// The collecting and summing actions behind the reports and listings.
#include "../../../Ork/OrkStopTest.h"
#include "TykActCollectTR.h"
#include "TykActCollectWP.h"
#include "TykActListProject.h"
#include "TykActLookupWP.h"
#include "TykActPersonReport.h"
#include "TykActSumTimeUsed.h"
#include "TykActSumWeekTime.h"
#include "TykAppTestSupport.h"
#include "TykAssocDefs.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"

#include <string>

namespace {
// Runs the actions that gather and add up hours directly, without a printed report around them. A
// test books hours, lets a project, a week or a person walk its items with the action, and then
// reads the sums. Hours come back as whole tenths, so 7.5 hours is 75. The fixture supplies ann as
// the current user and bob as a second person, and each test keeps one transaction open
// throughout.
class TykReportActionsTest : public TykUserDatabaseTest
{
protected:
  void Furnish(TykMdlPersonOrkHandle&) override { NewPerson("bob"); }

  // Finds a week that a booking has already made. Passing false asks for an existing week, so
  // tests book first and look it up afterwards.
  TykMdlWeekOrkHandle Week(const char* aDay)
  {
    TykMdlWeekOrkHandle week;
    EXPECT_TRUE(TykMdlWeek::FindWeek(Day(aDay), week, false));
    return week;
  }

  // Moves a date by seconds, fine enough to place a bound just before or just after a booking.
  static OrkDate Shifted(const OrkDate& aDate, long aSeconds)
  {
    OrkDate date;
    date.SetTime(aDate.GetTime() + aSeconds);
    return date;
  }

};

// Ends every line with a bar, the last one too, so an empty line or a missing one shows in the
// comparison.
std::string Joined(const OrkDStringOrkTmpArray& aLines)
{
  std::string text;
  for (int i = 0; i < aLines.Size(); i++)
    text += std::string(aLines[i]) + "|";
  return text;
}
} // namespace

TEST_F(TykReportActionsTest, CollectTRCountsExactlyTheBoundsOfThePeriod)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P");
  TykAddResource(project, "ann", 1, 1);
  OrkDate booked;
  // Reads back the time that the record really carries, so the bounds are shifted from that exact
  // second and not from an assumed hour of the day.
  Book(project, "990118", 0, "7.5")->Date(booked);
  // Both bounds belong to the period: a period that begins and ends on the booking's second counts
  // it, while one second too late at the start or too early at the end loses it.
  struct
  {
    long TheFromShift;
    long TheToShift;
    bool TheCounted;
  } cases[] = {{0, 0, true}, {1, 0, false}, {0, -1, false}, {-1, 1, true}};
  for (const auto& c : cases) {
    TykActCollectTR collect;
    collect.SetDateFrom(Shifted(booked, c.TheFromShift));
    collect.SetDateTo(Shifted(booked, c.TheToShift));
    project->ForEachAssoc(collect, TykAssocPTime);
    EXPECT_EQ(!c.TheCounted, collect.IsEmpty()) << c.TheFromShift << " " << c.TheToShift;
  }
  // With no period set, nothing is counted; a missing date does not mean an open end.
  TykActCollectTR openEnd;
  project->ForEachAssoc(openEnd, TykAssocPTime);
  EXPECT_TRUE(openEnd.IsEmpty());
}

TEST_F(TykReportActionsTest, CollectTRPricesOvertimeAtTheNormalRate)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P");
  // The two rates are 100 for normal hours and 150 for paid overtime.
  TykAddResource(project, "ann", 100, 150);
  Book(project, "990118", 1, "2");
  Book(project, "990119", 2, "2");
  Book(project, "990120", 0, "1.5");
  TykActCollectTR collect;
  collect.SetDateFrom(Day("990101"));
  collect.SetDateTo(Day("991231"));
  project->ForEachAssoc(collect, TykAssocPTime);
  ASSERT_EQ(1, collect.Count());
  TykRptPersonSum& sum = collect.PersonSum(0);
  EXPECT_EQ(15, sum.NormalTime());
  EXPECT_EQ(20, sum.OverTime());
  EXPECT_EQ(20, sum.PaidOverTime());
  EXPECT_EQ(55, sum.TotalTime());
  // The amount is tenths of hours times the rate: 20 x 100 for overtime, 20 x 150 for paid
  // overtime and 15 x 100 for normal time, 6500 in all.
  EXPECT_EQ(2000 + 3000 + 1500, sum.Amount());
  EXPECT_EQ(0, collect.FindPersonSum("ann"));
  // Bob exists as a person but has no hours here, and -1 marks a name without a sum.
  EXPECT_EQ(-1, collect.FindPersonSum("bob"));
}

TEST_F(TykReportActionsTest, PersonWithoutResourceIsReportedOnceAndCostsNothing)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P");
  Book(project, "990118", 0, "1");
  Book(project, "990119", 0, "2");
  TykActCollectTR collect;
  collect.SetDateFrom(Day("990101"));
  collect.SetDateTo(Day("991231"));
  testing::internal::CaptureStdout();
  project->ForEachAssoc(collect, TykAssocPTime);
  // Two bookings give one message, because the check belongs to the person's first record and not
  // to each one. The hours still add up to 10 + 20 = 30; only the amount stays 0.
  EXPECT_EQ("***ERROR: Person has time registered on project\n"
            "***ERROR: but is not registered as resource\n"
            "***ERROR: Project P person ann\n",
            testing::internal::GetCapturedStdout());
  ASSERT_EQ(1, collect.Count());
  EXPECT_EQ(30, collect.PersonSum(0).NormalTime());
  EXPECT_EQ(0, collect.PersonSum(0).Amount());
}

TEST_F(TykReportActionsTest, PersonReportRowsInTheOrderOfTheWalk)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle a = NewProject("A");
  TykMdlProjectOrkHandle b = NewProject("B");
  Book(b, "990118", 0, "1");
  Book(a, "990119", 1, "2");
  Book(b, "990125", 2, "3");
  // Lies after the end of the period, so project A keeps a normal time of 0 although its row
  // exists for the overtime.
  Book(a, "990301", 0, "4");
  TykActPersonReport report;
  report.SetDateFrom(Day("990101"));
  report.SetDateTo(Day("990131"));
  TykMdlPersonOrkHandle ann;
  ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
  ann->ForEachLibItem(report);
  // B was booked in two weeks but has a single row, and it comes first because the walk meets it
  // first. The rows follow the walk and not the alphabet.
  ASSERT_EQ(2, report.Count());
  OrkDString id;
  report.ProjectSum(0).ProjectId(id);
  EXPECT_EQ(OrkDString("B"), id);
  EXPECT_EQ(10, report.ProjectSum(0).NormalTime());
  EXPECT_EQ(30, report.ProjectSum(0).PaidOverTime());
  EXPECT_EQ(20, report.ProjectSum(1).OverTime());
  EXPECT_EQ(0, report.ProjectSum(1).NormalTime());
  EXPECT_EQ(1, report.FindProjectSum("A"));
}

TEST_F(TykReportActionsTest, SumsOfAWeekPerDayAndType)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle a = NewProject("A");
  TykMdlProjectOrkHandle b = NewProject("B");
  Book(a, "990118", 0, "7.5");
  Book(a, "990119", 0, "8");
  Book(b, "990119", 0, "0.5");
  Book(a, "990119", 1, "1.5");
  Book(b, "990124", 2, "0.1");
  TykActSumWeekTime sum;
  // Days are numbered from 1 for Monday. Tuesday adds both projects, 80 + 5 = 85, and the week's
  // normal time is 75 + 85 = 160.
  Week("990118")->ForEachWeekProject(sum);
  EXPECT_EQ(75, sum.NormalTime(1));
  EXPECT_EQ(85, sum.NormalTime(2));
  EXPECT_EQ(15, sum.OverTime(2));
  EXPECT_EQ(1, sum.PaidOverTime(7));
  EXPECT_EQ(160, sum.SumNormalTime());
  EXPECT_EQ(15, sum.SumOverTime());
  EXPECT_EQ(1, sum.SumPaidOverTime());
  // A record removed leaves its day without hours.
  TykMdlTimeRecOrkHandle wednesday = Book(b, "990120", 0, "2");
  // The sums carry over from one walk to the next, so without a reset the hours of the week would
  // be counted twice.
  sum.Reset();
  Week("990118")->ForEachWeekProject(sum);
  EXPECT_EQ(20, sum.NormalTime(3));
  wednesday.DeleteObject();
  sum.Reset();
  Week("990118")->ForEachWeekProject(sum);
  EXPECT_EQ(0, sum.NormalTime(3));
  EXPECT_EQ(160, sum.SumNormalTime());
  sum.Reset();
  EXPECT_EQ(0, sum.SumNormalTime());
  // A day outside 1 to 7 is a programming error: the call stops with the condition quoted here and
  // returns no value.
  EXPECT_STOP(sum.NormalTime(0), "Day >= 1 && Day <= 7");
  EXPECT_STOP(sum.OverTime(8), "Day >= 1 && Day <= 7");
}

TEST_F(TykReportActionsTest, LookupKeepsTheLaterOfTwoWeekProjects)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P");
  Book(project, "990118", 0, "1");
  TykMdlWeekOrkHandle week = Week("990118");
  TykMdlWeekProjectOrkHandle second;
  // The object has to exist in the database before its project can be set and before the week can
  // take it.
  second.NewObject(TykTimeDB);
  second->SetProject(project);
  week->AddWeekProject(second);
  TykActLookupWP lookup;
  lookup.SetProject(project);
  // The walk does not end at the first match, so a later week project for the same project
  // replaces the earlier one.
  week->ForEachWeekProject(lookup);
  EXPECT_TRUE(lookup.Found());
  OrkHandle found;
  lookup.GetWP(found);
  EXPECT_TRUE(found == second);
  TykActCollectWP collect;
  week->ForEachWeekProject(collect);
  EXPECT_EQ(2, collect.Count());
  TykMdlWeekProjectOrkHandle last;
  collect.GetWP(1, last);
  EXPECT_TRUE(last == second);
  // Two entries have the indexes 0 and 1, so 2 is the first one refused.
  EXPECT_STOP(collect.GetWP(2, last), "Index >= 0 && Index < TheArraySize");
}

TEST_F(TykReportActionsTest, WrongObjectsAreReportedAndTheRunGoesOn)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P");
  TykMdlTimeRecOrkHandle record = Book(project, "990118", 0, "1");
  TykActCollectWP collect;
  TykActSumTimeUsed used;
  TykRptProjectSum row("P");
  testing::internal::CaptureStdout();
  // The collecting and the summing action return true, so that a walk continues past a foreign
  // object. The row of a project sum returns false for the same mistake.
  EXPECT_TRUE(collect.Execute(project));
  EXPECT_TRUE(used.Execute(project));
  EXPECT_FALSE(row.Execute(project));
  // The record is accepted after the error and gives 10, so the wrong object left the sum
  // unharmed.
  EXPECT_TRUE(used.Execute(record));
  EXPECT_EQ("***ERROR: Illegal object-type in TykActCollectWP::Execute.\n"
            "***ERROR: Illegal object in TykActSumTimeUsed::Execute\n"
            "***ERROR: Illegal object in TykRptProjectSum::Execute\n\n",
            testing::internal::GetCapturedStdout());
  EXPECT_EQ(0, collect.Count());
  EXPECT_EQ(10, used.NormalTime());
  OrkHandle null;
  // A null handle is treated more strictly than a wrong type: it stops the program at a condition
  // and prints no message to carry on from.
  EXPECT_STOP(collect.Execute(null), "!anAssocObj.IsNull");
}

TEST_F(TykReportActionsTest, ListsOfRecordsAndProjects)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  project->SetDescription("First project");
  NewProject("P2");
  Book(project, "990118", 0, "7.5");
  Book(project, "990119", 1, "0.3");
  Book(project, "990120", 2, "24");
  // The list is added to what the string already holds. Each record gives its day, a letter for
  // its type (n, o or p for the types 0, 1 and 2) and its hours with one decimal.
  OrkDString lines("kept\n");
  TykActSumTimeUsed used;
  used.SetList(&lines);
  project->ForEachAssoc(used, TykAssocPTime);
  EXPECT_EQ(OrkDString("kept\n990118 n 7.5\n990119 o 0.3\n990120 p 24.0\n"), lines);
  EXPECT_EQ(75 + 3 + 240, used.SumTime());
  OrkDStringOrkTmpArray names;
  TykActListProject list;
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  list.SetScope(library);
  testing::internal::CaptureStdout();
  // Without a list to write to, the action reports the mistake and returns false, so a walk would
  // end there. SetNameList has to be called before the library is walked.
  EXPECT_FALSE(list.Execute(project));
  EXPECT_EQ("***ERROR: TykActListProject::Execute TheNameList is nil.\n",
            testing::internal::GetCapturedStdout());
  list.SetNameList(&names);
  library->ForEachLibItem(list);
  // An entry is the id, a tab, a dash, a blank and the description. P2 has none, so its entry ends
  // after the blank.
  EXPECT_EQ("P1\t- First project|P2\t- |", Joined(names));
}
