#include "OrkAssociable.h"

#include "OrkAssert.h"
#include "OrkDatabase.h"
#include "OrkDynBuffer.h"
#include "OrkFileSave.h"
#include "OrkHot.h"
#include "OrkMonitor.h"
#include "OrkRecordBytes.h"
#include "OrkRecordPart.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

ORK_PERSISTENT_NAMES(OrkAssociable, OrkNameable)

namespace {
// A kept handle: its tag and its address of four bytes.
const int TheKeptHandleWidth = 5;
// A table left unread is read alone up to this many links (a project's
// resources); a larger one is read with the others, once.
const int TheLongestAlone = 1000;

// Steps over the tables as an OrkAssocObjs array writes them: the count,
// then per table its version, its descriptor (version, source and
// destination names, the two kinds) and its handles (count, addresses).
// aVisit(start, source, countAt, handles) sees each table: the place of its
// first byte, its source name, the place of its handle count and the count;
// the walk ends when it returns true. The handles are stepped over by their
// width, so that keeping a project's thousands of links costs nothing per
// link: every read of them checks their tags.
template <class Tables, class Visit>
void WalkKeptAssocTables(Tables& aTables, Visit aVisit)
{
  short tables = aTables.Short();
  OrkAssertMsg(tables >= 0, "Damaged record: a negative count of association tables");
  for (int table = 0; table < tables; table++) {
    int start = aTables.Position();
    aTables.Short();
    aTables.Short();
    std::string_view source = aTables.String();
    aTables.String();
    aTables.Long();
    aTables.Long();
    int countAt = aTables.Position();
    short handles = aTables.Short();
    OrkAssertMsg(handles >= 0, "Damaged record: a negative count of links");
    if (aVisit(start, source, countAt, handles))
      return;
    aTables.Skip(handles * TheKeptHandleWidth);
  }
}

// The table to write last, given the tables' link counts in their order;
// -1 when the last one stays. A table moves only when it holds more links
// than the last one, so the order does not swap back and forth.
int TableToMoveLast(const std::vector<int>& aCounts)
{
  if (aCounts.empty())
    return -1;
  auto largest = std::max_element(aCounts.begin(), aCounts.end());
  return *largest > aCounts.back() ? static_cast<int>(largest - aCounts.begin()) : -1;
}

// Objects of one class mostly begin their tables with the same bytes: the
// place the last walk found is taken again when the bytes before it are the
// same, so that asking a dump's every time record for its owner does not
// walk each one's tables.
struct LastKeptTable {
  std::string TheSource;
  std::vector<unsigned char> TheBytesBefore;
};
LastKeptTable TheLastKeptTable;

bool SameBytesBefore(const std::vector<unsigned char>& aTables)
{
  const std::vector<unsigned char>& before = TheLastKeptTable.TheBytesBefore;
  return aTables.size() > before.size() && memcmp(before.data(), aTables.data(), before.size()) == 0;
}

// The tables the last walk kept: their bytes and where their runs of links
// lie. Tables whose bytes are the same but for the links' addresses have
// the same counts, names and length: a dump's time records, read one after
// the other, are not walked each. Larger tables (a project's thousands of
// links) are not kept twice for it: their walk steps over the links anyway.
const size_t TheLongestLayout = 1024;
struct LastKeptLayout {
  std::vector<unsigned char> TheBytes;
  // Start and length of each run of links.
  std::vector<std::pair<int, int>> TheLinks;
};
LastKeptLayout TheLastKeptLayout;

// The length of the tables at aTables, of up to aSize bytes, when they are
// laid out as the last ones; 0 otherwise.
ORK_HOT int SameLayoutLength(const unsigned char* aTables, int aSize)
{
  const LastKeptLayout& last = TheLastKeptLayout;
  int length = static_cast<int>(last.TheBytes.size());
  if (length == 0 || length > aSize)
    return 0;
  int from = 0;
  for (const auto& [start, links] : last.TheLinks) {
    if (memcmp(aTables + from, last.TheBytes.data() + from, start - from) != 0)
      return 0;
    from = start + links;
  }
  return memcmp(aTables + from, last.TheBytes.data() + from, length - from) == 0 ? length : 0;
}

// Walks the tables and notes their layout for the next ones.
template <class Tables>
void WalkNotingLayout(Tables& aTables)
{
  TheLastKeptLayout.TheLinks.clear();
  WalkKeptAssocTables(aTables, [](int, std::string_view, int aCountAt, short aHandles) {
    // The links follow their count's tag and two bytes.
    TheLastKeptLayout.TheLinks.emplace_back(aCountAt + 3, aHandles * TheKeptHandleWidth);
    return false;
  });
}
} // namespace

// The kept bytes get room for one more link: a link added to them then
// moves none of them, however many there are.
ORK_HOT void OrkAssociable::KeepTables(OrkDynBuffer& aRecord)
{
  TheAssTabs.SetSize(0);
  TheLeftOutLength = 0;
  TheLeftOutTables.clear();
  TheLinksAdded.clear();
  int left = aRecord.Size() - aRecord.Position();
  int same = aRecord.IsPart() ? 0 : SameLayoutLength(aRecord.Data() + aRecord.Position(), left);
  if (same > 0) {
    OrkRecordBytes::Take(aRecord, TheKeptTables, same, TheKeptHandleWidth);
    return;
  }
  // A walk that stops at damaged tables leaves no layout to match.
  TheLastKeptLayout.TheBytes.clear();
  OrkRecordBytes::Keep(aRecord, TheKeptTables, [](auto& aTables) { WalkNotingLayout(aTables); },
                       TheKeptHandleWidth);
  if (TheKeptTables.size() <= TheLongestLayout)
    TheLastKeptLayout.TheBytes = TheKeptTables;
}

// Only the tables' counts and descriptors are read, not their links.
void OrkAssociable::KeepTables(OrkRecordPart& aPart)
{
  OrkDynBuffer& record = aPart.Buffer();
  auto peek = [&aPart](int aPosition, int aCount, int& aAvailable) {
    return aPart.Peek(aPart.Offset() + aPosition, aCount, aAvailable);
  };
  OrkSourcedBytes<decltype(peek)> tables(peek);
  long at = aPart.Offset();
  std::vector<LeftOutTable> found;
  WalkKeptAssocTables(tables, [&](int, std::string_view aSource, int aCountAt, short aHandles) {
    found.push_back({std::string(aSource), at + aCountAt, aHandles});
    return false;
  });
  if (tables.Position() <= record.Size() - record.Position()) {
    KeepTables(record);
    return;
  }
  TheKeptTables.clear();
  TheAssTabs.SetSize(0);
  TheLeftOutTables.swap(found);
  TheLinksAdded.clear();
  TheLeftOutRecord = aPart.Address();
  TheLeftOutAt = at;
  TheLeftOutLength = tables.Position();
  aPart.LeaveOut(TheLeftOutLength);
}

ORK_HOT void OrkAssociable::ReadLeftOut() const
{
  if (TheLeftOutLength == 0)
    return;
  OrkAssociable& self = const_cast<OrkAssociable&>(*this);
  OrkFileStorage* storage = Database() != nullptr ? Database()->GetOrkStorage() : nullptr;
  // Room for one more link, as KeepTables gives.
  long added = static_cast<long>(TheLinksAdded.size());
  self.TheKeptTables.reserve(TheLeftOutLength + TheKeptHandleWidth * (added + 1));
  bool read = storage != nullptr &&
              OrkRecordPart::Read(*storage, TheLeftOutRecord, TheLeftOutAt, TheLeftOutLength, self.TheKeptTables);
  std::vector<long> links;
  links.swap(self.TheLinksAdded);
  long lastCountAt = TheLeftOutTables.empty() ? 0 : TheLeftOutTables.back().CountAt - TheLeftOutAt;
  self.TheLeftOutTables.clear();
  // Tables that cannot be read now are none: the transaction that asked
  // for them fails, and the object is read again after it.
  if (!read && storage != nullptr && storage->ReadFailed()) {
    Database()->NoteReadFailure();
    self.TheLeftOutLength = 0;
    return;
  }
  OrkAssertMsg(read, "Damaged record: the association tables left unread cannot be read");
  self.TheLeftOutLength = 0;
  for (long link : links)
    self.AppendKept(static_cast<int>(lastCountAt), link);
}

const OrkAssociable::LeftOutTable* OrkAssociable::LeftOutOf(const OrkAssocDescr& aDescr) const
{
  if (TheLeftOutLength == 0)
    return nullptr;
  const OrkDString& name = aDescr.SourceName();
  std::string_view source(name, name.Length());
  for (const LeftOutTable& table : TheLeftOutTables) {
    if (table.Source == source)
      return &table;
  }
  return nullptr;
}

bool OrkAssociable::LeftOutAddresses(const OrkAssocDescr& aDescr, std::vector<long>& aOut) const
{
  aOut.clear();
  if (TheLeftOutLength == 0)
    return false;
  const LeftOutTable* table = LeftOutOf(aDescr);
  if (table == nullptr)
    return true;
  bool last = table == &TheLeftOutTables.back();
  int stored = table->Count - (last ? static_cast<int>(TheLinksAdded.size()) : 0);
  OrkFileStorage* storage = Database() != nullptr ? Database()->GetOrkStorage() : nullptr;
  std::vector<unsigned char> bytes;
  // The links follow their count's tag and two bytes.
  if (storage == nullptr || stored > TheLongestAlone ||
      !OrkRecordPart::Read(*storage, TheLeftOutRecord, table->CountAt + 3, stored * TheKeptHandleWidth, bytes))
    return false;
  OrkRecordBytes handles(bytes.data(), static_cast<int>(bytes.size()));
  aOut.reserve(table->Count);
  for (int i = 0; i < stored; i++)
    aOut.push_back(handles.Handle());
  if (last)
    aOut.insert(aOut.end(), TheLinksAdded.begin(), TheLinksAdded.end());
  return true;
}

bool OrkAssociable::AddLeftOut(const OrkAssocDescr& aDescr, OrkHandle& aOther)
{
  const LeftOutTable* table = LeftOutOf(aDescr);
  if (table == nullptr || table != &TheLeftOutTables.back() || table->Count >= SHRT_MAX || aOther.Address() <= 0 ||
      MayBeLinked(aDescr, aOther))
    return false;
  TheLeftOutTables.back().Count++;
  TheLinksAdded.push_back(aOther.Address());
  Update();
  LinkBack(aDescr, aOther);
  return true;
}

// Only the last table may have grown: the tables before it, and its links
// before those added, lie where the record holds them.
bool OrkAssociable::WriteLeftOut(OrkSaveDevice& aDevice)
{
  OrkFileSave* writer = OrkFileSave::Writing(aDevice);
  if (TheLeftOutLength == 0 || writer == nullptr || writer->Database() != Database() || TheLeftOutTables.empty() ||
      writer->Buffer()->Size() != TheLeftOutAt)
    return false;
  std::vector<int> counts;
  for (const LeftOutTable& table : TheLeftOutTables)
    counts.push_back(table.Count);
  LeftOutTable& last = TheLeftOutTables.back();
  int added = static_cast<int>(TheLinksAdded.size());
  long linksAt = last.CountAt + 3;
  long stored = static_cast<long>(last.Count - added) * TheKeptHandleWidth;
  if (TableToMoveLast(counts) >= 0 || linksAt + stored != TheLeftOutAt + TheLeftOutLength)
    return false;
  OrkDynBuffer& buffer = *writer->Buffer();
  writer->LeaveAsStored(TheLeftOutRecord, {TheLeftOutAt, last.CountAt + 1 - TheLeftOutAt});
  buffer.Extend(static_cast<int>(last.CountAt + 1 - TheLeftOutAt));
  OrkPutInt16(buffer.Extend(2), static_cast<int16_t>(last.Count));
  writer->LeaveAsStored(TheLeftOutRecord, {linksAt, stored});
  buffer.Extend(static_cast<int>(stored));
  for (long link : TheLinksAdded) {
    unsigned char handle[TheKeptHandleWidth] = {OrkTag_Handle};
    OrkPutInt32(handle + 1, static_cast<int32_t>(link));
    buffer.Append(handle, TheKeptHandleWidth);
  }
  // The record holds them so from this write on.
  TheLeftOutLength += static_cast<long>(added) * TheKeptHandleWidth;
  TheLinksAdded.clear();
  return true;
}

ORK_HOT bool OrkAssociable::Kept() const
{
  ReadLeftOut();
  return !TheKeptTables.empty();
}

void OrkAssociable::LargestTableLast()
{
  if (Kept()) {
    LargestKeptTableLast();
    return;
  }
  std::vector<int> counts;
  for (int i = 0; i < TheAssTabs.Size(); i++)
    counts.push_back(TheAssTabs[i].Size());
  int moved = TableToMoveLast(counts);
  for (int i = moved; i >= 0 && i + 1 < TheAssTabs.Size(); i++)
    std::swap(TheAssTabs[i], TheAssTabs[i + 1]);
}

void OrkAssociable::LargestKeptTableLast()
{
  std::vector<int> starts, counts;
  OrkRecordBytes tables(TheKeptTables.data(), static_cast<int>(TheKeptTables.size()));
  WalkKeptAssocTables(tables, [&](int aStart, std::string_view, int, short aHandles) {
    starts.push_back(aStart);
    counts.push_back(aHandles);
    return false;
  });
  int moved = TableToMoveLast(counts);
  if (moved < 0)
    return;
  auto begin = TheKeptTables.begin();
  std::rotate(begin + starts[moved], begin + starts[moved + 1], TheKeptTables.end());
}

void OrkAssociable::Settle() const
{
  if (!Kept())
    return;
  OrkAssociable& self = const_cast<OrkAssociable&>(*this);
  OrkFileSave::ReadKept(self.TheKeptTables, Database(),
                        [&](OrkSaveDevice& aDevice) { aDevice.Attribute("TheAssTabs", self.TheAssTabs); });
}

void OrkAssociable::CheckDatabase(OrkHandle& aOther) const
{
  if (aOther.IsNull() || aOther.Database() == Database())
    return;
  OrkError("Cannot have association between databases.\n");
  OrkAssertText(false, "_db == anObj.Database( )");
}

int OrkAssociable::AssocIndex(const OrkAssocDescr& aDescr) const
{
  Settle();
  for (int i = 0; i < TheAssTabs.Size(); i++) {
    if (TheAssTabs[i].Descr() == aDescr)
      return i;
  }
  return -1;
}

OrkAssocObjs& OrkAssociable::Table(const OrkAssocDescr& aDescr)
{
  int index = AssocIndex(aDescr);
  if (index >= 0)
    return TheAssTabs[index];
  OrkAssocObjs table;
  table.SetDescr(aDescr);
  TheAssTabs.Append(table);
  return TheAssTabs[TheAssTabs.Size() - 1];
}

// A partner whose side holds one link gives up its old link first, so that
// linking from the many side never leaves a one side with two links.
void OrkAssociable::LinkBack(const OrkAssocDescr& aDescr, OrkHandle& aOther)
{
  OrkAssocDescr reverse;
  aDescr.Reverse(reverse);
  OrkHandle self;
  This(self);
  OrkAssociableOrkHandle other(aOther);
  if (reverse.Type() == asOne)
    other->RemoveAllAssocs(reverse);
  other->AddLink(reverse, self);
}

// A full table refuses before either side changes: a project that holds
// the most time records takes no more, and the program goes on.
bool OrkAssociable::RoomForLink(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOther) const
{
  OrkAssocDescr reverse;
  aDescr.Reverse(reverse);
  bool room = (aDescr.Type() == asOne || HasRoomFor(aDescr)) && (reverse.Type() == asOne || aOther->HasRoomFor(reverse));
  if (room)
    return true;
  std::vector<long> linked;
  GetAssocAddresses(aDescr, linked);
  return std::find(linked.begin(), linked.end(), aOther.Address()) != linked.end();
}

bool OrkAssociable::AddAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOther)
{
  CheckDatabase(aOther);
  OrkAssertText(aDescr.Type() == asMany, "AssocId.Type( ) == asMany");
  if (aOther.IsNull() || !RoomForLink(aDescr, aOther))
    return false;
  if (AddLeftOut(aDescr, aOther) || (Kept() && AddKept(aDescr, aOther)))
    return true;
  OrkAssocObjs& table = Table(aDescr);
  if (table.Contains(aOther))
    return true;
  table.Add(aOther);
  Update();
  LinkBack(aDescr, aOther);
  return true;
}

bool OrkAssociable::SetAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOther)
{
  CheckDatabase(aOther);
  OrkAssertText(aDescr.Type() == asOne, "AssocId.Type( ) == asOne");
  if (aOther.IsNull())
    return RemoveAllAssocs(aDescr);
  if (!RoomForLink(aDescr, aOther))
    return false;
  if (Table(aDescr).Size() > 0)
    RemoveAllAssocs(aDescr);
  Table(aDescr).Add(aOther);
  Update();
  LinkBack(aDescr, aOther);
  return true;
}

bool OrkAssociable::GetAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOut)
{
  OrkAssertText(aDescr.Type() == asOne, "AssocId.Type( ) == asOne");
  aOut.Release();
  int index = AssocIndex(aDescr);
  if (index < 0 || TheAssTabs[index].Size() == 0)
    return false;
  OrkAssertText(TheAssTabs[index].Size() <= 1, "TheAssTabs[Index].Size( ) <= 1");
  return TheAssTabs[index].GetOnIndex(0, aOut);
}

bool OrkAssociable::RemoveAssoc(const OrkAssocDescr& aDescr, OrkHandle& aOther)
{
  if (AssocIndex(aDescr) < 0)
    return true;
  RemoveLink(aDescr, aOther);
  if (aOther.IsNull())
    return true;
  OrkAssocDescr reverse;
  aDescr.Reverse(reverse);
  OrkHandle self;
  This(self);
  OrkAssociableOrkHandle other(aOther);
  other->RemoveLink(reverse, self);
  return true;
}

bool OrkAssociable::RemoveAllAssocs(const OrkAssocDescr& aDescr)
{
  int index = AssocIndex(aDescr);
  if (index < 0)
    return true;
  OrkHandle self;
  This(self);
  TheAssTabs[index].DiscardAll(self);
  if (TheAssTabs[index].Size() > 0)
    OrkError("Some obscured error occured while deleting associations.\n");
  TheAssTabs[index].Clear();
  Update();
  return true;
}

bool OrkAssociable::AddLink(const OrkAssocDescr& aDescr, OrkHandle& aHandle)
{
  if (!HasRoomFor(aDescr))
    return false;
  int countAt = !Kept() || aHandle.Address() <= 0 ? -1 : KeptTable(aDescr);
  if (countAt < 0 || !AppendKept(countAt, aHandle.Address()))
    Table(aDescr).Add(aHandle);
  Update();
  return true;
}

bool OrkAssociable::RemoveLink(const OrkAssocDescr& aDescr, OrkHandle& aHandle)
{
  int index = AssocIndex(aDescr);
  if (index >= 0) {
    TheAssTabs[index].Remove(aHandle);
    Update();
  }
  return true;
}

int OrkAssociable::NumberOfAssocs(const OrkAssocDescr& aDescr) const
{
  if (TheLeftOutLength > 0) {
    const LeftOutTable* table = LeftOutOf(aDescr);
    return table == nullptr ? 0 : table->Count;
  }
  if (Kept()) {
    int countAt = KeptTable(aDescr);
    int count = 0;
    if (countAt >= 0)
      KeptHandles(countAt, count);
    return count;
  }
  int index = AssocIndex(aDescr);
  return index < 0 ? 0 : TheAssTabs[index].Size();
}

bool OrkAssociable::GetOnIndex(int aIndex, const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOut)
{
  int index = AssocIndex(aDescr);
  if (index < 0) {
    aOut.Release();
    return false;
  }
  return TheAssTabs[index].GetOnIndex(aIndex, aOut);
}

int OrkAssociable::GetAssocs(const OrkAssocDescr& aDescr, OrkHandleOrkTmpArray& aOut)
{
  aOut.SetSize(0);
  std::vector<long> addresses;
  bool leftOut = LeftOutAddresses(aDescr, addresses);
  if (leftOut || Kept()) {
    if (!leftOut)
      KeptAddresses(KeptTable(aDescr), addresses);
    for (long address : addresses) {
      OrkHandle handle;
      handle.SetAddress(address, Database());
      aOut.Append(handle);
    }
    return static_cast<int>(addresses.size());
  }
  int index = AssocIndex(aDescr);
  if (index < 0)
    return 0;
  OrkAssocObjs& table = TheAssTabs[index];
  for (int i = 0; i < table.Size(); i++)
    aOut.Append(table[i]);
  return table.Size();
}

ORK_HOT void OrkAssociable::GetAssocAddresses(const OrkAssocDescr& aDescr, std::vector<long>& aOut) const
{
  if (LeftOutAddresses(aDescr, aOut))
    return;
  if (Kept()) {
    KeptAddresses(KeptTable(aDescr), aOut);
    return;
  }
  int index = AssocIndex(aDescr);
  if (index < 0)
    return;
  const OrkAssocObjs& table = TheAssTabs[index];
  for (int i = 0; i < table.Size(); i++)
    aOut.push_back(table[i].Address());
}

ORK_HOT int OrkAssociable::KeptTable(const OrkAssocDescr& aDescr) const
{
  const OrkDString& name = aDescr.SourceName();
  std::string_view source(name, name.Length());
  if (TheLastKeptTable.TheSource == source && SameBytesBefore(TheKeptTables))
    return static_cast<int>(TheLastKeptTable.TheBytesBefore.size());
  int found = -1;
  OrkRecordBytes tables(TheKeptTables.data(), static_cast<int>(TheKeptTables.size()));
  WalkKeptAssocTables(tables, [&](int, std::string_view aSource, int aCountAt, short) {
    if (aSource != source)
      return false;
    found = aCountAt;
    return true;
  });
  if (found >= 0) {
    TheLastKeptTable.TheSource = source;
    TheLastKeptTable.TheBytesBefore.assign(TheKeptTables.begin(), TheKeptTables.begin() + found);
  }
  return found;
}

OrkRecordBytes OrkAssociable::KeptHandles(int aCountAt, int& aCount) const
{
  OrkRecordBytes handles(TheKeptTables.data() + aCountAt, static_cast<int>(TheKeptTables.size()) - aCountAt);
  aCount = handles.Short();
  return handles;
}

ORK_HOT void OrkAssociable::KeptAddresses(int aCountAt, std::vector<long>& aOut) const
{
  if (aCountAt < 0)
    return;
  int count = 0;
  OrkRecordBytes handles = KeptHandles(aCountAt, count);
  aOut.reserve(count);
  for (int i = 0; i < count; i++)
    aOut.push_back(handles.Handle());
}

// The handles are compared as their bytes: a project's thousands of links
// are not read one by one to add one. Their tags are checked by any read
// of the addresses.
bool OrkAssociable::KeptContains(int aCountAt, long aAddress) const
{
  int count = 0;
  OrkRecordBytes handles = KeptHandles(aCountAt, count);
  const unsigned char* at = TheKeptTables.data() + aCountAt + handles.Position();
  unsigned char wanted[TheKeptHandleWidth] = {OrkTag_Handle};
  OrkPutInt32(wanted + 1, static_cast<int32_t>(aAddress));
  for (int i = 0; i < count; i++, at += TheKeptHandleWidth) {
    if (memcmp(at, wanted, TheKeptHandleWidth) == 0)
      return true;
  }
  return false;
}

bool OrkAssociable::AppendKept(int aCountAt, long aAddress)
{
  int count = 0;
  OrkRecordBytes handles = KeptHandles(aCountAt, count);
  if (count >= SHRT_MAX)
    return false;
  int countValue = aCountAt + 1;
  OrkPutInt16(TheKeptTables.data() + countValue, static_cast<int16_t>(count + 1));
  unsigned char handle[TheKeptHandleWidth] = {OrkTag_Handle};
  OrkPutInt32(handle + 1, static_cast<int32_t>(aAddress));
  auto end = TheKeptTables.begin() + aCountAt + handles.Position() + count * TheKeptHandleWidth;
  TheKeptTables.insert(end, handle, handle + TheKeptHandleWidth);
  return true;
}

// Links are recorded on both sides: a partner of one link that is not this
// object is in none of this object's tables: a new object is not looked for
// among thousands of links.
bool OrkAssociable::MayBeLinked(const OrkAssocDescr& aDescr, OrkHandle& aOther)
{
  OrkAssocDescr reverse;
  aDescr.Reverse(reverse);
  if (reverse.Type() != asOne)
    return true;
  OrkHandle self;
  This(self);
  std::vector<long> back;
  OrkAssociableOrkHandle(aOther)->GetAssocAddresses(reverse, back);
  return std::find(back.begin(), back.end(), self.Address()) != back.end();
}

bool OrkAssociable::AddKept(const OrkAssocDescr& aDescr, OrkHandle& aOther)
{
  int countAt = KeptTable(aDescr);
  if (countAt < 0 || aOther.Address() <= 0)
    return false;
  if (!MayBeLinked(aDescr, aOther) || !KeptContains(countAt, aOther.Address())) {
    if (!AppendKept(countAt, aOther.Address()))
      return false;
    Update();
    LinkBack(aDescr, aOther);
  }
  return true;
}

bool OrkAssociable::ForEachAssoc(OrkAction& aAction, const OrkAssocDescr& aDescr)
{
  int index = AssocIndex(aDescr);
  if (index >= 0)
    TheAssTabs[index].ForEach(aAction);
  return true;
}

void OrkAssociable::Destruct()
{
  Settle();
  OrkHandle self;
  This(self);
  for (int i = 0; i < TheAssTabs.Size(); i++) {
    TheAssTabs[i].DiscardAll(self);
    TheAssTabs[i].Clear();
  }
  OrkNameable::Destruct();
}

void OrkAssociable::Attributes(OrkSaveDevice& aDevice)
{
  Fields(aDevice);
}

template <class Device>
ORK_HOT void OrkAssociable::Fields(Device& aDevice)
{
  aDevice.BeginClass("OrkAssociable");
  OrkNameable::Fields(aDevice);
  short version = 1;
  aDevice.Attribute("_theVersion", version);
  if (!IsVersionOne(version)) {
    aDevice.EndClass();
    return;
  }
  OrkFileSave* reader = OrkFileSave::Reading(aDevice);
  if (OrkRecordPart* part = reader != nullptr ? reader->PartBeingRead() : nullptr) {
    KeepTables(*part);
    aDevice.EndClass();
    return;
  }
  OrkDynBuffer* record = OrkRecordBytes::RecordBeingRead(aDevice);
  if (record != nullptr) {
    KeepTables(*record);
    aDevice.EndClass();
    return;
  }
  if (WriteLeftOut(aDevice)) {
    aDevice.EndClass();
    return;
  }
  if (aDevice.IsSave())
    LargestTableLast();
  if (Kept() && aDevice.IsSave() && aDevice.Buffer() != nullptr) {
    // The kept bytes are the tables as their write would give them.
    aDevice.Buffer()->Append(TheKeptTables.data(), static_cast<int>(TheKeptTables.size()));
  } else {
    Settle();
    aDevice.Attribute("TheAssTabs", TheAssTabs);
  }
  aDevice.EndClass();
}

template void OrkAssociable::Fields(OrkSaveDevice&);
template void OrkAssociable::Fields(OrkFileSave&);
