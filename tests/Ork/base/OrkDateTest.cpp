/*
 * Checks OrkDate, which holds a time in seconds and reads and writes it as local calendar fields.
 * Dates are mostly built from compact texts of year, month and day with two digits each,
 * optionally followed by a time of day. The tests then ask for fields, weeks, formatted text or
 * the 32-bit stored form. Local fields depend on the process-wide time zone, so tests that need a
 * certain zone create a ScopedTimeZone first and build and compare their dates while it lives.
 */
#include "OrkDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {
// Runs a test body in a given time zone and puts the old one back.
class ScopedTimeZone
{
public:
  explicit ScopedTimeZone(const char* zone)
  {
    // A missing TZ is remembered apart from an empty one, because the C library takes an empty
    // value as UTC and a missing one as the system's zone.
    const char* old = getenv("TZ");
    TheHadZone = old != nullptr;
    // The text is copied because the setenv below may invalidate the pointer that getenv returned.
    TheOldZone = old ? old : "";
    setenv("TZ", zone, 1);
    // The C library's zone data follows the changed variable once tzset has read it.
    tzset();
  }
  // Running in the destructor, this also restores the zone when a failed ASSERT leaves the test
  // early.
  ~ScopedTimeZone()
  {
    if (TheHadZone)
      setenv("TZ", TheOldZone.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  bool TheHadZone;
  std::string TheOldZone;
};

// The zones lie on both sides of UTC and in both hemispheres, so summer time falls in opposite
// halves of the year. Kolkata adds an offset with a half hour.
const char* const TheZones[] = {"UTC", "Europe/Berlin", "America/New_York", "Australia/Sydney", "Asia/Kolkata"};

// A refused text fails the expectation but does not end the test, which goes on with an unset
// date.
OrkDate DateOf(const char* text)
{
  OrkDate date;
  EXPECT_TRUE(date.SetDate(text)) << text;
  return date;
}

// The key uses the year the week belongs to, not the calendar year: 1 January 2000 gives "99-52".
std::string WeekKey(const OrkDate& date)
{
  OrkDString key;
  key.Format("%02d-%02d", date.WeekYear(), date.Week());
  return std::string(key);
}

// Without a format the date is written in the plain form of the C library's ctime.
std::string Formatted(const OrkDate& date, const char* fmt = nullptr)
{
  OrkDString out;
  return std::string(date.Format(out, fmt));
}
} // namespace

// Failures show the date as text, not as bytes.
void PrintTo(const OrkDate& date, std::ostream* os)
{
  // googletest finds this function through the namespace of OrkDate, so it has to stay outside the
  // unnamed namespace.
  OrkDString text;
  *os << date.GetTime() << " (" << static_cast<const char*>(date.Format(text)) << ")";
}

TEST(OrkDate, NewDateIsUnsetAndAnswersMinusOne)
{
  OrkDate date;
  EXPECT_FALSE(date.IsSet());
  EXPECT_EQ(-1, date.GetTime());
  for (int field : {date.Week(), date.WeekDay(), date.WeekYear(), date.Year(), date.Month(), date.Day(),
                    date.Hour(), date.Minute(), date.Second()})
    EXPECT_EQ(-1, field);
  EXPECT_EQ("*****", Formatted(date));
  EXPECT_EQ("*****", Formatted(date, "${year}"));
  // ExpandFormat appends to the text it is given and writes the stars once per key, while Format
  // answers a single run of stars for the whole unset date.
  OrkDString out("<");
  EXPECT_TRUE(date.ExpandFormat(out, "${year}-${tmonth}"));
  EXPECT_EQ("<*****-*****", std::string(out));
  EXPECT_STREQ("OrkDate", date.ClassName());
  EXPECT_TRUE(date.IsOfType("OrkDate"));
  EXPECT_FALSE(date.IsOfType("OrkDString"));
}

TEST(OrkDate, CompactTextsAreCheckedWithTheYearWindow)
{
  struct Case { const char* text; bool valid; };
  // Leap days follow the year window: 00 and 28 mean 2000 and 2028 and have one, 99 and 26 mean
  // 1999 and 2026 and have none. Form and calendar are checked here, not whether the date can be
  // stored: 700101 passes, though SetDate refuses it.
  const Case cases[] = {
    {"991231", true},       {"000229", true},       {"990229", false},     {"210101", true},
    {"260229", false},      {"280229", true},       {"691231", true},      {"700101", true},
    {"9912", false},        {"99123", false},       {"991232", false},     {"991301", false},
    {"990001", false},      {"990100", false},      {"991231235959", true}, {"991231236000", false},
    {"991231240000", false}, {"9912312359591", false}, {"99-12-31", false},  {"991231ab", false},
    {" 91231", false},      {"9912311", true},      {"260431", false},     {"261214", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.valid, OrkDate::IsValid(c.text)) << c.text;
}

TEST(OrkDate, SetDateReadsLocalFieldsAndRefusesBadTexts)
{
  ScopedTimeZone zone("Europe/Berlin");
  struct Case { const char* text; int year, month, day, hour, minute, second, weekDay; };
  // Week days run from 1 for Monday to 7 for Sunday, and months count from 1. A single digit after
  // the day is read as the hour, so 9912311 is one o'clock.
  const Case cases[] = {
    {"991231", 99, 12, 31, 0, 0, 0, 5},
    {"000229", 0, 2, 29, 0, 0, 0, 2},
    {"261214093015", 26, 12, 14, 9, 30, 15, 1},
    {"690615", 69, 6, 15, 0, 0, 0, 6},
    {"691229", 69, 12, 29, 0, 0, 0, 7},
    {"700105", 70, 1, 5, 0, 0, 0, 1},
    {"9912311", 99, 12, 31, 1, 0, 0, 5},
  };
  for (const Case& c : cases) {
    OrkDate date = DateOf(c.text);
    EXPECT_EQ(c.year, date.Year()) << c.text;
    EXPECT_EQ(c.month, date.Month()) << c.text;
    EXPECT_EQ(c.day, date.Day()) << c.text;
    EXPECT_EQ(c.hour, date.Hour()) << c.text;
    EXPECT_EQ(c.minute, date.Minute()) << c.text;
    EXPECT_EQ(c.second, date.Second()) << c.text;
    EXPECT_EQ(c.weekDay, date.WeekDay()) << c.text;
  }
  OrkDate date = DateOf("991231");
  // 691230 is a Monday whose week is the first of 2070, and the two digits 70 stand for 1970, so
  // the last two days of 2069 are refused although the calendar has them.
  for (const char* bad : {"990229", "9912", "991231ab", "700101", "691230", "691231"})
    EXPECT_FALSE(date.SetDate(bad)) << bad;
  EXPECT_EQ(DateOf("991231"), date) << "a refused text leaves the date alone";
}

// The first days of 1970 lie in a week that began in 1969, before the first
// storable second: its sheet cannot be made, so none of its dates is taken,
// in any zone. The first Monday is.
TEST(OrkDate, TheFirstDaysOf1970AreRefusedWithTheirWeek)
{
  // Local midnight of 1 January 1970 lies before second 0 in Berlin and after it in New York, yet
  // both zones must give the same answers.
  for (const char* zoneName : {"Europe/Berlin", "America/New_York"}) {
    ScopedTimeZone zone(zoneName);
    OrkDate date;
    for (const char* text : {"700101", "700102", "700104", "7001042359"})
      EXPECT_FALSE(date.SetDate(text)) << text << " in " << zoneName;
    ASSERT_TRUE(date.SetDate("700105")) << zoneName;
    EXPECT_EQ("70-02", WeekKey(date));
    OrkDate monday;
    // The Monday of this week would be 29 December 1969.
    EXPECT_FALSE(monday.SetWeek(1, 70)) << zoneName;
  }
}

TEST(OrkDate, WeekKeysAcrossYearEnds)
{
  struct Case { const char* text; const char* key; };
  // A week belongs to the year that holds its Thursday. 29 December 2003 is a Monday with its
  // Thursday on 1 January 2004, hence "04-01"; 3 January 1999 is a Sunday whose Thursday was in
  // 1998, hence "98-53".
  const Case cases[] = {
    {"991231", "99-52"}, {"000101", "99-52"}, {"031229", "04-01"}, {"040101", "04-01"},
    {"990104", "99-01"}, {"990103", "98-53"}, {"991227", "99-52"}, {"201231", "20-53"},
    {"210104", "21-01"}, {"260101", "26-01"}, {"261214", "26-51"}, {"261231", "26-53"},
    {"270101", "26-53"}, {"690615", "69-24"}, {"700105", "70-02"}, {"380120", "38-03"},
  };
  for (const char* zoneName : TheZones) {
    ScopedTimeZone zone(zoneName);
    for (const Case& c : cases)
      EXPECT_EQ(c.key, WeekKey(DateOf(c.text))) << c.text << " in " << zoneName;
  }
}

TEST(OrkDate, SetWeekGivesMondayMidnight)
{
  struct Case { int week, year; const char* monday; };
  // Week 53 is accepted for a year with 52 weeks and gives the Monday after the last one: week 52
  // of 1999 starts on 991227, so week 53 gives 000103.
  const Case cases[] = {
    {1, 4, "031229"},  {1, 99, "990104"}, {53, 98, "981228"}, {53, 99, "000103"}, {27, 99, "990705"},
    {1, 26, "251229"}, {51, 26, "261214"}, {53, 26, "261228"}, {24, 69, "690610"}, {2, 70, "700105"},
  };
  for (const char* zoneName : TheZones) {
    ScopedTimeZone zone(zoneName);
    for (const Case& c : cases) {
      OrkDate date;
      EXPECT_TRUE(date.SetWeek(c.week, c.year)) << c.week << "/" << c.year;
      // A text without a time means midnight, so this equality checks the time of day as well as
      // the date.
      EXPECT_EQ(DateOf(c.monday), date) << c.week << "/" << c.year << " in " << zoneName;
    }
  }
}

TEST(OrkDate, SetWeekRefusesWeeksOutOfRange)
{
  ScopedTimeZone zone("Europe/Berlin");
  struct Case { int week, year; };
  // Weeks run from 1 to 53 and years have two digits. Week 53 of 69 would start on 691230, one of
  // the days SetDate refuses as well.
  const Case cases[] = {{0, 99}, {-1, 99}, {54, 99}, {1, 100}, {1, 70}, {53, 69}};
  OrkDate date = DateOf("261214");
  for (const Case& c : cases)
    EXPECT_FALSE(date.SetWeek(c.week, c.year)) << c.week << "/" << c.year;
  // The refused weeks must not have touched the date set before the loop.
  EXPECT_EQ(DateOf("261214"), date);
}

TEST(OrkDate, SetWeekWithNegativeYearTakesTheCurrentYear)
{
  OrkDate date;
  // Week 20 lies in the middle of the year, so its week year and the calendar year are the same.
  ASSERT_TRUE(date.SetWeek(20, -1));
  EXPECT_EQ(20, date.Week());
  EXPECT_EQ(OrkDate::CurrentYear(), date.WeekYear());
}

// A Monday at local midnight in summer must not fall back into the week
// before just because the year began in winter time.
TEST(OrkDate, WeeksDoNotDependOnSummerTime)
{
  for (const char* zoneName : TheZones) {
    ScopedTimeZone zone(zoneName);
    OrkDate july = DateOf("990705");
    EXPECT_EQ(27, july.Week()) << zoneName;
    EXPECT_EQ(1, july.WeekDay()) << zoneName;
    // 1999 starts on a Friday and has 52 weeks; 2026 starts on a Thursday and has 53.
    for (int year : {99, 26}) {
      OrkDate monday;
      ASSERT_TRUE(monday.SetWeek(1, year));
      int weeks = 0;
      // The walk goes from Monday to Monday until the week year changes, so the counter must match
      // each week number and end at the number of weeks in that year.
      while (monday.WeekYear() == year) {
        weeks++;
        EXPECT_EQ(weeks, monday.Week()) << zoneName << " " << Formatted(monday);
        EXPECT_EQ(1, monday.WeekDay()) << zoneName << " " << Formatted(monday);
        // Steps of a fixed 168 hours would land on 23 or 1 o'clock after a change of the clock.
        EXPECT_EQ(0, monday.Hour()) << zoneName << " " << Formatted(monday);
        OrkDate sunday = monday;
        sunday.AddDays(6);
        EXPECT_EQ(weeks, sunday.Week()) << zoneName << " " << Formatted(sunday);
        EXPECT_EQ(7, sunday.WeekDay()) << zoneName << " " << Formatted(sunday);
        monday.AddDays(7);
      }
      EXPECT_EQ(year == 26 ? 53 : 52, weeks) << zoneName;
    }
  }
}

TEST(OrkDate, AddDaysKeepsTheLocalTimeOverSummerTimeChanges)
{
  ScopedTimeZone zone("Europe/Berlin");
  struct Case { const char* from; int days; const char* to; };
  // Berlin left summer time on 31 October 1999, so the seven days from 991025 last 169 hours;
  // those from 990322 last 167. Stepping by calendar days keeps midnight in both.
  const Case cases[] = {
    {"991025", 7, "991101"},         {"990322", 7, "990329"},         {"991101", -7, "991025"},
    {"261026120000", 1, "261027120000"}, {"991231", 1, "000101"},        {"000228", 1, "000229"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateOf(c.to), DateOf(c.from).AddDays(c.days)) << c.from << " + " << c.days;
  OrkDate unset;
  EXPECT_FALSE(unset.AddDays(3).IsSet()) << "an unset date stays unset";
}

TEST(OrkDate, FormatKeys)
{
  ScopedTimeZone zone("UTC");
  struct Case { const char* text; const char* fmt; const char* expected; };
  // The ending of ${tdate} follows the last digit except from 11 to 13, so 21 gives "21st" but 11
  // gives "11th". A dollar sign without a complete pair of braces is copied as plain text.
  const Case cases[] = {
    {"991231235958", "${year}${month}${date}", "991231"},
    {"000101", "${year}${month}${date}", "000101"},
    {"261214", "${wday} ${tmonth} ${date}  ${year}", "Monday December 14  26"},
    {"261214", "${wday} ${date} ${tmonth} ${fullyear}", "Monday 14 December 2026"},
    {"991231", "${fullyear}", "1999"},
    {"690101", "${fullyear}", "2069"},
    {"990705", "Fecha: ${date}-${month}-${year}", "Fecha: 05-07-99"},
    {"990705070809", "${hour}:${minute}:${second}", "07:08:09"},
    {"990722", "${tdate}", "22nd"},
    {"990711", "${tdate}", "11th"},
    {"990701", "${tdate}", "1st"},
    {"990721", "${tdate}", "21st"},
    {"990731", "${tdate}", "31st"},
    {"990703", "${tdate}", "3rd"},
    {"990723", "${tdate}", "23rd"},
    {"990713", "${tdate}", "13th"},
    {"990712", "${tdate}", "12th"},
    {"990702", "${tdate}", "2nd"},
    {"990101", "no keys at all", "no keys at all"},
    {"990101", "$year ${year", "$year ${year"},
    {"990101", "${year}${", "99${"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, Formatted(DateOf(c.text), c.fmt)) << c.text << " " << c.fmt;
    OrkDString day;
    // FormatDay must write the same text as this format, so the rows that use it check both.
    if (strcmp(c.fmt, "${year}${month}${date}") == 0) {
      EXPECT_EQ(c.expected, std::string(DateOf(c.text).FormatDay(day))) << c.text;
    }
  }
  OrkDString day;
  EXPECT_EQ("*****", std::string(OrkDate().FormatDay(day))) << "an unset date";
}

TEST(OrkDate, UnknownKeyIsReportedAndEndsTheExpansion)
{
  ScopedTimeZone zone("UTC");
  OrkDate date = DateOf("990705");
  OrkDString out("<");
  testing::internal::CaptureStdout();
  // Text written before the unknown key stays and what follows is dropped: "<" grows by "05" and
  // "." and the year is not reached.
  EXPECT_FALSE(date.ExpandFormat(out, "${date}.${hours}.${year}"));
  EXPECT_EQ("***ERROR: Illegal format for date; '${hours}' unknown...\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ("<05.", std::string(out));

  testing::internal::CaptureStdout();
  // Keys are case-sensitive, and Format still answers the text it had built up to the unknown key.
  EXPECT_EQ("Fecha ", Formatted(date, "Fecha ${Year}"));
  // Fetching the output ends the capture; googletest allows one at a time, so the next
  // CaptureStdout depends on it.
  testing::internal::GetCapturedStdout();

  // A key of 300 letters must appear uncut in the message.
  OrkDString longKey(std::string(300, 'k').c_str());
  testing::internal::CaptureStdout();
  EXPECT_FALSE(date.ExpandKey(longKey, out));
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find(std::string(300, 'k')));
}

TEST(OrkDate, PlainFormatIsTheCLibraryTimeText)
{
  for (const char* zoneName : TheZones) {
    ScopedTimeZone zone(zoneName);
    for (const char* text : {"990705070809", "000101", "261214235959", "690101"}) {
      OrkDate date = DateOf(text);
      time_t t = date.GetTime();
      // ctime returns a shared static buffer, so its text is copied before another call can
      // overwrite it. The newline at its end is removed below.
      std::string expected = ctime(&t);
      expected.pop_back();
      EXPECT_EQ(expected, Formatted(date)) << text << " in " << zoneName;
    }
  }
}

TEST(OrkDate, ComparesTimesWithUnsetEarliest)
{
  // An unset date holds -1, which sorts it before the times set here.
  OrkDate unset, early, late;
  early.SetTime(1000);
  late.SetTime(2000);
  EXPECT_TRUE(unset < early);
  EXPECT_TRUE(early < late && early <= late && late > early && late >= early);
  EXPECT_TRUE(early != late && !(early == late));
  OrkDate copy;
  copy = late;
  EXPECT_TRUE(copy == late && copy >= late && copy <= late);
}

TEST(OrkDate, TimeValuesFitThirtyTwoUnsignedBits)
{
  ScopedTimeZone zone("UTC");
  struct Case { long time; uint32_t stored; };
  // The largest time is 4294967294, because the next value has the same 32 bits as the -1 of an
  // unset date.
  const Case cases[] = {
    {1, 1u}, {915148800, 915148800u}, {2147483647, 2147483647u}, {2147483648L, 2147483648u},
    {4102444800L, 4102444800u}, {4294967294L, 4294967294u},
  };
  for (const Case& c : cases) {
    OrkDate date;
    ASSERT_TRUE(date.SetTime(c.time)) << c.time;
    EXPECT_EQ(c.stored, date.StoredTime()) << c.time;
    OrkDate restored;
    restored.SetStoredTime(date.StoredTime());
    EXPECT_EQ(date, restored) << c.time;
  }
  OrkDate date;
  EXPECT_EQ(0xFFFFFFFFu, date.StoredTime()) << "an unset date keeps the bytes of -1";
  date.SetStoredTime(0xFFFFFFFFu);
  EXPECT_FALSE(date.IsSet());
  date.SetStoredTime(4102444800u);
  EXPECT_EQ(1, date.Month());
  EXPECT_EQ(5, date.WeekDay()) << "1 January 2100 is a Friday";
  // Times that do not fit are refused and leave the earlier value in place, as the check after the
  // next line shows.
  EXPECT_FALSE(date.SetTime(4294967295L));
  EXPECT_FALSE(date.SetTime(5000000000L));
  EXPECT_EQ(4102444800L, date.GetTime());
  // A negative time is accepted and makes the date unset, so -5 reads back as -1.
  EXPECT_TRUE(date.SetTime(-5));
  EXPECT_EQ(-1, date.GetTime());
}

TEST(OrkDate, DatesAfter2038)
{
  ScopedTimeZone zone("Europe/Berlin");
  OrkDate date = DateOf("380120");
  // Signed 32-bit seconds end on 19 January 2038; the stored form is unsigned and brings the
  // following day back unchanged.
  EXPECT_GT(date.GetTime(), 2147483647L);
  OrkDate restored;
  restored.SetStoredTime(date.StoredTime());
  EXPECT_EQ("380120", Formatted(restored, "${year}${month}${date}"));
  EXPECT_EQ("38-03", WeekKey(restored));
}

TEST(OrkDate, CurrentFieldsAgreeWithTheClock)
{
  OrkDate now;
  now.SetNow();
  EXPECT_TRUE(now.IsSet());
  // Read the clock on both sides, so that a test running over midnight
  // still has one matching answer.
  auto today = []() {
    time_t t = time(nullptr);
    struct tm local;
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 2026 is held as 126 and becomes 26, the
    // two-digit form that CurrentYear uses.
    return std::to_string(local.tm_year % 100) + "/" + std::to_string(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_mday);
  };
  std::string before = today();
  std::string current = std::to_string(OrkDate::CurrentYear()) + "/" + std::to_string(OrkDate::CurrentMonth()) +
                        "/" + std::to_string(OrkDate::CurrentDay());
  std::string after = today();
  EXPECT_TRUE(current == before || current == after) << current;
}

TEST(OrkDate, FullYearWindow)
{
  struct Case { int two, full; };
  // The window turns over between 69 and 70: 0 to 69 mean 2000 to 2069, and 70 to 99 mean 1970 to
  // 1999.
  const Case cases[] = {{0, 2000}, {20, 2020}, {21, 2021}, {26, 2026}, {69, 2069}, {70, 1970}, {99, 1999}};
  for (const Case& c : cases)
    EXPECT_EQ(c.full, OrkDate::FullYear(c.two)) << c.two;
}
