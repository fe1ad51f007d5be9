// The days of time records as text, each converted once. A walk over
// thousands of records meets a few hundred days over and over, and a
// conversion to local time costs as much as the rest of a record's text.
#ifndef TYKDAYTEXTS_H
#define TYKDAYTEXTS_H

#include "OrkDString.h"

#include <unordered_map>

class TykMdlTimeRec;

class TykDayTexts
{
public:
  // The record's day as TykMdlTimeRec::DateText gives it; valid while this
  // object lives.
  const OrkDString& Of(const TykMdlTimeRec& aRecord);

private:
  // By the time value of the day.
  std::unordered_map<long, OrkDString> TheTexts;
};

#endif
