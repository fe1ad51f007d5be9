#include "TykActSumTimeUsed.h"

#include "TykActUtil.h"
#include "TykMdlTimeRec.h"

TykActSumTimeUsed::TykActSumTimeUsed() : TheList(nullptr), TheSums{0, 0, 0} {}

TykActSumTimeUsed::~TykActSumTimeUsed() {}

// A record that is not loaded is read into the copy: summing a project's
// records then costs no object, cache entry or reference per record.
bool TykActSumTimeUsed::Execute(OrkHandle& aObj)
{
  if (aObj.ReadCopy(TheCopy)) {
    Add(TheCopy);
    return true;
  }
  if (!TykActAccepts(aObj, "TykMdlTimeRec", "Illegal object in TykActSumTimeUsed::Execute\n",
                     TykActOrkError))
    return true;
  TykMdlTimeRecOrkHandle record = aObj;
  Add(*record);
  return true;
}

void TykActSumTimeUsed::Add(const TykMdlTimeRec& aRecord)
{
  int type = aRecord.Type();
  if (TykIsTimeType(type))
    TheSums[type] += aRecord.Hours();
  if (TheList) {
    *TheList += TheDayTexts.Of(aRecord);
    *TheList += ' ';
    aRecord.AppendTypeText(*TheList);
    *TheList += ' ';
    TykMdlTimeRec::AppendTenthsText(aRecord.Hours(), *TheList);
    *TheList += '\n';
  }
}
