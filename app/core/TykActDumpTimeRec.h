// Writes a time-record block for each valid record that the selection
// takes: the user's own (or everybody's) records within the period.
#ifndef TYKACTDUMPTIMEREC_H
#define TYKACTDUMPTIMEREC_H

#include "OrkDString.h"
#include "TykActDump.h"

#include <unordered_map>
#include <vector>

class TykMdlTimeRec;

class TykActDumpTimeRec : public TykActDump
{
public:
  TykActDumpTimeRec();
  ~TykActDumpTimeRec() override;
  // A record that is not loaded is read into a copy of its own, which goes
  // when it is written.
  bool Execute(OrkHandle& aObj) override;

protected:
  void Write(OrkHandle& aObj) override;

private:
  void WriteRecord(TykMdlTimeRec& aRecord);
  bool IsSelected(TykMdlTimeRec& aRecord, const OrkDString& aOwner);
  // The record's user id. The records of one week and project share their
  // owners: the user id is looked up once for them all.
  void Owner(TykMdlTimeRec& aRecord, OrkDString& aOut);
  // A record held by its week project alone has the user of the week: the
  // other week projects of that week are noted with the user at once, so
  // that their records need not load them.
  void NoteWeek(TykMdlTimeRec& aRecord, const OrkDString& aUserId);

  struct AddressesHash
  {
    size_t operator()(const std::vector<long>& aAddresses) const;
  };

  // User ids by the addresses of the records' owners.
  std::unordered_map<std::vector<long>, OrkDString, AddressesHash> TheOwnerIds;
  // The entry of the record before: the records of a week project mostly
  // follow each other. Entries of the map stay where they are.
  const std::pair<const std::vector<long>, OrkDString>* TheLastOwners;
  std::vector<long> TheOwners;
};

#endif
