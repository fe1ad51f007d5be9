/*
 * Turns one time record into diary text; the date is read once, at construction, so sorting and
 * GetText use the same one, while the other fields are read at each call.
 */
#include "TykDiaryEntry.h"

#include "WexTextFormatter.h"

TykDiaryEntry::TykDiaryEntry(const OrkHandle& aRecord)
{
  TheRecord = aRecord;
  TheRecord->Date(TheDate);
}

TykDiaryEntry::~TykDiaryEntry() {}

void TykDiaryEntry::GetText(OrkDString& aOut)
{
  OrkDString hours, type, comment;
  TheDate.Format(aOut);
  TheRecord->HoursText(hours);
  TheRecord->TypeText(type);
  TheRecord->Comment(comment);
  aOut += " / ";
  aOut += hours;
  aOut += " ";
  aOut += type;
  aOut += "\n";
  WexTextFormatter formatter;
  formatter.Format(comment);
  aOut += comment;
  aOut += "\n";
}
