// One commented time record of the project diary, with the record's date
// kept for sorting.
#ifndef TYKDIARYENTRY_H
#define TYKDIARYENTRY_H

#include "OrkDate.h"
#include "TykMdlTimeRec.h"

class TykDiaryEntry
{
public:
  explicit TykDiaryEntry(const OrkHandle& aRecord);
  virtual ~TykDiaryEntry();

  OrkDate Date() const { return TheDate; }
  // The record's moment, hours and type letter on one line, then the
  // comment wrapped; needs a transaction.
  void GetText(OrkDString& aOut);

private:
  TykDiaryEntry(const TykDiaryEntry&) = delete;
  TykDiaryEntry& operator=(const TykDiaryEntry&) = delete;

  TykMdlTimeRecOrkHandle TheRecord;
  OrkDate TheDate;
};

#endif
