#include "TykActDumpTimeRec.h"

#include "OrkHot.h"
#include "TykAssocDefs.h"
#include "TykMdlPerson.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"

TykActDumpTimeRec::TykActDumpTimeRec()
    : TykActDump("TykActDumpTimeRec", "TykMdlTimeRec"), TheRows(16), TheHasLast(false)
{
}

TykActDumpTimeRec::~TykActDumpTimeRec() {}

// Each record is read once: kept loaded, they would fill the memory with the
// whole database; read into the copy, they cost no cache entry at all.
ORK_HOT bool TykActDumpTimeRec::Execute(OrkHandle& aObj)
{
  if (TheStream == nullptr || !aObj.ReadCopy(TheCopy))
    return TykActDump::Execute(aObj);
  WriteRecord(TheCopy);
  return true;
}

void TykActDumpTimeRec::Write(OrkHandle& aObj)
{
  TykMdlTimeRecOrkHandle record = aObj;
  WriteRecord(*record);
  record.Unload();
}

ORK_HOT void TykActDumpTimeRec::WriteRecord(TykMdlTimeRec& aRecord)
{
  if (!aRecord.IsValid()) {
    OrkError("Skipping invalid timrec.\n");
    return;
  }
  const OrkDString& owner = Owner(aRecord);
  if (aRecord.Hours() != 0 && !TheOwnersHaveHours)
    NoteHours();
  if (!IsSelected(aRecord, owner))
    return;
  aRecord.Dump(*TheStream, owner, TheDayTexts.Of(aRecord));
}

// The records of a row follow each other: it is marked once for them.
void TykActDumpTimeRec::NoteHours()
{
  for (long weekProject : TheOwners)
    if (weekProject > 0 && weekProject <= INT32_MAX)
      TheRows.Place(static_cast<uint32_t>(weekProject)).TheState |= HoursBit;
  TheOwnersHaveHours = true;
}

// The records of a row follow each other with the same tables: their
// bytes tell that the owners are the last ones without a look for them.
ORK_HOT const OrkDString& TykActDumpTimeRec::Owner(TykMdlTimeRec& aRecord)
{
  const std::vector<unsigned char>* tables = aRecord.KeptTableBytes();
  if (TheHasLast && tables != nullptr && *tables == TheLastTables)
    return TheLastUserId;
  // No record matches until this one's owner is known.
  TheLastTables.clear();
  const OrkDString& owner = OwnerByLinks(aRecord);
  // The tables as they are now: the look for the owner may have read them.
  if (const std::vector<unsigned char>* kept = aRecord.KeptTableBytes())
    TheLastTables = *kept;
  return owner;
}

const OrkDString& TykActDumpTimeRec::OwnerByLinks(TykMdlTimeRec& aRecord)
{
  aRecord.GetAssocAddresses(WexAssocParent, TheOwners);
  if (TheHasLast && TheOwners == TheLastOwners)
    return TheLastUserId;
  TheHasLast = true;
  TheOwnersHaveHours = false;
  TheLastOwners = TheOwners;
  const OrkDString* known = TheOwners.size() == 1 ? NotedUserId(TheOwners[0]) : nullptr;
  if (known != nullptr)
    TheLastUserId = *known;
  else if (TheOwners.size() != 1 || !NoteWeek(aRecord, TheOwners[0]))
    aRecord.UserId(TheLastUserId);
  return TheLastUserId;
}

namespace {
// The first partner of the association, as a handle on its address only:
// the tables of the record read into a copy stay as they were read.
bool FirstPartner(const OrkAssociable& aObject, const OrkAssocDescr& aDescr, OrkHandle& aOut)
{
  std::vector<long> addresses;
  aObject.GetAssocAddresses(aDescr, addresses);
  if (addresses.empty() || addresses[0] <= 0)
    return false;
  aOut.SetAddress(addresses[0], aObject.Database());
  return true;
}
} // namespace

bool TykActDumpTimeRec::NoteWeek(TykMdlTimeRec& aRecord, long aWeekProject)
{
  OrkHandle weekProjectHandle;
  weekProjectHandle.SetAddress(aWeekProject, aRecord.Database());
  OrkHandle weekHandle;
  OrkHandle owner;
  if (!weekProjectHandle.ReadCopy(TheWeekProject) || !FirstPartner(TheWeekProject, TykAssocWeek, weekHandle) ||
      !weekHandle.ReadCopy(TheWeek) || !FirstPartner(TheWeek, WexAssocParent, owner))
    return false;
  bool firstMet = false;
  int user = UserOf(owner, firstMet);
  TheLastUserId = TheUserIds[user];
  NoteWeekProjects(user);
  if (firstMet)
    NotePersonsWeeks(owner, user);
  return true;
}

void TykActDumpTimeRec::NoteWeekProjects(int aUser)
{
  TheWeek.GetAssocAddresses(TykAssocWeekProject, TheWeekProjects);
  for (long address : TheWeekProjects)
    NoteUserId(address, aUser);
}

// A person's library items are its weeks: whatever else is there, or a week
// that is loaded, is not read as a copy and is left to NoteWeek.
// The rows of a user past the bits of a row are not noted: such a person's
// weeks count as not all read.
void TykActDumpTimeRec::NotePersonsWeeks(OrkHandle& aPerson, int aUser)
{
  TykMdlPersonOrkHandle person = aPerson;
  person->GetAssocAddresses(WexAssocChild, TheWeeks);
  OrkHandle week;
  bool all = aUser < UserBits;
  bool notes = false;
  for (long address : TheWeeks) {
    week.SetAddress(address, person->Database());
    if (!week.ReadCopy(TheWeek)) {
      all = false;
      continue;
    }
    NoteWeekProjects(aUser);
    notes = notes || TheWeek.HasDayComment();
    if (TheWeek.NumberOfAssocs(TykAssocWeekProject) == 0)
      TheWeeksWithoutRows.push_back(address);
  }
  if (all)
    TheWeeksRead.emplace(aPerson.Address(), notes);
}

bool TykActDumpTimeRec::ReadAllWeeks(long aPerson, bool& aNotes) const
{
  auto read = TheWeeksRead.find(aPerson);
  if (read == TheWeeksRead.end())
    return false;
  aNotes = read->second;
  return true;
}

int TykActDumpTimeRec::UserOf(OrkHandle& aPerson, bool& aAdded)
{
  auto [noted, added] = ThePersonUsers.try_emplace(aPerson.Address(), static_cast<int>(TheUserIds.size()));
  aAdded = added;
  if (added) {
    TykMdlPersonOrkHandle person = aPerson;
    TheUserIds.emplace_back();
    person->UserId(TheUserIds.back());
  }
  return noted->second;
}

const OrkDString* TykActDumpTimeRec::NotedUserId(long aWeekProject) const
{
  if (aWeekProject <= 0 || aWeekProject > INT32_MAX)
    return nullptr;
  const Row* row = TheRows.Find(static_cast<uint32_t>(aWeekProject));
  int noted = row != nullptr ? row->TheState & UserBits : 0;
  return noted != 0 ? &TheUserIds[noted - 1] : nullptr;
}

// The first note of an address stays, as a second one would say the same.
// The users past the bits of a row are not noted: their records find their
// user by their week, a read more each.
void TykActDumpTimeRec::NoteUserId(long aWeekProject, int aUser)
{
  if (aWeekProject <= 0 || aWeekProject > INT32_MAX || aUser >= UserBits)
    return;
  Row& row = TheRows.Place(static_cast<uint32_t>(aWeekProject));
  if ((row.TheState & UserBits) == 0)
    row.TheState |= static_cast<uint16_t>(aUser + 1);
}

bool TykActDumpTimeRec::HasHours(long aWeekProject) const
{
  if (aWeekProject <= 0 || aWeekProject > INT32_MAX)
    return false;
  const Row* row = TheRows.Find(static_cast<uint32_t>(aWeekProject));
  return row != nullptr && (row->TheState & HoursBit) != 0;
}

ORK_HOT bool TykActDumpTimeRec::IsSelected(TykMdlTimeRec& aRecord, const OrkDString& aOwner)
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
