/*
 * Feeds a buffer with a long record piece by piece and keeps two coordinate systems in step:
 * positions in the buffer and places in the record. Start hooks the part up as the buffer's
 * source, More appends the next piece, and LeaveOut makes a gap that Offset adds back. Peek looks
 * ahead without moving either position.
 */
#include "OrkRecordPart.h"

#include "OrkAssert.h"
#include "OrkFileStorage.h"

#include <algorithm>
#include <cstring>

namespace {
// The least a part read takes: values that follow each other come in one.
const long TheLeastPart = 4096;
const long TheLeastPeek = 512;
} // namespace

OrkRecordPart::OrkRecordPart()
  : TheStorage(nullptr), TheBuffer(nullptr), TheAddress(0), TheLength(0), TheNext(0), TheLeftOut(0), ThePeekedAt(0)
{
}

// TheBuffer is null afterwards, so Buffer, Offset, LeaveOut and Peek need a new Start first.
void OrkRecordPart::Reset()
{
  TheStorage = nullptr;
  TheBuffer = nullptr;
  TheAddress = 0;
  TheLength = 0;
  TheNext = 0;
  TheLeftOut = 0;
  ThePeeked.Clear();
  ThePeekedAt = 0;
}

void OrkRecordPart::Start(OrkFileStorage* aStorage, long aAddress, long aLength, OrkDynBuffer& aBuffer)
{
  TheStorage = aStorage;
  TheBuffer = &aBuffer;
  TheAddress = aAddress;
  TheLength = aLength;
  TheNext = aBuffer.Size();
  TheLeftOut = 0;
  // An emptied run covers no request of a byte or more, so ThePeekedAt may keep its old value.
  ThePeeked.Clear();
  aBuffer.SetSource(TheNext < aLength ? this : nullptr);
}

bool OrkRecordPart::More(OrkDynBuffer& aBuffer, int aBytes)
{
  // With 4096 of 10000 bytes read, a request for 10 reads on to 8192, and the next one stops at
  // 10000.
  long to = std::min(TheLength, TheNext + std::max(static_cast<long>(aBytes), TheLeastPart));
  long length = 0;
  int held = aBuffer.Size();
  // The storage reports the record's length again; one that differs from Start's means these bytes
  // do not continue what the buffer holds.
  if (TheNext >= to || !TheStorage->ReadRecord(TheAddress, TheNext, to, aBuffer, length) || length != TheLength) {
    // Drops whatever a failed read had already appended.
    aBuffer.SetSize(held);
    if (TheStorage->ReadFailed())
      aBuffer.RunDry();
    return false;
  }
  TheNext = to;
  if (TheNext == TheLength)
    aBuffer.SetSource(nullptr);
  return true;
}

void OrkRecordPart::LeaveOut(long aBytes)
{
  long held = TheBuffer->Size() - TheBuffer->Position();
  OrkAssertMsg(aBytes >= held && Offset() + aBytes <= TheLength, "Damaged record: a run left unread past its end");
  TheBuffer->SetSize(TheBuffer->Position());
  // Held bytes are already counted in TheNext. At position 100 with 4096 held, leaving out 10000
  // drops 3996 and adds 6004: TheNext and Offset() both become 10100.
  TheNext += aBytes - held;
  TheLeftOut += aBytes;
  TheBuffer->SetSource(TheNext < TheLength ? this : nullptr);
}

// The buffer holds the record's bytes from Offset() to TheNext.
const unsigned char* OrkRecordPart::Peek(long aAt, int aCount, int& aAvailable)
{
  long position = Offset();
  if (aAt >= position && aAt + aCount <= TheNext) {
    aAvailable = static_cast<int>(TheNext - aAt);
    return TheBuffer->Data() + TheBuffer->Position() + (aAt - position);
  }
  // A walk asks for a few bytes at a time: 3 bytes at 9000 read up to 9512 in a long record, and a
  // following request at 9003 is met from the same run.
  if (aAt < ThePeekedAt || aAt + aCount > ThePeekedAt + ThePeeked.Size()) {
    long to = std::min(TheLength, aAt + std::max(static_cast<long>(aCount), TheLeastPeek));
    long length = 0;
    ThePeeked.Clear();
    ThePeekedAt = aAt;
    if (aAt > to || !TheStorage->ReadRecord(TheAddress, aAt, to, ThePeeked, length))
      ThePeeked.Clear();
    // Zeros for bytes that could not be read end the caller's walk.
    if (ThePeeked.Size() == 0 && TheStorage->ReadFailed()) {
      TheBuffer->RunDry();
      memset(ThePeeked.Extend(aCount), 0, aCount);
    }
  }
  aAvailable = static_cast<int>(std::max(0L, ThePeekedAt + ThePeeked.Size() - aAt));
  return ThePeeked.Data() + (aAt - ThePeekedAt);
}

bool OrkRecordPart::Read(OrkFileStorage& aStorage, long aAddress, long aFrom, long aLength,
                         std::vector<unsigned char>& aBytes)
{
  long length = 0;
  aBytes.clear();
  if (aStorage.ReadRecordInto(aAddress, aFrom, aFrom + aLength, aBytes, length))
    return true;
  aBytes.clear();
  return false;
}
