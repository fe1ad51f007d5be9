#include "TykActDumpTimeRec.h"

#include "QamSaveStream.h"
#include "TykAssocDefs.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"

TykActDumpTimeRec::TykActDumpTimeRec()
    : TykActDump("TykActDumpTimeRec", "TykMdlTimeRec"), TheHasLast(false)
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
  const OrkDString& owner = Owner(aRecord);
  if (!IsSelected(aRecord, owner))
    return;
  TheStream->BeginBlock("TykMdlTimeRec");
  aRecord.Dump(*TheStream, owner);
  TheStream->EndBlock();
}

const OrkDString& TykActDumpTimeRec::Owner(TykMdlTimeRec& aRecord)
{
  aRecord.GetAssocAddresses(WexAssocParent, TheOwners);
  if (TheHasLast && TheOwners == TheLastOwners)
    return TheLastUserId;
  TheHasLast = true;
  TheLastOwners = TheOwners;
  auto known = TheOwners.size() == 1 ? TheUserIds.find(TheOwners[0]) : TheUserIds.end();
  if (known != TheUserIds.end()) {
    TheLastUserId = known->second;
  } else {
    aRecord.UserId(TheLastUserId);
    NoteWeek(aRecord, TheLastUserId);
  }
  return TheLastUserId;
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
    TheUserIds.emplace(weekProjects[i].Address(), aUserId);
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
