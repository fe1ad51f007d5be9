// Writes a time-record block for each valid record that the selection
// takes: the user's own (or everybody's) records within the period.
#ifndef TYKACTDUMPTIMEREC_H
#define TYKACTDUMPTIMEREC_H

#include "OrkDString.h"
#include "OrkSplitTable.h"
#include "TykActDump.h"
#include "TykDayTexts.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TykActDumpTimeRec : public TykActDump
{
public:
  TykActDumpTimeRec();
  ~TykActDumpTimeRec() override;
  // A record that is not loaded is read into the copy, which the next
  // record's read fills anew.
  bool Execute(OrkHandle& aObj) override;
  // Whether a record of some hours that this action has read, selected or
  // not, is held by the week project of the address: a row it has not
  // seen has no hours.
  bool HasHours(long aWeekProject) const;

  // What the blocks written after the records may take from the weeks the
  // records led to, so as not to read them again. The weeks of a person
  // were all read when a record of the person was met, none of them was
  // loaded and the person's rows were noted: then aNotes says whether a week
  // has a day comment; false when the weeks must be read again.
  bool ReadAllWeeks(long aPerson, bool& aNotes) const;
  // The weeks read that have no rows.
  const std::vector<long>& WeeksWithoutRows() const { return TheWeeksWithoutRows; }
  // Calls aVisit(address) for each row that a week read names and that
  // holds no record of hours.
  template <class Visit>
  void ForEachRowWithoutHours(const Visit& aVisit) const
  {
    TheRows.ForEach([&](const Row& aRow) {
      if ((aRow.TheState & UserBits) != 0 && (aRow.TheState & HoursBit) == 0)
        aVisit(static_cast<long>(aRow.TheKey));
    });
  }

protected:
  void Write(OrkHandle& aObj) override;

private:
  void WriteRecord(TykMdlTimeRec& aRecord);
  bool IsSelected(TykMdlTimeRec& aRecord, const OrkDString& aOwner);
  // The record's user id. The records of a week project mostly follow each
  // other and share their owner: the user id is looked up once for them.
  const OrkDString& Owner(TykMdlTimeRec& aRecord);
  // The same from the record's links to its owners.
  const OrkDString& OwnerByLinks(TykMdlTimeRec& aRecord);
  // Marks the rows of the record's owners as holding hours.
  void NoteHours();
  // A record held by its week project alone has the user of the week: the
  // user is noted for every week project of that week at once (the last
  // user id), and the first time a person is met, for those of all the
  // person's weeks, so that their records need not read them. The week
  // project and the weeks are read into copies of their own (see Execute);
  // false, and nothing noted, when the week project or its week is loaded
  // or the chain is not the usual.
  bool NoteWeek(TykMdlTimeRec& aRecord, long aWeekProject);
  // Notes the user for the week projects of the week read into TheWeek.
  void NoteWeekProjects(int aUser);
  // Notes the user for the week projects of each of the person's weeks
  // that is not loaded, a week read once, and what ReadAllWeeks tells.
  void NotePersonsWeeks(OrkHandle& aPerson, int aUser);

  // The index in TheUserIds of the person's user id, looked up once per
  // person; aAdded says whether this was the first time.
  int UserOf(OrkHandle& aPerson, bool& aAdded);

  // The noted user id of a week project's address, or null.
  const OrkDString* NotedUserId(long aWeekProject) const;
  void NoteUserId(long aWeekProject, int aUser);

  // What the records tell of each week project (row) met, by its address:
  // the user of the records it alone holds, once noted, and whether it
  // holds a record of some hours. The file's addresses are 32 bits wide and
  // a row takes 6 bytes in tables up to seven eighths full, 64 of them that
  // grow each on its own, so that the rows of a large database stay small
  // also while they grow (1.5 MB for 200,000 rows).
  struct __attribute__((packed)) Row
  {
    uint32_t TheKey;
    // HoursBit, and the index in TheUserIds plus one (0: not noted).
    uint16_t TheState;
  };
  static constexpr uint16_t HoursBit = 0x8000;
  static constexpr uint16_t UserBits = 0x7fff;
  OrkSplitTable<Row, 6, 7> TheRows;
  // Building and tearing down an object per record would cost as much as
  // reading it: the records not loaded are read into this one in turn.
  TykMdlTimeRec TheCopy;
  TykDayTexts TheDayTexts;
  // The user ids the slots name, each person's once, and their places by
  // the person's address.
  std::vector<OrkDString> TheUserIds;
  std::unordered_map<long, int> ThePersonUsers;
  // By the address of each person whose weeks were all read: whether one
  // has a day comment.
  std::unordered_map<long, bool> TheWeeksRead;
  std::vector<long> TheWeeksWithoutRows;
  // The week project and week of a record, read in turn like TheCopy, and
  // the week projects of the week.
  TykMdlWeekProject TheWeekProject;
  TykMdlWeek TheWeek;
  std::vector<long> TheWeekProjects;
  std::vector<long> TheWeeks;
  // The owners of the record before, if any, its tables' bytes (empty when
  // not kept), its user id, and whether the owners are marked as holding
  // hours.
  bool TheHasLast;
  bool TheOwnersHaveHours = false;
  std::vector<long> TheLastOwners;
  std::vector<unsigned char> TheLastTables;
  OrkDString TheLastUserId;
  std::vector<long> TheOwners;
};

#endif
