#include "TykActDumpTimeRec.h"

#include "QamSaveStream.h"
#include "TykMdlTimeRec.h"
#include "TykUtil.h"

TykActDumpTimeRec::TykActDumpTimeRec() : TykActDump("TykActDumpTimeRec", "TykMdlTimeRec") {}

TykActDumpTimeRec::~TykActDumpTimeRec() {}

void TykActDumpTimeRec::Write(OrkHandle& aObj)
{
  TykMdlTimeRecOrkHandle record = aObj;
  if (!record->IsValid()) {
    OrkError("Skipping invalid timrec.\n");
    return;
  }
  if (!IsSelected(record))
    return;
  TheStream->BeginBlock("TykMdlTimeRec");
  record->Dump(*TheStream);
  TheStream->EndBlock();
}

bool TykActDumpTimeRec::IsSelected(TykMdlTimeRecOrkHandle& aRecord)
{
  if (!TheSelection.TheAllUsers) {
    OrkDString owner;
    OrkDString current;
    aRecord->UserId(owner);
    TykCurrentUser(current);
    if (owner != current)
      return false;
  }
  OrkDate date;
  aRecord->Date(date);
  return (!TheSelection.TheFrom.IsSet() || date >= TheSelection.TheFrom) &&
         (!TheSelection.TheTo.IsSet() || date <= TheSelection.TheTo);
}
