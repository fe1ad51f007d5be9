// A stored object that takes part in named, two-sided associations. It keeps
// one table of linked objects per association; every link is recorded on
// both sides, and deleting the object removes it from every partner. An
// object read from its record keeps the tables as the record's bytes until
// they are used: a dump or a report reads thousands of objects for a few
// fields each and never looks at their links.
#ifndef ORKASSOCIABLE_H
#define ORKASSOCIABLE_H

#include "OrkAssocObjs.h"
#include "OrkAssociableOrkHandle.h"
#include "OrkNameable.h"
#include "OrkRecordBytes.h"

#include <string>
#include <vector>

class OrkAction;
class OrkRecordPart;

class OrkAssociable : public OrkNameable
{
  ORK_PERSISTENT_DECLARE;

public:
  // A table stores its count of links in 16 bits: it holds at most this
  // many, and a new link beyond them is refused.
  static constexpr int MaxLinks = OrkPersArrayKind::MaxSize;

  // Links of a many side; a one-side partner drops its old link first.
  // False, with nothing changed on either side, when the link is new and
  // the table of this side or of the partner's many side is full.
  bool AddAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOther);
  // The link of a one side (a null handle removes it); false, with nothing
  // changed, when the partner's many side is full.
  bool SetAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOther);
  // Whether one more link of the association fits this side's table.
  bool HasRoomFor(const OrkAssocDescr& aDescr) const { return NumberOfAssocs(aDescr) < MaxLinks; }
  bool GetAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOut);
  bool RemoveAssoc(const OrkAssocDescr& aDescr, OrkHandle& aOther);
  bool RemoveAllAssocs(const OrkAssocDescr& aDescr);
  // One side only: the partner's inverse link is not touched. False when
  // the table is full.
  bool AddLink(const OrkAssocDescr& aDescr, OrkHandle& aHandle);
  bool RemoveLink(const OrkAssocDescr& aDescr, OrkHandle& aHandle);
  int NumberOfAssocs(const OrkAssocDescr& aDescr) const;
  bool GetOnIndex(int aIndex, const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOut);
  int GetAssocs(const OrkAssocDescr& aDescr, OrkHandleOrkTmpArray& aOut);
  // The record addresses of the partners (a partner deleted in this
  // transaction still gives its own), for a walk that only compares them:
  // no handle is copied, and tables still kept as bytes stay so.
  void GetAssocAddresses(const OrkAssocDescr& aDescr, std::vector<long>& aOut) const;
  // The tables' bytes as the record held them, while they are kept unread;
  // null once they are read. Objects whose bytes are equal have the same
  // partners: a dump compares each record's with the one's before.
  const std::vector<unsigned char>* KeptTableBytes() const { return Kept() ? &TheKeptTables : nullptr; }
  bool ForEachAssoc(OrkAction& aAction, const OrkAssocDescr& aDescr);
  // Whether the tables are still the record's bytes, none of them read:
  // counting, listing one association's partners, a duplicate check and
  // an added link all work on the bytes.
  bool TablesKept() const { return TheLeftOutLength > 0 || !TheKeptTables.empty(); }
  int AssocIndex(const OrkAssocDescr& aDescr) const;
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;
  // The stored fields, as OrkStorable::Fields.
  template <class Device>
  void Fields(Device& aDevice);

private:
  // A reader finds each table by its descriptor, never by its place: the
  // table with the most links is written last, so that a link added to it
  // changes the record from that table's count on, not every table after
  // it. A table moves only when it holds more links than the last one; in a
  // database written before, a record's largest table moves once, at the
  // first write of the record.
  void LargestTableLast();
  void LargestKeptTableLast();
  // Reads the tables from the kept bytes, once. Reading them changes no
  // stored state, so the const methods may do it.
  void Settle() const;
  // Takes the tables' bytes out of the record being read.
  void KeepTables(OrkDynBuffer& aRecord);
  // The same from a large record read in part: tables that go past the
  // held bytes are left unread, to be read from the record when used.
  void KeepTables(OrkRecordPart& aPart);
  // Reads the tables left unread, once, with the links added to them since.
  void ReadLeftOut() const;
  // The table of the association among those left unread; null when they
  // hold none, or none are.
  struct LeftOutTable;
  const LeftOutTable* LeftOutOf(const OrkAssocDescr& aDescr) const;
  // The addresses of one table left unread, read alone; false, with none,
  // when the tables are not left unread or it cannot be read.
  bool LeftOutAddresses(const OrkAssocDescr& aDescr, std::vector<long>& aOut) const;
  // Links a partner that cannot hold the link already in the last table
  // left unread, which stays so; false when it cannot be linked there.
  bool AddLeftOut(const OrkAssocDescr& aDescr, OrkHandle& aOther);
  // Writes the tables left unread as the record holds them, with the last
  // one's new count and added links; false when they must be read first
  // (they would move, or the device writes no record).
  bool WriteLeftOut(OrkSaveDevice& aDevice);
  // Whether the tables are kept as bytes (read by now, if left unread).
  bool Kept() const;
  // The place in the kept bytes of the association's handle count; -1 when
  // they hold no table of it. Only while the tables are kept.
  int KeptTable(const OrkAssocDescr& aDescr) const;
  // A cursor after the kept handle count at aCountAt, and the count.
  OrkRecordBytes KeptHandles(int aCountAt, int& aCount) const;
  // The addresses of the kept table at aCountAt (none for -1).
  void KeptAddresses(int aCountAt, std::vector<long>& aOut) const;
  bool KeptContains(int aCountAt, long aAddress) const;
  // False when the partner's side of the association holds one link and it
  // is not to this object: then none of this object's links is to it.
  bool MayBeLinked(const OrkAssocDescr& aDescr, OrkHandle& aOther);
  // Adds the address to the kept table as its write would; false when its
  // count is full.
  bool AppendKept(int aCountAt, long aAddress);
  // Links a partner of a many side in the kept bytes; false when they hold
  // no table of the association (or it is full), so the tables must be read.
  bool AddKept(const OrkAssocDescr& aDescr, OrkHandle& aOther);
  void CheckDatabase(OrkHandle& aOther) const;
  // Whether a link to the partner is there already or fits both sides.
  bool RoomForLink(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOther) const;
  OrkAssocObjs& Table(const OrkAssocDescr& aDescr);
  // Records the inverse link on the partner.
  void LinkBack(const OrkAssocDescr& aDescr, OrkHandle& aOther);

  OrkAssocObjsOrkPersArray TheAssTabs;
  // The tables as the record holds them while they are not read yet.
  std::vector<unsigned char> TheKeptTables;
  // Where the tables left unread lie: the record and the place and length
  // of their bytes in it (a length of 0 when none are).
  long TheLeftOutRecord = 0;
  long TheLeftOutAt = 0;
  long TheLeftOutLength = 0;
  // While they are left unread: each table's source name, the place in the
  // record of its handle count, and its count with the links added since.
  struct LeftOutTable
  {
    std::string Source;
    long CountAt;
    int Count;
  };
  std::vector<LeftOutTable> TheLeftOutTables;
  // The links added to the last of them since the record was written.
  std::vector<long> TheLinksAdded;
};

#endif
