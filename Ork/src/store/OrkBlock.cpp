/*
 * Lays out one fixed-size block in memory and moves its bytes between a data file, a log and a
 * caller's buffer. The payload calls share a cursor: Clear sets it to 0, a length call to 4, and
 * the data calls move it on towards the stamp. Read and Write use the address set beforehand,
 * while ReadLog takes it from the log entry.
 */
#include "OrkBlock.h"

#include "OrkAssert.h"
#include "OrkBinFile.h"
#include "OrkByteOrder.h"
#include "OrkDString.h"
#include "OrkDynBuffer.h"

#include <cstring>

namespace {
const unsigned char TheDeletedMark[OrkBlock::MarkLength] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const int TheLengthWidth = 4;
} // namespace

OrkBlock::OrkBlock(int aSize) : TheBytes(), TheAddress(0), TheCursor(0)
{
  SetSize(aSize);
}

void OrkBlock::SetSize(int aSize)
{
  // The upper bound keeps the block within TheBytes. The layout counts back from the end: with 256
  // bytes, next is at 252, the stamp at 248 and the payload ends at 247.
  OrkAssertExp(aSize >= MinSize && aSize <= MaxSize);
  TheSize = aSize;
  TheNextOffset = aSize - 4;
  TheStampOffset = aSize - 8;
  ThePayloadEnd = aSize - 8;
}

void OrkBlock::Clear()
{
  TheAddress = 0;
  TheCursor = 0;
}

void OrkBlock::ClearBytes()
{
  memset(TheBytes, 0, sizeof TheBytes);
}

void OrkBlock::SetNext(long aNext)
{
  OrkPutInt32(TheBytes + TheNextOffset, static_cast<int32_t>(aNext));
}

long OrkBlock::Next() const
{
  return OrkGetInt32(TheBytes + TheNextOffset);
}

void OrkBlock::SetStamp(unsigned long aStamp)
{
  OrkPutUInt32(TheBytes + TheStampOffset, static_cast<uint32_t>(aStamp));
}

unsigned long OrkBlock::Stamp() const
{
  return OrkGetUInt32(TheBytes + TheStampOffset);
}

void OrkBlock::PutLength(long aLength)
{
  OrkPutInt32(TheBytes, static_cast<int32_t>(aLength));
  TheCursor = TheLengthWidth;
}

void OrkBlock::GetLength(long& aLength)
{
  aLength = OrkGetInt32(TheBytes);
  TheCursor = TheLengthWidth;
}

int OrkBlock::PutData(OrkDynBuffer& aBuffer)
{
  int count = aBuffer.Size() - aBuffer.Position();
  if (count > Remaining())
    count = Remaining();
  if (count <= 0)
    return 0;
  aBuffer.Get(TheBytes + TheCursor, count);
  TheCursor += count;
  return count;
}

int OrkBlock::GetData(OrkDynBuffer& aBuffer)
{
  int count = Remaining();
  // Takes the unused tail along too, so only the stored length tells where the data stops.
  aBuffer.Append(TheBytes + TheCursor, count);
  TheCursor = ThePayloadEnd;
  return count;
}

const unsigned char* OrkBlock::DeletedMark()
{
  return TheDeletedMark;
}

bool OrkBlock::IsMarkedDeleted() const
{
  return memcmp(TheBytes, TheDeletedMark, MarkLength) == 0;
}

void OrkBlock::MarkDeleted()
{
  // Covers the length and two bytes after it, so the length then reads as -1; the next address and
  // stamp at the block's end survive.
  memcpy(TheBytes, TheDeletedMark, MarkLength);
}

bool OrkBlock::Read(OrkBinFile& aFile)
{
  return aFile.Get(TheAddress, TheBytes, TheSize);
}

void OrkBlock::SetBytes(const unsigned char* aBytes)
{
  memcpy(TheBytes, aBytes, TheSize);
}

bool OrkBlock::Write(OrkBinFile& aFile)
{
  return aFile.Put(TheAddress, TheBytes, TheSize);
}

// An entry goes out in one piece, so that a crash cuts at most the last one.
long OrkBlock::WriteLog(OrkBinFile& aLog, long aPosition)
{
  unsigned char entry[4 + MaxSize];
  OrkPutInt32(entry, static_cast<int32_t>(TheAddress));
  memcpy(entry + 4, TheBytes, TheSize);
  if (!aLog.Put(aPosition, entry, TheSize + 4))
    return -1;
  return aPosition + TheSize + 4;
}

long OrkBlock::ReadLog(OrkBinFile& aLog, long aPosition)
{
  unsigned char entry[4 + MaxSize];
  // The entry does not record the block size, so TheSize must equal the one it was written with.
  if (!aLog.Get(aPosition, entry, TheSize + 4))
    return -1;
  TheAddress = OrkGetInt32(entry);
  memcpy(TheBytes, entry + 4, TheSize);
  TheCursor = 0;
  return aPosition + TheSize + 4;
}

void OrkBlock::Print(OrkDString& aText) const
{
  aText.Format("Block: addr = %6ld, next = %6ld (%6lu)", TheAddress, Next(), Stamp());
}
