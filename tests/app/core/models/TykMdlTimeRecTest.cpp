// Hours, time records, week-projects and weeks: keys, sums, links and
// deletion.
#include "TykAssocDefs.h"
#include "TykDayHours.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

// Checks the path of hours from typed text to stored tenths of an hour, and the tree the records
// are filed in: a person has weeks, a week has one week-project per project, and a week-project
// holds records by day and type. A record is linked to its project too, so the tests look at both
// sides after a booking or a deletion. The text and key tests need no database; the others run in
// a transaction with ann as the current user, whose weeks the bookings go to. Refused input is
// expected to leave the old values and the link counts as they were.
TEST(TykHoursText, TextToTenthsIsExact)
{
  // The tenths of a refused row are a filler and are not compared. Digits past the first decimal
  // are cut, so 7.25 gives 72. Both ends have a small margin: -0.0005 still counts as 0 but -0.001
  // is refused, and 24.001 counts as 240 but 24.01 is refused.
  struct Case {
    const char* text;
    bool ok;
    int tenths;
  } cases[] = {
    {"0.3", true, 3},     {"2.3", true, 23},     {"7.5", true, 75},     {"24", true, 240},
    {"24.0", true, 240},  {"24.001", true, 240}, {"24.01", false, 0},   {"24.1", false, 0},
    {"-1", false, 0},     {"-0.0005", true, 0},  {"-0.001", false, 0},  {"x", false, 0},
    {"", false, 0},       {"7,5", true, 75},     {"7.25", true, 72},    {"0.99", true, 9},
    {" 8", true, 80},     {"8h", false, 0},      {"0", true, 0},        {"0.1", true, 1},
    {"1.7", true, 17},    {"4.6", true, 46},     {"9.3", true, 93},     {"16.4", true, 164},
    {"23.9", true, 239},  {"nan", false, 0},     {"inf", false, 0},     {"1e1", false, 0},
    // Only decimal digits with "." or "," as the mark: nothing that a C
    // number reader would take as far as it goes.
    {"0x10", false, 0},   {"0x1p3", false, 0},   {"1_0", false, 0},     {"7,5,0", false, 0},
    {"7.5.", false, 0},   {".5", true, 5},       {"7.", true, 70},      {",", false, 0},
    {"8 ", true, 80},     {"+8", true, 80},      {"- 1", false, 0},     {"24,001", true, 240},
    {"24,0011", false, 0}, {"00024", true, 240}, {"100", false, 0},     {"1 2", false, 0},
    // One rule for a day's end: at most 24.001, however many digits say it.
    {"24.0000001", true, 240}, {"24.0010000", true, 240}, {"24.0010001", false, 0}, {"24.04", false, 0},
    // Many decimals are still cut, never rounded up into the next tenth.
    {"23.99999999999", true, 239}, {"7.4999999999999", true, 74}, {"0.0999999999", true, 0},
  };
  for (const Case& c : cases) {
    // No row expects -7, so a text that is accepted without setting the tenths fails the
    // comparison.
    int tenths = -7;
    EXPECT_EQ(c.ok, TykMdlTimeRec::TextToTenths(c.text, tenths)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.tenths, tenths) << c.text;
    }
  }
}

// Goes through all 241 values of a day. A fraction such as 2.3 is held in binary slightly below
// its value, so a reader that cut such a number could return 22 instead of 23.
TEST(TykHoursText, EveryTenthWrittenAsTextReadsBack)
{
  for (int tenths = 0; tenths <= 240; tenths++) {
    OrkDString text;
    text.Format("%3.1f", tenths / 10.0);
    // Lies outside the range tested, so a result that was never written cannot pass.
    int back = -1;
    ASSERT_TRUE(TykMdlTimeRec::TextToTenths(text, back)) << text;
    EXPECT_EQ(tenths, back) << text;
  }
}

TEST(TykHoursText, TenthsAreWrittenAsOneDecimalFormatsThem)
{
  // The width is a minimum, and 0 means no padding. The values cover the whole range of a 16-bit
  // integer, with snprintf as the measure. Small negative ones matter: -5 must give "-0.5", though
  // -5 / 10 is 0 in whole numbers and carries no sign.
  for (int width : {0, 3, 6, 8, 14}) {
    for (int tenths = -32768; tenths <= 32767; tenths++) {
      char expected[32];
      snprintf(expected, sizeof expected, "at %*.1f", width, tenths / 10.0);
      // The text already holds something, which shows that the tenths are appended and that the
      // padding counts for the number alone.
      OrkDString text("at ");
      TykMdlTimeRec::AppendTenthsText(tenths, text, width);
      // An assertion, so that a general error stops at the first of some 330,000 comparisons
      // instead of reporting each.
      ASSERT_STREQ(expected, text) << tenths << " in " << width;
    }
  }
  // INT_MIN has no positive counterpart in an int, so code that simply negates it would overflow.
  // Its text "-214748364.8" is also longer than the width of 8 and must not be cut.
  for (int tenths : {INT_MIN, INT_MIN + 1, -1000000, 1000000, INT_MAX}) {
    char expected[32];
    snprintf(expected, sizeof expected, "%8.1f", tenths / 10.0);
    OrkDString text;
    TykMdlTimeRec::AppendTenthsText(tenths, text, 8);
    EXPECT_STREQ(expected, text) << tenths;
  }
}

// Types 0, 1 and 2 give n, o and p; another type leaves the key ending at the dash. The day is
// written as it is, without a check of its range, which the rows with -12 and 12345 show.
TEST(TykTimeRecKey, KeysOfDayAndType)
{
  struct Case {
    int day, type;
    const char* key;
  } cases[] = {{1, 0, "1-n"}, {3, 1, "3-o"}, {7, 2, "7-p"}, {1, 5, "1-"}, {2, -1, "2-"}, {-12, 0, "-12-n"}, {12345, 1, "12345-o"}};
  for (const Case& c : cases) {
    OrkDString key;
    TykMdlWeekProject::TimeRecKey(c.day, c.type, key);
    EXPECT_EQ(OrkDString(c.key), key);
  }
}

using TykWeekTest = TykUserDatabaseTest;

TEST_F(TykWeekTest, WeekKeysAcrossYearEnds)
{
  // The year of a key is the year the week is counted in, not that of the day: 1 January 2000
  // falls in 99-52 and 29 December 2003 in 04-01. Years have two digits, so 2001 is 1 as a number
  // and "01" in the key.
  struct Case {
    const char* day;
    const char* key;
    int year, week;
  } cases[] = {{"981231", "98-53", 98, 53}, {"010101", "01-01", 1, 1},
               {"991231", "99-52", 99, 52}, {"000101", "99-52", 99, 52},
               {"031229", "04-01", 4, 1},   {"251229", "26-01", 26, 1},
               {"260101", "26-01", 26, 1},  {"260715", "26-29", 26, 29},
               {"261231", "26-53", 26, 53}, {"270103", "26-53", 26, 53},
               {"270104", "27-01", 27, 1}};
  TykTestTransaction transaction;
  for (const Case& c : cases) {
    OrkDString key;
    TykMdlWeek::WeekKey(Day(c.day), key);
    EXPECT_EQ(OrkDString(c.key), key) << c.day;
    TykMdlWeekOrkHandle week;
    // Creates the week on its first date and must find the same one on the next date that falls in
    // it.
    ASSERT_TRUE(TykMdlWeek::FindWeek(Day(c.day), week, true)) << c.day;
    EXPECT_EQ(c.year, week->Year()) << c.day;
    EXPECT_EQ(c.week, week->WeekNo()) << c.day;
  }
  TykMdlPersonOrkHandle ann;
  ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
  OrkDStringOrkTmpArray names;
  ann->GetLibItemNames(names);
  // Eleven dates make eight weeks, because 99-52, 26-01 and 26-53 are each reached by two dates.
  EXPECT_EQ(8, names.Size());
}

TEST_F(TykWeekTest, FindWeekWithoutCreateCreatesNothing)
{
  TykTestTransaction transaction;
  int before = NumberOfObjects();
  TykMdlWeekOrkHandle week;
  EXPECT_FALSE(TykMdlWeek::FindWeek(Day("260316"), week, false));
  EXPECT_TRUE(week.IsNull());
  EXPECT_EQ(before, NumberOfObjects());
  // There is no such person, so there is nobody to own a week: even with creation allowed, the
  // call fails and leaves no object behind.
  TykSetCurrentUser("nobody");
  EXPECT_FALSE(TykMdlWeek::FindWeek(Day("260316"), week, true));
  EXPECT_EQ(before, NumberOfObjects());
}

TEST_F(TykWeekTest, RecordsAreFiledUnderWeekProjectAndProject)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlTimeRecOrkHandle rec = Book(project, "260316", 0, "7.5");
  OrkDate date;
  rec->Date(date);
  OrkDString text;
  date.Format(text, "${year}${month}${date} ${hour}:${minute}:${second}");
  EXPECT_EQ(OrkDString("260316 01:26:40"), text);
  rec->AsText(text);
  EXPECT_EQ(OrkDString("260316n"), text);
  rec->HoursText(text);
  EXPECT_EQ(OrkDString("7.5"), text);
  EXPECT_EQ(75, rec->Hours());

  TykMdlTimeRecOrkHandle found;
  EXPECT_TRUE(TykMdlTimeRec::FindTimeRec(project, Day("260316"), 0, found));
  EXPECT_TRUE(found == rec);
  // Day and type must both match: neither another type on the same day nor the same type on
  // another day finds the record.
  EXPECT_FALSE(TykMdlTimeRec::FindTimeRec(project, Day("260316"), 1, found));
  EXPECT_FALSE(TykMdlTimeRec::FindTimeRec(project, Day("260317"), 0, found));

  TykMdlProjectOrkHandle linked;
  EXPECT_TRUE(rec->Project(linked));
  EXPECT_TRUE(linked == project);
  EXPECT_EQ(1, project->NumberOfAssocs(TykAssocPTime));
  TykMdlWeekProjectOrkHandle weekProject;
  rec->WeekProject(weekProject);
  ASSERT_FALSE(weekProject.IsNull());
  // The project is reached by a second path, through the week-project, and must be the same object
  // as the one linked to the record itself.
  EXPECT_TRUE(weekProject->Project(linked));
  EXPECT_TRUE(linked == project);
  EXPECT_EQ(1, project->NumberOfAssocs(TykAssocWP));
  TykMdlWeekOrkHandle week;
  ASSERT_TRUE(weekProject->Week(week));
  EXPECT_EQ(12, week->WeekNo());
  TykMdlPersonOrkHandle person;
  rec->Person(person);
  OrkDString id;
  rec->UserId(id);
  EXPECT_EQ(OrkDString("ann"), id);
  // A week that still holds a week-project may not be deleted.
  EXPECT_FALSE(week->CanDelete());
}

TEST_F(TykWeekTest, SecondRecordOfADayAndTypeIsRefused)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlTimeRecOrkHandle first = Book(project, "260316", 1, "2");
  TykMdlTimeRecOrkHandle second;
  second.NewObject(TykTimeDB);
  // Init refuses a day and type that the project already has for this person, but the new object
  // exists by then; the caller has to delete it, as the next line does.
  EXPECT_FALSE(second->Init(project, Day("260316"), 1));
  second.DeleteObject();
  EXPECT_EQ(1, project->NumberOfAssocs(TykAssocPTime));
  EXPECT_EQ(20, first->Hours());
  TykMdlTimeRecOrkHandle found;
  EXPECT_TRUE(TykMdlTimeRec::FindTimeRec(project, Day("260316"), 1, found));
  EXPECT_TRUE(found == first);
  OrkRefusal once = TykMdlTimeRec::MayCreate(project, Day("260316"), 1);
  EXPECT_EQ(OrkDString("Overtime on P1 for 260316 is registered already."), once.Text());
  EXPECT_TRUE(TykMdlTimeRec::MayCreate(project, Day("260316"), 2).IsOk()) << "another type has a record of its own";
  // Create refuses the same duplicate that MayCreate reports, so a caller that does not ask first
  // still cannot add one.
  EXPECT_FALSE(TykMdlTimeRec::Create(project, Day("260316"), 1, 30, second)) << "the model's rule, not rt's alone";
  EXPECT_EQ(1, project->NumberOfAssocs(TykAssocPTime));
}

// The values of a record, one rule for every maker: Create refuses what
// CheckValues refuses and leaves nothing of the record behind.
TEST_F(TykWeekTest, ARecordsValuesAreOneRule)
{
  const struct {
    int type;
    // Wider than the int that Create takes, so that the row with 1L + INT_MAX can be put to
    // CheckValues.
    long tenths;
    const char* comment;
    const char* owner; // the current user; null for the test's person
    const char* refusal;
  } cases[] = {
      {1, 30, "Two lines:\n\tindented", nullptr, ""},
      {0, 0, "", nullptr, ""},
      {2, 240, "", nullptr, ""},
      {3, 10, "", nullptr, "its type is none of n, o and p"},
      {-1, 10, "", nullptr, "its type is none of n, o and p"},
      {0, -1, "", nullptr, "-1 tenths of an hour are less than none"},
      {0, 241, "", nullptr, "241 tenths of an hour are more than a day"},
      {0, 1L + INT_MAX, "", nullptr, "TheHours is far more than a day"},
      {0, 10, "", "nobody", "no person nobody"},
      {0, 10, "a\x01" "b", nullptr, "TheComment: "},
  };
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  // Kept because some rows change the current user; it is set again for the rows without an owner
  // and after the loop.
  OrkDString self;
  TykCurrentUser(self);
  for (const auto& c : cases) {
    TykSetCurrentUser(c.owner != nullptr ? OrkDString(c.owner) : self);
    std::string refusal = static_cast<const char*>(TykMdlTimeRec::CheckValues(c.type, c.tenths, c.comment).Text());
    // The expected text need only be the beginning of the refusal. An empty one would match any
    // text, so the next line also checks that both are empty or neither is.
    EXPECT_EQ(0u, refusal.find(c.refusal)) << c.refusal;
    EXPECT_EQ(refusal.empty(), *c.refusal == '\0') << refusal;
    TykMdlTimeRecOrkHandle record;
    // The limit is tested first, so a value too large for an int never reaches the conversion; for
    // that row Create is not called at all.
    bool made = c.tenths <= INT_MAX && TykMdlTimeRec::Create(project, Day("260316"), c.type, int(c.tenths), record,
                                                              c.comment);
    EXPECT_EQ(refusal.empty() && c.tenths <= INT_MAX, made) << c.refusal;
    EXPECT_EQ(made ? 1 : 0, project->NumberOfAssocs(TykAssocPTime)) << c.refusal;
    if (made) {
      OrkDString comment;
      record->Comment(comment);
      EXPECT_EQ(OrkDString(c.comment), comment);
      // Each row uses the same project and day, so an accepted record is removed again; otherwise
      // a later row could be refused as a duplicate, and the count of one would be wrong.
      record.DeleteObject();
    }
  }
  TykSetCurrentUser(self);
}

// A refused text gives no tenths, so no record can be given any.
TEST_F(TykWeekTest, RefusedHoursKeepTheOldValue)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlTimeRecOrkHandle rec = Book(project, "260316", TykNormalTime, "8");
  for (const char* text : {"x", "-1", "24.1", ""}) {
    // Starts at the record's 80 tenths, so the check below shows that a refused text leaves the
    // caller's variable untouched.
    int tenths = rec->Hours();
    EXPECT_FALSE(TykMdlTimeRec::TextToTenths(text, tenths)) << text;
    EXPECT_EQ(80, tenths) << text;
    EXPECT_EQ(80, rec->Hours()) << text;
  }
  // A blank text is no hours to the day, the others are refused.
  for (const char* text : {"x", "-1", "24.1"}) {
    TykDayHours hours;
    OrkRefusal read = hours.Read(text);
    EXPECT_TRUE(read.IsRefused()) << text;
    EXPECT_EQ(OrkDString("Illegal hours: ") + text, read.Text()) << text;
  }
  TykDayHours blank;
  // The same empty text that TextToTenths refuses is accepted here, because for a day it means
  // that no hours were entered.
  EXPECT_TRUE(blank.Read("").IsOk());
  EXPECT_TRUE(blank.IsNone());
}

TEST_F(TykWeekTest, TenthsOutsideADayKeepTheOldValue)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlTimeRecOrkHandle rec = Book(project, "260316", TykNormalTime, "8");
  // Besides the values just outside the day, these are the edges of 16-bit and of int numbers,
  // where a value narrowed before the range check could change its sign or size and slip through.
  for (int tenths : {-1, TykMdlTimeRec::TheMaxTenths + 1, 32767, 32768, -32768, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(rec->SetHours(tenths)) << tenths;
    EXPECT_EQ(80, rec->Hours()) << tenths;
  }
  // Both ends belong to the range: 240 tenths and 0 are stored.
  EXPECT_TRUE(rec->SetHours(TykMdlTimeRec::TheMaxTenths));
  EXPECT_EQ(240, rec->Hours());
  EXPECT_TRUE(rec->SetHours(0));
  EXPECT_EQ(0, rec->Hours());
  EXPECT_TRUE(rec->SetHours(80));
  EXPECT_EQ(80, rec->Hours());
}

TEST_F(TykWeekTest, SumsPerTypeOverTheWeek)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  Book(project, "260316", 0, "7.5");
  Book(project, "260317", 0, "8");
  Book(project, "260317", 1, "1.5");
  TykMdlWeekOrkHandle week;
  // Nothing is booked on the 18th; any day of a week leads to that week.
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("260318"), week, false));
  TykMdlWeekProjectOrkHandle weekProject;
  ASSERT_TRUE(week->FindWeekProject(project, weekProject, false));
  // Normal time is 75 + 80 = 155 tenths. The 15 tenths of overtime on the 17th count in their own
  // sum, and a type without records sums to 0.
  EXPECT_EQ(155, weekProject->SumNormalTime());
  EXPECT_EQ(15, weekProject->SumOverTime());
  EXPECT_EQ(0, weekProject->SumPaidOverTime());
}

TEST_F(TykWeekTest, TypeTextsAndComments)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  struct Case {
    int type;
    const char* text;
  } cases[] = {{0, "n"}, {1, "o"}, {2, "p"}, {3, "unknown"}};
  for (const Case& c : cases) {
    // All four records share a day and a project; they do not collide because the type is part of
    // the key. Type 3 is none of the known ones and must still have a text.
    TykMdlTimeRecOrkHandle rec = Book(project, "260316", c.type, "1");
    OrkDString text;
    rec->TypeText(text);
    EXPECT_EQ(OrkDString(c.text), text);
  }
  TykMdlTimeRecOrkHandle rec;
  ASSERT_TRUE(TykMdlTimeRec::FindTimeRec(project, Day("260316"), 0, rec));
  EXPECT_FALSE(rec->HasComment());
  // Blanks alone do not count as a comment, whereas the single line end set further down does.
  rec->SetComment("   ");
  EXPECT_FALSE(rec->HasComment());
  // The refused text must not be stored, so the record still has no comment afterwards.
  EXPECT_TRUE(rec->SetComment("\x1b").IsRefused()) << "a control character the dump writes as it is";
  EXPECT_FALSE(rec->HasComment());
  EXPECT_TRUE(rec->SetComment("\t").IsOk()) << "a comment keeps its tabs";
  EXPECT_TRUE(rec->SetComment("\n").IsOk()) << "a comment keeps its lines";
  EXPECT_TRUE(rec->HasComment());
  OrkDString comment;
  rec->Comment(comment);
  EXPECT_EQ(OrkDString("\n"), comment);
  EXPECT_TRUE(rec->IsValid());
}

TEST_F(TykWeekTest, DayCommentsOfTheSevenDays)
{
  TykTestTransaction transaction;
  TykMdlWeekOrkHandle week;
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("260316"), week, true));
  week->SetDayComment(1, "Monday");
  week->SetDayComment(7, "Sunday");
  OrkDString text;
  week->DayComment(1, text);
  EXPECT_EQ(OrkDString("Monday"), text);
  // A day without a comment gives an empty text and overwrites the "Monday" left in the variable.
  week->DayComment(4, text);
  EXPECT_EQ(OrkDString(""), text);
  week->DayComment(7, text);
  EXPECT_EQ(OrkDString("Sunday"), text);
  // Days run from 1 to 7, and one outside stops the program. A death test runs the call in a child
  // process, so the test itself goes on with its week intact.
  EXPECT_DEATH(week->DayComment(0, text), "Day >= 1 && Day <= 7");
  EXPECT_DEATH(week->SetDayComment(8, "x"), "Day >= 1 && Day <= 7");
}

TEST_F(TykWeekTest, InitWithoutProjectStops)
{
  TykTestTransaction transaction;
  TykMdlTimeRecOrkHandle rec;
  rec.NewObject(TykTimeDB);
  TykMdlProjectOrkHandle none;
  // The expected message is a regular expression, so the parentheses of the failed condition have
  // to be escaped.
  EXPECT_DEATH(rec->Init(none, Day("260316"), 0), "!aProject.IsNull\\( \\)");
}

TEST_F(TykWeekTest, DeletingWeekProjectsAndWeeks)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle p1 = NewProject("P1");
  TykMdlProjectOrkHandle p2 = NewProject("P2");
  // Week 12 gets two records on P1 and one on P2, week 13 one on P1. P1 thus has two week-projects
  // and three records, from which the counts below follow.
  TykMdlTimeRecOrkHandle first = Book(p1, "260316", 0, "1");
  Book(p1, "260317", 0, "2");
  TykMdlTimeRecOrkHandle third = Book(p2, "260316", 0, "3");
  TykMdlTimeRecOrkHandle fourth = Book(p1, "260323", 0, "4");
  TykMdlWeekOrkHandle week12;
  TykMdlWeekOrkHandle week13;
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("260316"), week12, false));
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("260323"), week13, false));
  TykMdlWeekProjectOrkHandle other;
  ASSERT_TRUE(week13->FindWeekProject(p1, other, false));

  // A week-project of another week is left alone.
  week12->DeleteWeekProject(other);
  EXPECT_FALSE(other.IsNull());
  EXPECT_EQ(2, p1->NumberOfAssocs(TykAssocWP));

  TykMdlWeekProjectOrkHandle own;
  ASSERT_TRUE(week12->FindWeekProject(p1, own, false));
  week12->DeleteWeekProject(own);
  // Deleting a week-project empties the caller's handle and takes the records in it along: of P1's
  // three records only the one in week 13 is left, and week 12 keeps the week-project of P2.
  EXPECT_TRUE(own.IsNull());
  EXPECT_TRUE(first.IsNull());
  EXPECT_EQ(1, p1->NumberOfAssocs(TykAssocWP));
  EXPECT_EQ(1, p1->NumberOfAssocs(TykAssocPTime));
  EXPECT_EQ(1, week12->NumberOfAssocs(TykAssocWeekProject));

  // Deleting the person deletes its weeks with their records.
  WexModelOrkHandle persons;
  TykMdlPerson::GetPersonLib(persons);
  EXPECT_TRUE(persons->DeleteLibItemQuiet("ann"));
  for (OrkHandle* gone : std::initializer_list<OrkHandle*>{&week12, &week13, &other, &third, &fourth})
    EXPECT_TRUE(gone->IsNull());
  // The projects outlive the person, but their lists must not keep links to the deleted
  // week-projects and records.
  EXPECT_EQ(0, p1->NumberOfAssocs(TykAssocWP));
  EXPECT_EQ(0, p2->NumberOfAssocs(TykAssocWP));
  EXPECT_EQ(0, p1->NumberOfAssocs(TykAssocPTime));
  EXPECT_EQ(0, p2->NumberOfAssocs(TykAssocPTime));
}

TEST_F(TykWeekTest, RecordsSurviveReopen)
{
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project = NewProject("P1");
    // The comment is set through the handle that Book returns; the record is in the database, so
    // it does not depend on that temporary handle.
    Book(project, "260316", 2, "0.3")->SetComment("late");
  }
  Reopen();
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project;
  ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
  TykMdlTimeRecOrkHandle rec;
  ASSERT_TRUE(TykMdlTimeRec::FindTimeRec(project, Day("260316"), 2, rec));
  EXPECT_EQ(3, rec->Hours());
  OrkDString comment;
  rec->Comment(comment);
  EXPECT_EQ(OrkDString("late"), comment);
  // Finding the record and reading its fields must not mark it as changed.
  EXPECT_FALSE(rec->IsUpdated());
}

TEST_F(TykWeekTest, RecordWithoutOwnerHasNoPerson)
{
  TykTestTransaction transaction;
  // The owner of a record is reached through its week-project and the week above it. This record
  // lacks the first step; the one below has a week-project that belongs to no week, so the search
  // stops one step later with a different message.
  TykMdlTimeRecOrkHandle loose;
  loose.NewObject(TykTimeDB);
  EXPECT_FALSE(loose->IsValid());
  TykMdlWeekProjectOrkHandle weekProject;
  weekProject.NewObject(TykTimeDB);
  TykMdlTimeRecOrkHandle filed;
  filed.NewObject(TykTimeDB);
  ASSERT_TRUE(weekProject->AddLibItemQuiet("1-n", filed));
  struct Case {
    // Points to the handles above, so the loop works on those handles and not on copies.
    TykMdlTimeRecOrkHandle* rec;
    const char* error;
  } cases[] = {{&loose, "TykMdlTimeRec without person."},
               {&filed, "TykMdlWeekProject without week (owner)."}};
  for (const Case& c : cases) {
    // The errors go to standard output, so it is caught around the two calls and released before
    // the checks.
    testing::internal::CaptureStdout();
    TykMdlPersonOrkHandle person;
    (*c.rec)->Person(person);
    // A text other than empty shows that UserId leaves its argument alone when there is no person,
    // rather than clearing it.
    OrkDString id("unchanged");
    (*c.rec)->UserId(id);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(person.IsNull()) << c.error;
    EXPECT_EQ(OrkDString("unchanged"), id) << c.error;
    EXPECT_NE(std::string::npos, output.find(c.error)) << output;
  }
}
