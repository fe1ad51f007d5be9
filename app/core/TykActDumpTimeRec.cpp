#include "TykActDumpTimeRec.h"

#include "QamSaveStream.h"
#include "TykMdlTimeRec.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"

TykActDumpTimeRec::TykActDumpTimeRec() : TykActDump("TykActDumpTimeRec", "TykMdlTimeRec") {}

TykActDumpTimeRec::~TykActDumpTimeRec() {}

void TykActDumpTimeRec::Write(OrkHandle& aObj)
{
  TykMdlTimeRecOrkHandle record = aObj;
  if (!record->IsValid()) {
    OrkError("Skipping invalid timrec.\n");
    return;
  }
  OrkDString owner;
  Owner(record, owner);
  if (!IsSelected(record, owner))
    return;
  TheStream->BeginBlock("TykMdlTimeRec");
  record->Dump(*TheStream, owner);
  TheStream->EndBlock();
}

void TykActDumpTimeRec::Owner(TykMdlTimeRecOrkHandle& aRecord, OrkDString& aOut)
{
  OrkHandleOrkTmpArray owners;
  TheOwners.clear();
  for (int i = 0, n = aRecord->GetAssocs(WexAssocParent, owners); i < n; i++)
    TheOwners.push_back(owners[i].Address());
  auto known = TheOwnerIds.find(TheOwners);
  if (known != TheOwnerIds.end()) {
    aOut = known->second;
    return;
  }
  aRecord->UserId(aOut);
  TheOwnerIds.emplace(TheOwners, aOut);
}

bool TykActDumpTimeRec::IsSelected(TykMdlTimeRecOrkHandle& aRecord, const OrkDString& aOwner)
{
  if (!TheSelection.TheAllUsers) {
    OrkDString current;
    TykCurrentUser(current);
    if (aOwner != current)
      return false;
  }
  OrkDate date;
  aRecord->Date(date);
  return (!TheSelection.TheFrom.IsSet() || date >= TheSelection.TheFrom) &&
         (!TheSelection.TheTo.IsSet() || date <= TheSelection.TheTo);
}
