// A point in time: seconds since 1970-01-01 00:00 UTC, read in local time.
// Years are two-digit everywhere: 00..69 stand for 2000..2069 and 70..99 for
// 1970..1999. Weeks are calendar weeks (Monday first; week 1 holds the
// year's first Thursday) and are counted in calendar days, so summer time
// never moves a date into a neighbouring week.
#ifndef ORKDATE_H
#define ORKDATE_H

#include "OrkDString.h"
#include "OrkPersistent.h"

#include <cstdint>
#include <ctime>

class OrkDate final : public OrkPersistent
{
public:
  OrkDate();
  OrkDate(const OrkDate& other) = default;
  virtual ~OrkDate();

  OrkDate& operator=(const OrkDate& other);
  bool operator<(const OrkDate& other) const;
  bool operator>(const OrkDate& other) const;
  bool operator<=(const OrkDate& other) const;
  bool operator>=(const OrkDate& other) const;
  bool operator==(const OrkDate& other) const;
  bool operator!=(const OrkDate& other) const;

  bool IsSet() const;
  long SetNow();
  bool SetDate(const OrkDString& text);
  // A day typed by a person: exactly six digits YYMMDD, no time of day
  // (a seventh digit would be read as an hour). False changes nothing.
  bool SetDay(const OrkDString& text);
  bool SetTime(long t);
  bool SetWeek(int week, int year);
  OrkDate& AddDays(int n);

  int Week() const;
  int WeekDay() const;
  int WeekYear() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  long GetTime() const;

  // The time value as the store keeps it: 32 bits, unsigned, so that dates
  // up to 2106 fit; an unset date is 0xFFFFFFFF (the bytes a signed -1 had).
  uint32_t StoredTime() const { return TheDate < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(TheDate); }
  void SetStoredTime(uint32_t stored) { TheDate = stored == 0xFFFFFFFFu ? -1 : static_cast<long>(stored); }

  static bool IsValid(const OrkDString& text);
  OrkDString& Format(OrkDString& out, const char* fmt = nullptr) const;
  // What Format with "${year}${month}${date}" gives, without reading the
  // format: a dump writes it for every record.
  OrkDString& FormatDay(OrkDString& out) const;
  bool ExpandFormat(OrkDString& out, const char* fmt) const;
  bool ExpandKey(const char* key, OrkDString& out) const;

  static int CurrentYear();
  static int CurrentMonth();
  static int CurrentDay();
  // The four-digit year of a two-digit one: 00..69 -> 2000..2069, 70..99 -> 1970..1999.
  static int FullYear(int twoDigitYear);

  const char* ClassName() const override;
  bool IsOfType(const char* name) const override;
  // Stores the time value as a 32-bit long (defined in OrkDateAttributes.cpp).
  void Attributes(OrkSaveDevice& aDevice) override;
  // The same by the device's own type: the data file's device reads a date
  // in every time record (see OrkFileSave).
  template <class Device>
  void Fields(Device& aDevice)
  {
    aDevice.BeginClass("OrkDate");
    OrkPersistent::Fields(aDevice);
    short version = 0;
    aDevice.Attribute("_theVersion", version);
    // The record holds 32 bits; the stored time keeps its bit pattern.
    long stored = static_cast<int32_t>(StoredTime());
    aDevice.Attribute("TheDate", stored);
    if (aDevice.IsRestore())
      SetStoredTime(static_cast<uint32_t>(stored));
    aDevice.EndClass();
  }

private:
  bool LocalFields(struct tm& out) const;
  // Appends the key's field of the local fields (null: not known).
  bool ExpandKey(const char* key, const struct tm* local, OrkDString& out) const;
  // Appends the format with its keys taken from the local fields (null: not known).
  bool ExpandFormat(OrkDString& out, const char* fmt, const struct tm* local) const;
  int Field(int tm::*field, int offset = 0) const;

  long TheDate;
};

#endif
