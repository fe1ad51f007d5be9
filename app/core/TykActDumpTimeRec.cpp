#include "TykActDumpTimeRec.h"

#include "QamSaveStream.h"
#include "TykAssocDefs.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"

TykActDumpTimeRec::TykActDumpTimeRec()
    : TykActDump("TykActDumpTimeRec", "TykMdlTimeRec"), TheLastOwners(nullptr)
{
}

TykActDumpTimeRec::~TykActDumpTimeRec() {}

// Each record is read once: kept loaded, they would fill the memory with the
// whole database; read into a copy, they cost no cache entry at all.
bool TykActDumpTimeRec::Execute(OrkHandle& aObj)
{
  TykMdlTimeRec copy;
  if (TheStream == nullptr || !aObj.ReadCopy(copy))
    return TykActDump::Execute(aObj);
  WriteRecord(copy);
  return true;
}

void TykActDumpTimeRec::Write(OrkHandle& aObj)
{
  TykMdlTimeRecOrkHandle record = aObj;
  WriteRecord(*record);
  record.Unload();
}

void TykActDumpTimeRec::WriteRecord(TykMdlTimeRec& aRecord)
{
  if (!aRecord.IsValid()) {
    OrkError("Skipping invalid timrec.\n");
    return;
  }
  OrkDString owner;
  Owner(aRecord, owner);
  if (!IsSelected(aRecord, owner))
    return;
  TheStream->BeginBlock("TykMdlTimeRec");
  aRecord.Dump(*TheStream, owner);
  TheStream->EndBlock();
}

void TykActDumpTimeRec::Owner(TykMdlTimeRec& aRecord, OrkDString& aOut)
{
  aRecord.GetAssocAddresses(WexAssocParent, TheOwners);
  if (TheLastOwners == nullptr || TheLastOwners->first != TheOwners) {
    auto known = TheOwnerIds.find(TheOwners);
    if (known == TheOwnerIds.end()) {
      OrkDString userId;
      aRecord.UserId(userId);
      known = TheOwnerIds.emplace(TheOwners, userId).first;
      NoteWeek(aRecord, userId);
    }
    TheLastOwners = &*known;
  }
  aOut = TheLastOwners->second;
}

size_t TykActDumpTimeRec::AddressesHash::operator()(const std::vector<long>& aAddresses) const
{
  size_t hash = aAddresses.size();
  for (long address : aAddresses)
    hash = hash * 31 + std::hash<long>()(address);
  return hash;
}

void TykActDumpTimeRec::NoteWeek(TykMdlTimeRec& aRecord, const OrkDString& aUserId)
{
  TykMdlWeekProjectOrkHandle weekProject;
  aRecord.WeekProject(weekProject);
  TykMdlWeekOrkHandle week;
  if (weekProject.IsNull() || !weekProject->Week(week))
    return;
  OrkHandleOrkTmpArray weekProjects;
  for (int i = 0, n = week->GetAssocs(TykAssocWeekProject, weekProjects); i < n; i++)
    TheOwnerIds.emplace(std::vector<long>{weekProjects[i].Address()}, aUserId);
  // Neither is read again: kept, they would fill the cache, and every
  // handle read afterwards would look for its object in a larger table.
  weekProject.Unload();
  week.Unload();
}

bool TykActDumpTimeRec::IsSelected(TykMdlTimeRec& aRecord, const OrkDString& aOwner)
{
  if (!TheSelection.TheAllUsers) {
    OrkDString current;
    TykCurrentUser(current);
    if (aOwner != current)
      return false;
  }
  OrkDate date;
  aRecord.Date(date);
  return (!TheSelection.TheFrom.IsSet() || date >= TheSelection.TheFrom) &&
         (!TheSelection.TheTo.IsSet() || date <= TheSelection.TheTo);
}
