// Reads any input as a date (YYMMDD with an optional time), as a date
// format, as a week and as hours, and checks what the readers promise: a
// date read gives back its own text and lies in the week its key names;
// hours are 0 to 24 in tenths and read back from the text they print as.
#include "FuzzScratch.h"
#include "OrkDate.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
void CheckHours(const std::string& aText)
{
  int tenths = -1;
  if (!TykMdlTimeRec::TextToTenths(aText.c_str(), tenths))
    return;
  FuzzRequire(tenths >= 0 && tenths <= 240, "hours within a day", aText);
  OrkDString printed;
  printed.Format("%3.1f", tenths / 10.0);
  int back = -1;
  FuzzRequire(TykMdlTimeRec::TextToTenths(printed, back) && back == tenths, "hours read back", aText);
}

void CheckDate(const std::string& aText)
{
  OrkDate date;
  if (!date.SetDate(aText.c_str()))
    return;
  OrkDString text;
  date.Format(text, "${year}${month}${date}");
  OrkDate back;
  FuzzRequire(back.SetDate(text) && back.Year() == date.Year() && back.Month() == date.Month() &&
                back.Day() == date.Day(),
              "date read back", aText);
  OrkDString key;
  TykMdlWeek::WeekKey(date, key);
  int year = -1;
  int week = -1;
  FuzzRequire(sscanf(key, "%2d-%2d", &year, &week) == 2 && key.Length() == 5, "week key form", aText);
  OrkDate monday;
  FuzzRequire(monday.SetWeek(week, year) && monday.Week() == week && monday.WeekYear() == year &&
                date.Week() == week && date.WeekYear() == year,
              "date in the week of its key", aText);
}

void CheckWeek(const uint8_t* aData, size_t aSize)
{
  if (aSize < 2)
    return;
  int week = aData[0] % 60;
  int year = aData[1] % 100;
  OrkDate date;
  if (!date.SetWeek(week, year))
    return;
  // Week 53 of a year with 52 weeks is week 1 of the next.
  bool named = date.Week() == week && date.WeekYear() == year;
  bool next = week == 53 && date.Week() == 1 && date.WeekYear() == (year + 1) % 100;
  FuzzRequire((named || next) && date.WeekDay() == 1, "week set", std::to_string(week) + " " + std::to_string(year));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
  FuzzQuietOutput();
  std::string text(reinterpret_cast<const char*>(aData), aSize);
  text = text.substr(0, text.find('\0'));
  CheckHours(text);
  CheckDate(text);
  CheckWeek(aData, aSize);
  OrkDate fixed;
  fixed.SetDate("990118");
  OrkDString expanded;
  fixed.ExpandFormat(expanded, text.c_str());
  return 0;
}
