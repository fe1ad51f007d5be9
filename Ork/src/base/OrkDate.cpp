#include "OrkDate.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {
const char* const TheMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                     "August", "September", "October", "November", "December"};
const char* const TheDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The largest time value the store can keep (0xFFFFFFFF marks an unset date).
const long TheLastStorable = 0xFFFFFFFEL;
const long TheSecondsPerDay = 86400;

struct DateFields
{
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

bool IsLeapYear(int fullYear)
{
  return (fullYear % 4 == 0 && fullYear % 100 != 0) || fullYear % 400 == 0;
}

int DaysInMonth(int month, int fullYear)
{
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(fullYear) ? 29 : days[month - 1];
}

// Reads "YYMMDD[hh[mm[ss]]]": two digits a field (the last may have one),
// digits only, so that trailing rubbish is refused rather than ignored.
bool ParseFields(const char* text, DateFields& out)
{
  size_t length = strlen(text);
  if (length <= 5 || length > 12 || strspn(text, "0123456789") != length)
    return false;
  int* fields[] = {&out.Year, &out.Month, &out.Day, &out.Hour, &out.Minute, &out.Second};
  for (size_t i = 0; i < length; i += 2)
    *fields[i / 2] = i + 1 < length ? (text[i] - '0') * 10 + (text[i + 1] - '0') : text[i] - '0';
  return true;
}

bool FieldsInRange(const DateFields& f)
{
  return f.Month >= 1 && f.Month <= 12 && f.Day >= 1 && f.Day <= DaysInMonth(f.Month, OrkDate::FullYear(f.Year)) &&
         f.Hour <= 23 && f.Minute <= 59 && f.Second <= 59;
}

// Days since 1970-01-01 of a calendar date (any day overflow is carried).
long DayNumber(int fullYear, int month, int day)
{
  struct tm t = {};
  t.tm_year = fullYear - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return static_cast<long>(timegm(&t)) / TheSecondsPerDay;
}

// 1 Monday .. 7 Sunday; 1970-01-01 was a Thursday.
int IsoWeekDay(long dayNumber)
{
  return static_cast<int>(((dayNumber + 3) % 7 + 7) % 7) + 1;
}

int YearOfDay(long dayNumber)
{
  time_t t = static_cast<time_t>(dayNumber * TheSecondsPerDay);
  struct tm fields;
  gmtime_r(&t, &fields);
  return fields.tm_year + 1900;
}

// A week belongs to the year of its Thursday; counting in days keeps summer
// time out of the week arithmetic.
long ThursdayOfWeek(const struct tm& local)
{
  long day = DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return day - IsoWeekDay(day) + 4;
}

time_t ConvertLocalTime(int fullYear, int month, int day, int hour, int minute, int second)
{
  struct tm t = {};
  t.tm_year = fullYear - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return mktime(&t);
}

// Local time of a calendar date; the C library decides on summer time.
// mktime reads the time-zone file again on every call, so each date is
// converted once: a program reads the same few hundred days over and over.
// A change of the zone setting (TZ) starts afresh.
time_t LocalTime(int fullYear, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
  static thread_local std::map<std::array<int, 6>, time_t> known;
  static thread_local std::string zone;
  // An empty setting means UTC, no setting the system's zone.
  const char* setting = getenv("TZ");
  std::string current = setting != nullptr ? std::string("=") + setting : std::string();
  if (zone != current) {
    zone = current;
    known.clear();
  }
  std::array<int, 6> key = {fullYear, month, day, hour, minute, second};
  auto at = known.find(key);
  if (at != known.end())
    return at->second;
  if (known.size() >= 4096)
    known.clear();
  time_t converted = ConvertLocalTime(fullYear, month, day, hour, minute, second);
  known.emplace(key, converted);
  return converted;
}

bool IsStorable(time_t t)
{
  return t >= 0 && t <= TheLastStorable;
}

// The last days of 2069 lie in week 1 of 2070, which a two-digit week key
// would name as a week of 1970, and the first days of 1970 in a week whose
// Monday lies before the first storable second: a date in either cannot be
// given a week sheet.
bool WeekYearNameable(time_t t)
{
  struct tm local;
  if (localtime_r(&t, &local) == nullptr)
    return false;
  long thursday = ThursdayOfWeek(local);
  return thursday - 3 >= 0 && YearOfDay(thursday) <= OrkDate::FullYear(69);
}

// Dates are formatted by the hundred thousand in a dump: two digits are put
// in directly.
void AppendNumber(OrkDString& out, int value)
{
  if (value >= 0 && value < 100) {
    char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    out.AppendBytes(digits, 2);
    return;
  }
  OrkDString number;
  number.Format("%02d", value);
  out += number;
}

const char* OrdinalSuffix(int day)
{
  switch (day) {
  case 1: case 21: case 31: return "st";
  case 2: case 22: return "nd";
  case 3: case 23: return "rd";
  default: return "th";
  }
}

struct FormatKey
{
  const char* Name;
  void (*Append)(const struct tm& t, OrkDString& out);
};

const FormatKey TheFormatKeys[] = {
  {"month", [](const struct tm& t, OrkDString& out) { AppendNumber(out, t.tm_mon + 1); }},
  {"tmonth", [](const struct tm& t, OrkDString& out) { out += TheMonthNames[t.tm_mon]; }},
  {"year", [](const struct tm& t, OrkDString& out) { AppendNumber(out, t.tm_year % 100); }},
  {"fullyear", [](const struct tm& t, OrkDString& out) { out += t.tm_year + 1900; }},
  {"wday", [](const struct tm& t, OrkDString& out) { out += TheDayNames[t.tm_wday]; }},
  {"hour", [](const struct tm& t, OrkDString& out) { AppendNumber(out, t.tm_hour); }},
  {"minute", [](const struct tm& t, OrkDString& out) { AppendNumber(out, t.tm_min); }},
  {"second", [](const struct tm& t, OrkDString& out) { AppendNumber(out, t.tm_sec); }},
  {"date", [](const struct tm& t, OrkDString& out) { AppendNumber(out, t.tm_mday); }},
  {"tdate", [](const struct tm& t, OrkDString& out) {
     out += t.tm_mday;
     out += OrdinalSuffix(t.tm_mday);
   }},
};

OrkDate CurrentDate()
{
  OrkDate now;
  now.SetNow();
  return now;
}

const FormatKey* FindFormatKey(const char* name)
{
  for (const FormatKey& key : TheFormatKeys)
    if (strcmp(key.Name, name) == 0)
      return &key;
  return nullptr;
}
} // namespace

OrkDate::OrkDate() : TheDate(-1)
{
}

OrkDate::~OrkDate()
{
}

OrkDate& OrkDate::operator=(const OrkDate& other)
{
  TheDate = other.TheDate;
  return *this;
}

bool OrkDate::operator<(const OrkDate& other) const { return TheDate < other.TheDate; }
bool OrkDate::operator>(const OrkDate& other) const { return TheDate > other.TheDate; }
bool OrkDate::operator<=(const OrkDate& other) const { return TheDate <= other.TheDate; }
bool OrkDate::operator>=(const OrkDate& other) const { return TheDate >= other.TheDate; }
bool OrkDate::operator==(const OrkDate& other) const { return TheDate == other.TheDate; }
bool OrkDate::operator!=(const OrkDate& other) const { return TheDate != other.TheDate; }

bool OrkDate::IsSet() const
{
  return TheDate > 0;
}

long OrkDate::SetNow()
{
  TheDate = static_cast<long>(time(nullptr));
  return TheDate;
}

bool OrkDate::SetDate(const OrkDString& text)
{
  DateFields f;
  if (!ParseFields(text, f) || !FieldsInRange(f))
    return false;
  time_t t = LocalTime(FullYear(f.Year), f.Month, f.Day, f.Hour, f.Minute, f.Second);
  // The first hours of 1970 lie before the epoch east of Greenwich.
  if (!IsStorable(t) || !WeekYearNameable(t))
    return false;
  TheDate = static_cast<long>(t);
  return true;
}

bool OrkDate::SetDay(const OrkDString& text)
{
  return text.Length() == 6 && SetDate(text);
}

bool OrkDate::SetTime(long t)
{
  if (t > TheLastStorable)
    return false;
  TheDate = t < 0 ? -1 : t;
  return true;
}

bool OrkDate::SetWeek(int week, int year)
{
  if (year < 0)
    year = CurrentYear();
  if (week <= 0 || week > 53 || year > 99)
    return false;
  int fullYear = FullYear(year);
  long january4 = DayNumber(fullYear, 1, 4);
  long monday = january4 - IsoWeekDay(january4) + 1 + (week - 1) * 7L;
  // Week 1 of 1970 starts in 1969, before the first storable second.
  time_t t = LocalTime(1970, 1, 1 + static_cast<int>(monday));
  if (monday < 0 || !IsStorable(t) || !WeekYearNameable(t))
    return false;
  TheDate = static_cast<long>(t);
  return true;
}

OrkDate& OrkDate::AddDays(int n)
{
  // Whole calendar days at the same local time: a week that gains or loses
  // an hour of summer time still leads to the next Monday, not to Sunday 23:00.
  struct tm local;
  if (!LocalFields(local))
    return *this;
  time_t t = LocalTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday + n, local.tm_hour, local.tm_min,
                       local.tm_sec);
  TheDate = static_cast<long>(t);
  return *this;
}

int OrkDate::Week() const
{
  struct tm local;
  if (!LocalFields(local))
    return -1;
  long thursday = ThursdayOfWeek(local);
  return static_cast<int>((thursday - DayNumber(YearOfDay(thursday), 1, 1)) / 7 + 1);
}

int OrkDate::WeekDay() const
{
  int weekDay = Field(&tm::tm_wday);
  return weekDay == 0 ? 7 : weekDay;
}

int OrkDate::WeekYear() const
{
  struct tm local;
  if (!LocalFields(local))
    return -1;
  return YearOfDay(ThursdayOfWeek(local)) % 100;
}

int OrkDate::Year() const
{
  struct tm local;
  return LocalFields(local) ? local.tm_year % 100 : -1;
}

int OrkDate::Month() const { return Field(&tm::tm_mon, 1); }
int OrkDate::Day() const { return Field(&tm::tm_mday); }
int OrkDate::Hour() const { return Field(&tm::tm_hour); }
int OrkDate::Minute() const { return Field(&tm::tm_min); }
int OrkDate::Second() const { return Field(&tm::tm_sec); }

long OrkDate::GetTime() const
{
  return TheDate;
}

bool OrkDate::IsValid(const OrkDString& text)
{
  DateFields f;
  return ParseFields(text, f) && FieldsInRange(f);
}

OrkDString& OrkDate::Format(OrkDString& out, const char* fmt) const
{
  struct tm local;
  out = "";
  if (!LocalFields(local))
    out = "*****";
  else if (fmt)
    ExpandFormat(out, fmt, &local);
  else
    out.Format("%.3s %.3s%3d %.2d:%.2d:%.2d %d", TheDayNames[local.tm_wday], TheMonthNames[local.tm_mon],
               local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
  return out;
}

OrkDString& OrkDate::FormatDay(OrkDString& out) const
{
  struct tm local;
  if (!LocalFields(local))
    return out = "*****";
  const int fields[] = {local.tm_year % 100, local.tm_mon + 1, local.tm_mday};
  char digits[7];
  for (int i = 0; i < 3; i++) {
    digits[2 * i] = static_cast<char>('0' + fields[i] / 10);
    digits[2 * i + 1] = static_cast<char>('0' + fields[i] % 10);
  }
  digits[6] = '\0';
  return out = digits;
}

// The local fields are taken once for all keys of the format.
bool OrkDate::ExpandFormat(OrkDString& out, const char* fmt) const
{
  struct tm local;
  return ExpandFormat(out, fmt, LocalFields(local) ? &local : nullptr);
}

bool OrkDate::ExpandFormat(OrkDString& out, const char* fmt, const struct tm* local) const
{
  const char* scan = fmt;
  for (const char* open = strstr(scan, "${"); open; open = strstr(scan, "${")) {
    const char* close = strchr(open + 2, '}');
    // A key without its closing brace is plain text.
    if (!close)
      break;
    out.AppendBytes(scan, static_cast<int>(open - scan));
    OrkDString key;
    key.AppendBytes(open + 2, static_cast<int>(close - open - 2));
    if (!ExpandKey(key, local, out))
      return false;
    scan = close + 1;
  }
  out += scan;
  return true;
}

bool OrkDate::ExpandKey(const char* key, OrkDString& out) const
{
  struct tm local;
  return ExpandKey(key, LocalFields(local) ? &local : nullptr, out);
}

bool OrkDate::ExpandKey(const char* key, const struct tm* local, OrkDString& out) const
{
  const FormatKey* found = FindFormatKey(key);
  if (!found) {
    OrkError("Illegal format for date; '${%s}' unknown...\n", key);
    return false;
  }
  if (local != nullptr)
    found->Append(*local, out);
  else
    out += "*****";
  return true;
}

int OrkDate::CurrentYear() { return CurrentDate().Year(); }
int OrkDate::CurrentMonth() { return CurrentDate().Month(); }
int OrkDate::CurrentDay() { return CurrentDate().Day(); }

int OrkDate::FullYear(int twoDigitYear)
{
  return twoDigitYear < 70 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

const char* OrkDate::ClassName() const
{
  return "OrkDate";
}

bool OrkDate::IsOfType(const char* name) const
{
  return strcmp(name, "OrkDate") == 0 || OrkPersistent::IsOfType(name);
}

bool OrkDate::LocalFields(struct tm& out) const
{
  if (TheDate < 0)
    return false;
  time_t t = static_cast<time_t>(TheDate);
  return localtime_r(&t, &out) != nullptr;
}

int OrkDate::Field(int tm::*field, int offset) const
{
  struct tm local;
  return LocalFields(local) ? local.*field + offset : -1;
}
