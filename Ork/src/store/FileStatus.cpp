/*
 * Converts the data file's header between memory and its fixed byte layout, and judges whether its
 * addresses make sense. Write and Read move all of it at offset 0 through Encode and Decode, which
 * must agree on each offset. Decode takes the numbers as they come, so IsConsistent has to be
 * asked before the addresses are relied on.
 */
#include "FileStatus.h"

#include "OrkBinFile.h"
#include "OrkBlock.h"
#include "OrkByteOrder.h"

#include <cstring>

FileStatus::FileStatus()
  : HeaderSize(0), WriteCounter(0), VersionText(), VersionNumber(0), TimeCreated(0), TimeModified(0),
    TimeOpened(0), FirstFreeAddress(0), FreeBlockChain(0), MasterRecord(0), BlockSize(0), NumberOfFreeBlocks(0),
    LoggingOn(0), OpenFlag(0)
{
}

// aBytes must have room for ByteSize bytes.
void FileStatus::Encode(unsigned char* aBytes) const
{
  // Bytes 102, 103, 110 and 111 belong to no field; clearing them gives equal headers equal bytes.
  memset(aBytes, 0, ByteSize);
  OrkPutUInt32(aBytes + 0, HeaderSize);
  OrkPutUInt32(aBytes + 4, WriteCounter);
  memcpy(aBytes + 8, VersionText, VersionTextSize);
  OrkPutUInt32(aBytes + 72, VersionNumber);
  OrkPutInt32(aBytes + 76, TimeCreated);
  OrkPutInt32(aBytes + 80, TimeModified);
  OrkPutInt32(aBytes + 84, TimeOpened);
  OrkPutInt32(aBytes + 88, FirstFreeAddress);
  OrkPutInt32(aBytes + 92, FreeBlockChain);
  OrkPutInt32(aBytes + 96, MasterRecord);
  OrkPutInt16(aBytes + 100, BlockSize);
  OrkPutInt32(aBytes + 104, NumberOfFreeBlocks);
  aBytes[LoggingOnOffset] = LoggingOn;
  aBytes[109] = OpenFlag;
}

void FileStatus::Decode(const unsigned char* aBytes)
{
  HeaderSize = OrkGetUInt32(aBytes + 0);
  WriteCounter = OrkGetUInt32(aBytes + 4);
  memcpy(VersionText, aBytes + 8, VersionTextSize);
  // The text is shown with %s: it must end inside its field.
  VersionText[VersionTextSize - 1] = '\0';
  VersionNumber = OrkGetUInt32(aBytes + 72);
  TimeCreated = OrkGetInt32(aBytes + 76);
  TimeModified = OrkGetInt32(aBytes + 80);
  TimeOpened = OrkGetInt32(aBytes + 84);
  FirstFreeAddress = OrkGetInt32(aBytes + 88);
  FreeBlockChain = OrkGetInt32(aBytes + 92);
  MasterRecord = OrkGetInt32(aBytes + 96);
  BlockSize = OrkGetInt16(aBytes + 100);
  NumberOfFreeBlocks = OrkGetInt32(aBytes + 104);
  LoggingOn = aBytes[LoggingOnOffset];
  OpenFlag = aBytes[109];
}

bool FileStatus::Write(OrkBinFile& aFile) const
{
  unsigned char bytes[ByteSize];
  Encode(bytes);
  return aFile.Put(0, bytes, ByteSize);
}

bool FileStatus::Read(OrkBinFile& aFile)
{
  unsigned char bytes[ByteSize];
  // A failed read leaves the fields as they were.
  if (!aFile.Get(0, bytes, ByteSize))
    return false;
  Decode(bytes);
  return true;
}

bool FileStatus::IsBlockAddress(long aAddress) const
{
  // The size test comes first, as it guards the modulo. With blocks of 256 and FirstFreeAddress
  // 880, the addresses 112, 368 and 624 pass; 880 fails because its block would end at 1136.
  return BlockSize > 0 && aAddress >= ByteSize && (aAddress - ByteSize) % BlockSize == 0 &&
         aAddress + BlockSize <= FirstFreeAddress;
}

long FileStatus::NumberOfBlocks() const
{
  // With the same numbers, (880 - 112) / 256 gives 3 blocks.
  return BlockSize > 0 ? (FirstFreeAddress - ByteSize) / BlockSize : 0;
}

bool FileStatus::IsConsistent(long aFileSize) const
{
  // Checked before the modulo below divides by BlockSize.
  if (BlockSize < OrkBlock::MinSize || BlockSize > OrkBlock::MaxSize)
    return false;
  // The used part must end on a block boundary and within the file; a file longer than that is
  // accepted.
  if (FirstFreeAddress < ByteSize || (FirstFreeAddress - ByteSize) % BlockSize != 0 || FirstFreeAddress > aFileSize)
    return false;
  // 0 stands for no chain, and likewise for no master record; it cannot be a block address, as the
  // header lies there.
  bool chainOk = FreeBlockChain == 0 || IsBlockAddress(FreeBlockChain);
  bool masterOk = MasterRecord == 0 || IsBlockAddress(MasterRecord);
  return chainOk && masterOk && NumberOfFreeBlocks >= 0 && NumberOfFreeBlocks <= NumberOfBlocks();
}

bool FileStatus::SameLayout(const FileStatus& aOther) const
{
  // The write counter, version, other times and both flags are left out, so headers that differ
  // only in these count as the same layout.
  return HeaderSize == aOther.HeaderSize && TimeCreated == aOther.TimeCreated &&
         FirstFreeAddress == aOther.FirstFreeAddress && FreeBlockChain == aOther.FreeBlockChain &&
         MasterRecord == aOther.MasterRecord && BlockSize == aOther.BlockSize &&
         NumberOfFreeBlocks == aOther.NumberOfFreeBlocks;
}
