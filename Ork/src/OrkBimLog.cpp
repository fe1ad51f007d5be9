#include "OrkBimLog.h"

#include "OrkAssert.h"
#include "OrkBinFile.h"
#include "OrkBlock.h"
#include "OrkByteOrder.h"
#include "OrkCrashPoint.h"
#include "OrkIof.h"
#include "OrkMonitor.h"

namespace {
// Reports why a rollback cannot be made; the log is left as it is, for a
// later attempt or for inspection.
bool Aborted(const char* aReason, const char* aPath)
{
  OrkError(aReason, aPath);
  OrkError("Rollback aborted...\n");
  return false;
}
} // namespace

OrkBimLog::OrkBimLog() : TheLogFile(new OrkBinFile), ThePosition(0), TheUnsyncedFlag(false)
{
  OrkAssertExp(TheLogFile != nullptr);
}

OrkBimLog::~OrkBimLog()
{
  delete TheLogFile;
}

bool OrkBimLog::Open(const char* aPath, const FileStatus& aHeader)
{
  TheHeader = aHeader;
  Close();
  if (!TheLogFile->Create(aPath))
    return false;
  // After a crash the log must still be there to be found.
  OrkBinFile::SyncDirectory(aPath);
  return Reset(aHeader);
}

void OrkBimLog::Close()
{
  TheLogFile->Close();
  TheUnsyncedFlag = false;
}

bool OrkBimLog::Reset(const FileStatus& aHeader)
{
  if (!TheLogFile->IsOpen())
    return false;
  bool hadEntries = TheLogFile->Size() > EntriesOffset;
  bool emptied = TheLogFile->Truncate(EntriesOffset) && (!hadEntries || TheLogFile->Sync());
  TheUnsyncedFlag = false;
  TheLoggedBlocks.clear();
  ThePosition = EntriesOffset;
  if (!emptied)
    return false;
  OrkCrashPoint("log-emptied");
  TheHeader = aHeader;
  unsigned char size[2];
  OrkPutUInt16(size, FileStatus::ByteSize);
  unsigned char header[FileStatus::ByteSize];
  TheHeader.Encode(header);
  bool written = TheLogFile->Put(0, size, sizeof size) && TheLogFile->Put(HeaderCopyOffset, header, sizeof header);
  // Without entries the copy is never read: it reaches the disk together
  // with the first entry that follows.
  TheLogFile->Flush();
  return written;
}

bool OrkBimLog::Remove()
{
  TheUnsyncedFlag = false;
  return TheLogFile->Remove();
}

// A block past the committed end needs no before-image (the rollback cuts
// it off), and one already logged must keep its first image. Which blocks
// were logged is remembered rather than read from their stamps, which a
// forced open of a damaged file cannot vouch for.
bool OrkBimLog::LogBlock(OrkBlock& aBlock)
{
  if (!NeedsImage(aBlock.Address()))
    return true;
  long next = aBlock.WriteLog(*TheLogFile, ThePosition);
  if (next < 0)
    return false;
  ThePosition = next;
  TheLogFile->Flush();
  TheLoggedBlocks.insert(aBlock.Address());
  TheUnsyncedFlag = true;
  return true;
}

bool OrkBimLog::Sync()
{
  if (!TheUnsyncedFlag)
    return true;
  TheUnsyncedFlag = !TheLogFile->Sync();
  return !TheUnsyncedFlag;
}

long OrkBimLog::WholeEntries() const
{
  return (TheLogFile->Size() - EntriesOffset) / (TheHeader.BlockSize + 4);
}

bool OrkBimLog::ReadHeaderCopy(const char* aPath, const FileStatus& aDataHeader, long aDataFileSize)
{
  if (TheLogFile->Size() < EntriesOffset)
    return Aborted("Log-file is empty: %s\n", aPath);
  unsigned char size[2];
  unsigned char header[FileStatus::ByteSize];
  if (!TheLogFile->Get(0, size, sizeof size) || OrkGetUInt16(size) != FileStatus::ByteSize ||
      !TheLogFile->Get(HeaderCopyOffset, header, sizeof header))
    return Aborted("Log-file is damaged: %s\n", aPath);
  TheHeader.Decode(header);
  // A file keeps its block size for life: entries of another size would
  // overwrite the neighbours of the blocks they restore.
  bool blockSizeOk = TheHeader.BlockSize == aDataHeader.BlockSize && TheHeader.BlockSize >= OrkBlock::MinSize &&
                     TheHeader.BlockSize <= OrkBlock::MaxSize;
  // The committed end lies within the file: blocks are only ever appended.
  bool endOk = TheHeader.FirstFreeAddress >= FileStatus::ByteSize && TheHeader.FirstFreeAddress <= aDataFileSize;
  if (TheHeader.HeaderSize != FileStatus::ByteSize || !blockSizeOk || !endOk)
    return Aborted("Log-file is damaged: %s\n", aPath);
  if (TheHeader.TimeOpened != aDataHeader.TimeOpened)
    return Aborted("Wrong stamp in log-file: %s\n", aPath);
  return true;
}

// Every whole entry must name a block of the file as it was at the commit;
// a cut last entry is the one being written at the crash, and its block
// was never overwritten.
bool OrkBimLog::CheckEntries(const char* aPath)
{
  long entrySize = TheHeader.BlockSize + 4;
  long entries = WholeEntries();
  for (long i = 0; i < entries; i++) {
    unsigned char address[4];
    if (!TheLogFile->Get(EntriesOffset + i * entrySize, address, sizeof address) ||
        !TheHeader.IsBlockAddress(OrkGetInt32(address)))
      return Aborted("Log-file is damaged: %s\n", aPath);
  }
  if ((TheLogFile->Size() - EntriesOffset) % entrySize != 0)
    OrkWarning("Incomplete last entry of log-file %s ignored\n", aPath);
  return true;
}

bool OrkBimLog::Replay(OrkBinFile& aDataFile)
{
  OrkBlock block(TheHeader.BlockSize);
  long position = EntriesOffset;
  long entries = WholeEntries();
  long count = 0;
  bool written = true;
  for (long i = 0; i < entries && written; i++) {
    position = block.ReadLog(*TheLogFile, position);
    written = position > 0 && block.Write(aDataFile);
    if (written)
      count++;
    OrkCrashPoint("rollback-block");
  }
  OrkIofPrintf("Rolled back %ld block(s).\n", count);
  return written;
}

// The restored blocks and the truncation reach the disk before the header
// that says the file is whole again.
bool OrkBimLog::Restore(OrkBinFile& aDataFile)
{
  if (!Replay(aDataFile) || !aDataFile.Truncate(TheHeader.FirstFreeAddress) || !aDataFile.Sync())
    return false;
  OrkCrashPoint("rollback-replayed");
  FileStatus restored = TheHeader;
  restored.OpenFlag = 0;
  if (!restored.Write(aDataFile) || !aDataFile.Sync())
    return false;
  OrkCrashPoint("rollback-header-written");
  return true;
}

// A log without a whole entry means that no block was overwritten since
// the last commit, whose header the data file holds: only the blocks
// appended since then are cut off, and the mark goes. A header that does
// not fit the file cuts nothing: the open reports it as damaged.
bool OrkBimLog::NothingToUndo(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile)
{
  OrkIofPrintf("Rolled back %ld block(s).\n", 0L);
  FileStatus closed = aDataHeader;
  closed.OpenFlag = 0;
  bool cut = !closed.IsConsistent(aDataFile.Size()) || aDataFile.Truncate(closed.FirstFreeAddress);
  return (cut && aDataFile.Sync() && closed.Write(aDataFile) && aDataFile.Sync()) ||
         Aborted("Cannot write the data file of log-file %s\n", aPath);
}

bool OrkBimLog::RollBack(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile)
{
  Close();
  if (!TheLogFile->Open(aPath, Ork_Write))
    return Aborted("Cannot open log-file: %s\n", aPath);
  bool result;
  if (TheLogFile->Size() == EntriesOffset) {
    result = NothingToUndo(aPath, aDataHeader, aDataFile);
  } else if (!ReadHeaderCopy(aPath, aDataHeader, aDataFile.Size()) || !CheckEntries(aPath)) {
    result = false;
  } else if (WholeEntries() == 0) {
    result = NothingToUndo(aPath, aDataHeader, aDataFile);
  } else {
    result = Restore(aDataFile) || Aborted("Cannot write back the log-file: %s\n", aPath);
    if (result)
      Reset(TheHeader);
  }
  Close();
  return result;
}
