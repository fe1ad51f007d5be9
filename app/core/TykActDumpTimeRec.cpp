#include "TykActDumpTimeRec.h"

#include "QamSaveStream.h"
#include "TykAssocDefs.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"

TykActDumpTimeRec::TykActDumpTimeRec() : TykActDump("TykActDumpTimeRec", "TykMdlTimeRec") {}

TykActDumpTimeRec::~TykActDumpTimeRec() {}

// Each record is read once: kept loaded, they would fill the memory with the
// whole database.
void TykActDumpTimeRec::Write(OrkHandle& aObj)
{
  TykMdlTimeRecOrkHandle record = aObj;
  WriteRecord(record);
  record.Unload();
}

void TykActDumpTimeRec::WriteRecord(TykMdlTimeRecOrkHandle& aRecord)
{
  if (!aRecord->IsValid()) {
    OrkError("Skipping invalid timrec.\n");
    return;
  }
  OrkDString owner;
  Owner(aRecord, owner);
  if (!IsSelected(aRecord, owner))
    return;
  TheStream->BeginBlock("TykMdlTimeRec");
  aRecord->Dump(*TheStream, owner);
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
  NoteWeek(aRecord, aOut);
}

void TykActDumpTimeRec::NoteWeek(TykMdlTimeRecOrkHandle& aRecord, const OrkDString& aUserId)
{
  TykMdlWeekProjectOrkHandle weekProject;
  aRecord->WeekProject(weekProject);
  TykMdlWeekOrkHandle week;
  if (weekProject.IsNull() || !weekProject->Week(week))
    return;
  OrkHandleOrkTmpArray weekProjects;
  for (int i = 0, n = week->GetAssocs(TykAssocWeekProject, weekProjects); i < n; i++)
    TheOwnerIds.emplace(std::vector<long>{weekProjects[i].Address()}, aUserId);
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
