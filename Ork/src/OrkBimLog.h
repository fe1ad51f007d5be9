// The before-image log "<name>.bim" of a database: the data file's header as
// it was at the last commit, then the old contents of every block changed
// since. After a crash the next open writes them back (the rollback).
#ifndef ORKBIMLOG_H
#define ORKBIMLOG_H

#include "FileStatus.h"

#include <unordered_set>

class OrkBinFile;
class OrkBlock;

class OrkBimLog
{
public:
  OrkBimLog();
  OrkBimLog(const OrkBimLog&) = delete;
  OrkBimLog& operator=(const OrkBimLog&) = delete;
  ~OrkBimLog();

  // Creates (or empties) the log and resets it with the header.
  bool Open(const char* aPath, const FileStatus& aHeader);
  void Close();
  // Empties the log down to the given header copy. Dropping the entries is
  // the commit point: it reaches the disk before the new copy is written.
  bool Reset(const FileStatus& aHeader);
  // Entries were appended since the reset.
  bool HasEntries() const { return ThePosition > EntriesOffset; }
  bool Remove();
  // Appends the block's before-image unless it was logged since the reset
  // or lies past the end of the file at the reset.
  bool LogBlock(OrkBlock& aBlock);
  // Whether LogBlock would append the block of the address: the caller need
  // not read a block that needs no before-image.
  bool NeedsImage(long aAddress) const
  {
    return aAddress < TheHeader.FirstFreeAddress && TheLoggedBlocks.count(aAddress) == 0;
  }
  // Whether entries wait for Sync.
  bool HasUnsyncedEntries() const { return TheUnsyncedFlag; }
  // Makes the appended entries durable: a block may be overwritten only
  // after its before-image has reached the disk.
  bool Sync();
  // Writes the log back into the data file after a crash.
  bool RollBack(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile);
  bool Replay(OrkBinFile& aDataFile);

  // Layout of the file: a 16-bit header size, the header copy, the entries.
  static const long HeaderCopyOffset = 2;
  static const long EntriesOffset = 2 + FileStatus::ByteSize;

private:
  bool ReadHeaderCopy(const char* aPath, const FileStatus& aDataHeader, long aDataFileSize);
  bool NothingToUndo(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile);
  long WholeEntries() const;
  bool CheckEntries(const char* aPath);
  bool Restore(OrkBinFile& aDataFile);

  OrkBinFile* TheLogFile;
  long ThePosition;
  FileStatus TheHeader;
  bool TheUnsyncedFlag;
  // Addresses logged since the reset: each block is logged once.
  std::unordered_set<long> TheLoggedBlocks;
};

#endif
