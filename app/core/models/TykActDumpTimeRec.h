// Writes a time-record block for each valid record that the selection
// takes: the user's own (or everybody's) records within the period.
#ifndef TYKACTDUMPTIMEREC_H
#define TYKACTDUMPTIMEREC_H

#include "OrkDString.h"
#include "OrkFlatTable.h"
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

protected:
  void Write(OrkHandle& aObj) override;

private:
  void WriteRecord(TykMdlTimeRec& aRecord);
  bool IsSelected(TykMdlTimeRec& aRecord, const OrkDString& aOwner);
  // The record's user id. The records of a week project mostly follow each
  // other and share their owner: the user id is looked up once for them.
  const OrkDString& Owner(TykMdlTimeRec& aRecord);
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
  // that is not loaded; a week read once.
  void NotePersonsWeeks(OrkHandle& aPerson, int aUser);

  // The index in TheUserIds of the person's user id, looked up once per
  // person; aAdded says whether this was the first time.
  int UserOf(OrkHandle& aPerson, bool& aAdded);

  // The noted user id of a week project's address, or null.
  const OrkDString* NotedUserId(long aWeekProject) const;
  void NoteUserId(long aWeekProject, int aUser);

  // User ids by the address of the week project that alone holds a record,
  // one per week project of the database. The file's addresses are 32 bits
  // wide: an entry takes 8 bytes, so that the table of a large database
  // stays small (1 MB at 250,000 records).
  struct Noted
  {
    uint32_t TheKey;
    int32_t TheUser;
  };
  OrkFlatTable<Noted> TheNoted;
  // The addresses of the week projects that hold a record of some hours.
  struct Address
  {
    uint32_t TheKey;
  };
  OrkFlatTable<Address> TheWithHours;
  // Building and tearing down an object per record would cost as much as
  // reading it: the records not loaded are read into this one in turn.
  TykMdlTimeRec TheCopy;
  TykDayTexts TheDayTexts;
  // The user ids the slots name, each person's once, and their places by
  // the person's address.
  std::vector<OrkDString> TheUserIds;
  std::unordered_map<long, int> ThePersonUsers;
  // The week project and week of a record, read in turn like TheCopy, and
  // the week projects of the week.
  TykMdlWeekProject TheWeekProject;
  TykMdlWeek TheWeek;
  std::vector<long> TheWeekProjects;
  std::vector<long> TheWeeks;
  // The owners of the record before, if any, and its user id.
  bool TheHasLast;
  std::vector<long> TheLastOwners;
  OrkDString TheLastUserId;
  std::vector<long> TheOwners;
};

#endif
