/*
 * Adds up hours by record type and, when TheList is set, also appends a line for each record with
 * its date, type and hours. A record of a type outside 0 to 2 is listed but not summed.
 */
#include "TykActSumTimeUsed.h"

#include "TykActUtil.h"
#include "TykMdlTimeRec.h"

TykActSumTimeUsed::TykActSumTimeUsed() : TheList(nullptr), TheSums{0, 0, 0} {}

TykActSumTimeUsed::~TykActSumTimeUsed() {}

bool TykActSumTimeUsed::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlTimeRec", "Illegal object in TykActSumTimeUsed::Execute\n",
                     TykActOrkError))
    return true;
  TykMdlTimeRecOrkHandle record = aObj;
  int type = record->Type();
  if (type >= 0 && type <= 2)
    TheSums[type] += record->Hours();
  if (TheList) {
    OrkDString line;
    OrkDString text;
    record->DateText(line);
    record->TypeText(text);
    line += " ";
    line += text;
    record->HoursText(text);
    line += " ";
    line += text;
    TheList->Append(line);
  }
  return true;
}
