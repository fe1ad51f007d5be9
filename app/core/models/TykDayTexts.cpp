/*
 * Converts a day's text only when its time value is new to the map, whose element references
 * survive rehashing.
 */
#include "TykDayTexts.h"

#include "OrkDate.h"
#include "OrkHot.h"
#include "TykMdlTimeRec.h"

ORK_HOT const OrkDString& TykDayTexts::Of(const TykMdlTimeRec& aRecord)
{
  OrkDate date;
  aRecord.Date(date);
  auto [at, added] = TheTexts.try_emplace(date.GetTime());
  if (added)
    aRecord.DateText(at->second);
  return at->second;
}
