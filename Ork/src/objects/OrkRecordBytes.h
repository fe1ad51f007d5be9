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
#include <string_view>
#include <vector>

class OrkRecordBytes
{
public:
  OrkRecordBytes(const unsigned char* aData, int aSize) : TheData(aData), TheSize(aSize), ThePosition(0) {}

  // The record that the device is reading, whose values an object may keep
  // as bytes; null for every other visit (writing, printing), which sees the
  // values themselves. Only the record file's device hands out its buffer.
  static OrkDynBuffer* RecordBeingRead(OrkSaveDevice& aDevice)
  {
    return aDevice.IsRestore() ? aDevice.Buffer() : nullptr;
  }

  // Steps over the values aWalk reads at the record's position and keeps
  // their bytes in aKept, for an object that reads them when it needs them.
  template <class Walk>
  static void Keep(OrkDynBuffer& aRecord, std::vector<unsigned char>& aKept, Walk aWalk)
  {
    const unsigned char* start = aRecord.Data() + aRecord.Position();
    OrkRecordBytes bytes(start, aRecord.Size() - aRecord.Position());
    aWalk(bytes);
    aKept.assign(start, start + bytes.Position());
    aRecord.SetPos(aRecord.Position() + bytes.Position());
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

#endif
