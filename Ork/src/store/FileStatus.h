// The 112-byte header at the start of a data file, as held in memory. It is
// moved to and from the file field by field in little-endian order.
#ifndef FILESTATUS_H
#define FILESTATUS_H

#include <cstdint>

class OrkBinFile;

class FileStatus
{
public:
  FileStatus();

  // Bytes of the header on disk.
  static const int ByteSize = 112;
  static const int VersionTextSize = 64;
  // Where the logging flag lies, for changing it alone.
  static const int LoggingOnOffset = 108;
  // The version this program writes, and the older one it upgrades.
  static const uint32_t CurrentVersion = 16;
  static const uint32_t UpgradableVersion = 14;

  void Encode(unsigned char* aBytes) const;
  void Decode(const unsigned char* aBytes);
  bool Write(OrkBinFile& aFile) const;
  bool Read(OrkBinFile& aFile);

  // A block that lies wholly inside the used part of the file.
  bool IsBlockAddress(long aAddress) const;
  // The address fields fit the block size and each other.
  bool IsConsistent(long aFileSize) const;
  // Number of blocks between the header and FirstFreeAddress.
  long NumberOfBlocks() const;
  // The fields that say where the blocks and records lie are those of
  // aOther: a header that a write cut short mixes two headers' fields.
  bool SameLayout(const FileStatus& aOther) const;

  uint32_t HeaderSize;
  uint32_t WriteCounter;
  char VersionText[VersionTextSize];
  uint32_t VersionNumber;
  int32_t TimeCreated;
  int32_t TimeModified;
  int32_t TimeOpened;
  int32_t FirstFreeAddress;
  int32_t FreeBlockChain;
  int32_t MasterRecord;
  int16_t BlockSize;
  int32_t NumberOfFreeBlocks;
  uint8_t LoggingOn;
  uint8_t OpenFlag;
};

#endif
