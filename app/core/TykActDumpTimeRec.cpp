/*
 * Writes the time records that pass the selection, finding each record's user with as few reads as
 * it can. Execute and Write both end in WriteRecord, which asks Owner for the user id, tests it
 * together with the date, and writes the block. Owner keeps its answers between records, so one
 * action object should serve a whole run of them.
 */
#include "TykActDumpTimeRec.h"

#include "QamSaveStream.h"
#include "TykAssocDefs.h"
#include "TykMdlPerson.h"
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

// Works on the record in memory instead of a copy, and unloads it once it is written.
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

// Tries the cheapest source first: the answer for the record before, then the noted week projects,
// then the week itself, and last the record's own UserId. The result refers to TheLastUserId,
// which the next call may overwrite.
const OrkDString& TykActDumpTimeRec::Owner(TykMdlTimeRec& aRecord)
{
  aRecord.GetAssocAddresses(WexAssocParent, TheOwners);
  if (TheHasLast && TheOwners == TheLastOwners)
    return TheLastUserId;
  TheHasLast = true;
  TheLastOwners = TheOwners;
  // Only a single owner can be looked up; with none or several, the record is asked directly.
  auto known = TheOwners.size() == 1 ? TheUserIds.find(TheOwners[0]) : TheUserIds.end();
  if (known != TheUserIds.end())
    TheLastUserId = known->second;
  else if (TheOwners.size() != 1 || !NoteWeek(aRecord, TheOwners[0]))
    aRecord.UserId(TheLastUserId);
  return TheLastUserId;
}

bool TykActDumpTimeRec::NoteWeek(TykMdlTimeRec& aRecord, long aWeekProject)
{
  OrkHandle handle;
  handle.SetAddress(aWeekProject, aRecord.Database());
  TykMdlWeekProject weekProject;
  TykMdlWeekOrkHandle weekHandle;
  TykMdlWeek week;
  TykMdlPersonOrkHandle person;
  if (!handle.ReadCopy(weekProject) || !weekProject.Week(weekHandle) || !weekHandle.ReadCopy(week) ||
      !week.Person(person))
    return false;
  person->UserId(TheLastUserId);
  std::vector<long> weekProjects;
  week.GetAssocAddresses(TykAssocWeekProject, weekProjects);
  // With week projects 11, 12 and 13 in one week, a record under 11 notes all three, and those
  // under 12 and 13 are then found in the map.
  for (long address : weekProjects)
    TheUserIds.emplace(address, TheLastUserId);
  return true;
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
  // Both ends of the period belong to it, and an end that is not set leaves that side open.
  return (!TheSelection.TheFrom.IsSet() || date >= TheSelection.TheFrom) &&
         (!TheSelection.TheTo.IsSet() || date <= TheSelection.TheTo);
}
