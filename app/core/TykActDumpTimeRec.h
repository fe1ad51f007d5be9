// Writes a time-record block for each valid record that the selection
// takes: the user's own (or everybody's) records within the period.
#ifndef TYKACTDUMPTIMEREC_H
#define TYKACTDUMPTIMEREC_H

#include "OrkDString.h"
#include "TykActDump.h"

#include <map>
#include <vector>

class TykMdlTimeRecOrkHandle;

class TykActDumpTimeRec : public TykActDump
{
public:
  TykActDumpTimeRec();
  ~TykActDumpTimeRec() override;

protected:
  void Write(OrkHandle& aObj) override;

private:
  void WriteRecord(TykMdlTimeRecOrkHandle& aRecord);
  bool IsSelected(TykMdlTimeRecOrkHandle& aRecord, const OrkDString& aOwner);
  // The record's user id. The records of one week and project share their
  // owners: the user id is looked up once for them all.
  void Owner(TykMdlTimeRecOrkHandle& aRecord, OrkDString& aOut);
  // A record held by its week project alone has the user of the week: the
  // other week projects of that week are noted with the user at once, so
  // that their records need not load them.
  void NoteWeek(TykMdlTimeRecOrkHandle& aRecord, const OrkDString& aUserId);

  // User ids by the addresses of the records' owners.
  std::map<std::vector<long>, OrkDString> TheOwnerIds;
  std::vector<long> TheOwners;
};

#endif
