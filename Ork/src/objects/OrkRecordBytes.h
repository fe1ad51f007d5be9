// A cursor over the tagged values of record bytes that an object keeps to
// read later: it reads the values a caller asks for and steps over the
// rest, without building objects for them. A value that is not there or
// not of the expected type stops the program, as the restore of the record
// would.
#ifndef ORKRECORDBYTES_H
#define ORKRECORDBYTES_H

#include "OrkByteOrder.h"
#include "OrkDynBuffer.h"
#include "OrkFileSave.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class OrkRecordBytes
{
public:
  OrkRecordBytes(const unsigned char* aData, int aSize) : TheData(aData), TheSize(aSize), ThePosition(0) {}

  // The record that the device is reading, whose values an object may keep
  // as bytes; null for every other visit (writing, printing), which sees the
  // values themselves. Only the record file's device hands out its buffer.
  // A large record may be held in part (see OrkDynBuffer).
  static OrkDynBuffer* RecordBeingRead(OrkSaveDevice& aDevice)
  {
    return aDevice.IsRestore() ? aDevice.Buffer() : nullptr;
  }

  // Steps over the values aWalk reads at the record's position and keeps
  // their bytes in aKept, with room for aRoom more, for an object that
  // reads them when it needs them. aWalk takes an OrkRecordBytes, and the
  // cursor of OrkHeldBytes as well when the record is held in part: that
  // walk holds the bytes first.
  template <class Walk>
  static void Keep(OrkDynBuffer& aRecord, std::vector<unsigned char>& aKept, Walk aWalk, int aRoom = 0);
  // Keeps the aLength bytes at the record's position, whose walk is known,
  // in aKept with room for aRoom more, and moves the position past them.
  static void Take(OrkDynBuffer& aRecord, std::vector<unsigned char>& aKept, int aLength, int aRoom)
  {
    const unsigned char* start = aRecord.Data() + aRecord.Position();
    // A copy read again mostly has the room, and often the length, already.
    size_t length = static_cast<size_t>(aLength);
    if (aKept.capacity() < length + aRoom)
      aKept.reserve(length + aRoom);
    if (aKept.size() != length)
      aKept.resize(length);
    if (length > 0)
      memcpy(aKept.data(), start, length);
    aRecord.SetPos(aRecord.Position() + aLength);
  }

  int Position() const { return ThePosition; }
  // Read by the thousand when a dump walks the kept tables: inline.
  short Short() { return OrkGetInt16(Take(OrkTag_Short, 2)); }
  long Long() { return OrkGetInt32(Take(OrkTag_Long, 4)); }
  // The record address a handle holds.
  long Handle() { return OrkGetInt32(Take(OrkTag_Handle, 4)); }
  // Steps over bytes whose values a later read checks.
  void Skip(int aBytes)
  {
    if (aBytes < 0 || aBytes > TheSize - ThePosition)
      BeyondEnd();
    ThePosition += aBytes;
  }
  // A text as it lies in the bytes, up to its closing NUL. The program
  // writes texts without NUL bytes inside: the stored length is the text's.
  std::string_view String()
  {
    int stored = OrkGetInt16(Take(OrkTag_String, 2));
    if (stored < 1 || stored > TheSize - ThePosition)
      BeyondEnd();
    const char* text = reinterpret_cast<const char*>(TheData + ThePosition);
    if (text[stored - 1] != '\0')
      WithoutEnd();
    ThePosition += stored;
    return std::string_view(text, stored - 1);
  }

private:
  // The bytes of the value after its tag, which must be aTag.
  const unsigned char* Take(int aTag, int aWidth)
  {
    if (aWidth >= TheSize - ThePosition)
      BeyondEnd();
    if (TheData[ThePosition] != aTag)
      WrongType(aTag);
    const unsigned char* value = TheData + ThePosition + 1;
    ThePosition += aWidth + 1;
    return value;
  }
  [[noreturn]] void BeyondEnd() const;
  [[noreturn]] void WrongType(int aTag) const;
  [[noreturn]] void WithoutEnd() const;

  const unsigned char* TheData;
  int TheSize;
  int ThePosition;
};

// A cursor over tagged values whose bytes come from aBytes(position,
// count, available), which gives the bytes from a position on (at least
// count of them where the record has them) and how many it gives. Bytes
// stepped over are not asked for, so that a walk over a project's tables
// reads their counts, not their thousands of links. A value the record
// does not have stops the program as OrkRecordBytes does. A text it gives
// lies in the source's bytes, which may move when the next value is read.
template <class Bytes>
class OrkSourcedBytes
{
public:
  explicit OrkSourcedBytes(Bytes aBytes) : TheBytes(aBytes), ThePosition(0) {}

  int Position() const { return ThePosition; }
  short Short() { return Take<short>(2, [](OrkRecordBytes& aBytes) { return aBytes.Short(); }); }
  long Long() { return Take<long>(4, [](OrkRecordBytes& aBytes) { return aBytes.Long(); }); }
  long Handle() { return Take<long>(4, [](OrkRecordBytes& aBytes) { return aBytes.Handle(); }); }
  std::string_view String()
  {
    int available = 0;
    const unsigned char* at = TheBytes(ThePosition, 3, available);
    int stored = available >= 3 ? OrkGetInt16(at + 1) : 0;
    return Take<std::string_view>(2 + (stored > 0 ? stored : 0),
                                  [](OrkRecordBytes& aBytes) { return aBytes.String(); });
  }
  void Skip(int aBytes)
  {
    if (aBytes < 0)
      OrkRecordBytes(nullptr, 0).Skip(aBytes);
    ThePosition += aBytes;
  }

private:
  template <class Value, class Read>
  Value Take(int aWidth, Read aRead)
  {
    int available = 0;
    const unsigned char* at = TheBytes(ThePosition, 1 + aWidth, available);
    OrkRecordBytes bytes(at, available);
    Value value = aRead(bytes);
    ThePosition += bytes.Position();
    return value;
  }

  Bytes TheBytes;
  int ThePosition;
};

// The values of a record held in part (see OrkDynBuffer), from the
// buffer's position: each value is held before it is read.
inline auto OrkHeldBytes(OrkDynBuffer& aRecord)
{
  auto hold = [&aRecord](int aPosition, int aCount, int& aAvailable) {
    aRecord.Hold(aPosition + aCount);
    aAvailable = aRecord.Size() - aRecord.Position() - aPosition;
    return aRecord.Data() + aRecord.Position() + aPosition;
  };
  return OrkSourcedBytes<decltype(hold)>(hold);
}

template <class Walk>
void OrkRecordBytes::Keep(OrkDynBuffer& aRecord, std::vector<unsigned char>& aKept, Walk aWalk, int aRoom)
{
  if (aRecord.IsPart()) {
    auto held = OrkHeldBytes(aRecord);
    aWalk(held);
    aRecord.Hold(held.Position());
  }
  OrkRecordBytes bytes(aRecord.Data() + aRecord.Position(), aRecord.Size() - aRecord.Position());
  aWalk(bytes);
  Take(aRecord, aKept, bytes.Position(), aRoom);
}

#endif
