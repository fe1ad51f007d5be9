// The data file "<name>.db" of a database: a 112-byte header, then blocks of
// one size. A record is kept as a chain of blocks; its address is that of
// its first block. Freed blocks go on a free chain and are reused last in,
// first out. With the before-image log and the lock file beside it, the
// file survives crashes and concurrent opens.
//
// While the log is on, a block of the committed file is not overwritten when
// the record is written: its new image waits in memory (reads see it) until
// the commit, the close, or until the waiting images pass a bound of a few
// megabytes. Then the log is synced once, the file is marked open once, and
// the waiting blocks go out in address order: a commit that changes many
// records syncs the log once. Blocks past the committed end need no
// before-image and are written at once.
//
// A commit whose blocks all still wait (none was written ahead) and are few
// is made by the log alone: it writes their after-images with the new
// header and syncs that once. The data file takes them later, with one
// more sync, before anything changes again or at the close; a crash in
// between finds them in the log. So a commit waits for one sync instead of
// four, and a run of small commits costs two syncs each.
//
// A write or sync of the data file or the log that fails leaves them in a
// state this process cannot know (a sync that failed once cannot be
// trusted again): the storage then writes nothing more to them, every
// later commit fails, and the close leaves the files as they are, so that
// the next open returns to the last good commit, or to the failed one when
// its sync failed after the commit point (it may have reached the disk or
// not: a failed sync leaves the system's cache showing the change either
// way, so the commit fails and says that no one can tell before the next
// open, OutcomeUnknown).
// What the transaction wrote stays readable until it ends: blocks the file
// refused wait in memory. When it ends, the storage returns to what the
// next open will find, without a write: it drops every waiting block and
// the data file's kept bytes, reads the file again as the disk holds it,
// and brings it to its last commit by the log as an open would, keeping
// the blocks the log gives back in memory (ReturnToCommit). So the rest of
// the session reads the last commit (or the failed one, as the system
// shows it after a failure past the commit point). Where that cannot be had (no log,
// or one that cannot be read), the storage is unreadable and says why
// (UnreadableText). Only the blocks past the committed end go, when the
// change is given up (they hold nothing of a commit), so that a full disk
// gets its space back; an open for writing cuts them off as well.
#ifndef ORKFILESTORAGE_H
#define ORKFILESTORAGE_H

#include "FileStatus.h"
#include "OrkBlock.h"
#include "OrkDString.h"
#include "OrkFileLock.h"
#include "OrkNodePool.h"
#include "OrkOpenModes.h"
#include "OrkRecordRun.h"
#include "OrkRefusal.h"

#include <array>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

class OrkBimLog;
class OrkBinFile;
class OrkDString;
class OrkDynBuffer;
class OrkFileMaker;
class OrkStatus;

class OrkFileStorage
{
public:
  // The data file and the log come from aFiles (not owned) when given,
  // else from the disk; a storage opened in memory holds its data file there.
  explicit OrkFileStorage(OrkFileMaker* aFiles = nullptr);
  OrkFileStorage(const OrkFileStorage&) = delete;
  OrkFileStorage& operator=(const OrkFileStorage&) = delete;
  ~OrkFileStorage();

  // A program that gives up the rights it opened its files with (a
  // set-user-id program, see OrkUtilDropRights) cannot make a log later:
  // every storage opened for writing from now on makes its log at the open.
  static void MakeLogsAtOpen();

  // Stores a new record and returns its address.
  long Save(OrkDynBuffer& aBuffer);
  // The address of a new record whose blocks are written by its first
  // Update, which must come before the commit: a new object is written once,
  // at the commit, with all it got in the transaction.
  long Reserve();
  bool Update(long aAddress, OrkDynBuffer& aBuffer);
  // Update, where aBuffer's bytes in the runs aSame (in order, apart, each
  // within the record as it is now and within aBuffer) are those the record
  // holds there now, whatever aBuffer has in them. Its blocks that hold
  // nothing but such bytes are neither read nor written when a read of the
  // whole record since its last change gave its chain (a long record, read
  // by a writer); else the runs are read into aBuffer first. A project's
  // thousands of links are not read again to add one.
  bool UpdateAround(long aAddress, OrkDynBuffer& aBuffer, const std::vector<OrkRecordRun>& aSame);
  // Reads the runs aSame of the record at aAddress into the same places of
  // aBuffer; false when they cannot be read.
  bool ReadRunsInto(long aAddress, OrkDynBuffer& aBuffer, const std::vector<OrkRecordRun>& aSame);
  bool Restore(long aAddress, OrkDynBuffer& aBuffer);
  // Appends to aBuffer the bytes from aFrom up to aTo (at most the record's
  // end) of the record at aAddress, whose length aLength gets: a large
  // record may be read in parts, the blocks before a part only followed.
  bool ReadRecord(long aAddress, long aFrom, long aTo, OrkDynBuffer& aBuffer, long& aLength);
  // The same appended to aOut, whose capacity is not changed when it has
  // room: false, with nothing said, also when the record ends before aTo.
  bool ReadRecordInto(long aAddress, long aFrom, long aTo, std::vector<unsigned char>& aOut, long& aLength);
  // No other process writes the file while this storage has it open (it
  // holds the lock, or the file in memory): a record read in part now may
  // be read on later.
  bool MayReadInParts() const;
  // While a walk that only reads is going (a dump), the blocks of the long
  // records read are not kept (see TheReadRuns): only an update of those
  // records would use them. Walks nest; a change made during one is written
  // as any other, by reading its chain. The blocks kept before stay.
  void BeginReadingWalk() { TheReadingWalks++; }
  void EndReadingWalk() { TheReadingWalks--; }
  bool Delete(long aAddress);
  // Number of blocks of the record.
  int Size(long aAddress);
  void SetMasterObj(long aAddress) { SetRoot(aAddress); }
  long MasterObj() { return Root(); }
  bool Close();
  bool Abort();
  bool IsOpen();
  // The start of a transaction of the database's outermost level. A storage
  // opened for reading holds no lock file, and writers go on beside it: it
  // takes a shared lock for the transaction, which a writer takes
  // exclusively while it overwrites committed blocks or the header (until
  // the file on disk says closed again), so that it never reads a change
  // half-written. False when a writer committed since the last transaction:
  // objects read before no longer stand for the file.
  bool StartTransaction();
  // The end of the outermost transaction: a reader lets writers go on.
  void EndTransaction();
  // The commit point: after it, a crash rolls back to this state. False
  // when the change is not known to be durable. A sync that fails after the
  // commit point leaves the change on the disk or not: the storage says so
  // in one line, the commit is false and OutcomeUnknown true. Either way it
  // takes no more changes.
  bool CommitTransaction();
  // A commit failed after it was handed to the system: the next open finds
  // it or not, and nothing this process reads can tell which.
  bool OutcomeUnknown() const { return TheOutcomeUnknownFlag; }
  // Gives up what changed since the last commit: the waiting images and the
  // reserved records go, the header is the committed one again and blocks
  // appended past the committed end are cut off. Blocks that a long
  // transaction already wrote into the committed part of the file are
  // rolled back from the log at once, as an open would. False when the
  // file could not be brought back (the storage has failed).
  bool AbandonTransaction();
  // A write or sync failed: the storage takes no more changes.
  bool HasFailed() const { return TheFailedFlag; }
  // Empty while the storage can be read; else the line that says why not.
  const OrkDString& UnreadableText() const { return TheUnreadableText; }
  // Ok while the storage takes changes; else refused with the line that
  // says why not.
  OrkRefusal TakesChanges() const;
  // A read of the data file failed since ForgetReadFailure (or the open),
  // and was said: what it read is no answer, and the work that needed it
  // fails. A read that overwrites, frees or allocates a block makes the
  // storage fail as a write does.
  bool ReadFailed() const;
  // Says the failed read in one line, once until ForgetReadFailure.
  void SayReadFailure();
  // How many failed reads the storages of this process said.
  static long ReadFailuresSaid() { return TheReadFailuresSaid; }
  void ForgetReadFailure();

  // The files of a database "<name>" are the data file "<name>.db", the log
  // beside the real data file (through symbolic links) and the lock file
  // "<name>.lock". A data file with more than one name is refused
  // (SeveralNames); one whose header was never written holds no database
  // (DatabaseNotFound) and is removed by a writer, unless it is reached
  // through a symbolic link (then it is another directory's file).
  bool Open(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, OrkMemoryType aMemoryType);
  // On the disk, the data file takes its name only with its header written
  // and synced.
  bool Create(const char* aName, OrkStatus& aStatus, int aBlockSize, OrkMemoryType aMemoryType);
  // The real path of the data file, as the last open or creation found it.
  const OrkDString& DataPath() const { return TheDataPath; }
  // aPath (through links, or by its name where it does not exist) is one of
  // the files of the database opened or created last.
  bool IsOwnFile(const char* aPath) const;
  long Root();
  void SetRoot(long aAddress);
  bool Status(FileStatus& aStatus);
  int NumberOfFreeBlocks();
  void PrintFileStatus();
  bool SetLogOff();
  bool SetLogOn();
  bool IsLocked(const char* aName);
  bool StartLog(OrkStatus& aStatus, bool aMakeNow);
  void LogBlock(long aAddress);
  void AllocateBlock(long& aAddress, bool& aMustLog);
  void StampBlock(OrkBlock& aBlock);
  // The most blocks a commit makes by after-images (a bound of a few
  // megabytes); with 0 every commit overwrites behind before-images.
  void SetMostAfterImages(size_t aBlocks) { TheMostAfterImages = aBlocks; }

private:
  // The commit itself, while the storage takes changes.
  bool Commit();
  bool TakeLock(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode);
  bool LockRefused(const char* aName, OrkStatus& aStatus);
  bool DataFileReadable(const char* aName, OrkStatus& aStatus);
  // The data file comes from the storage's files, or is held in memory.
  void MakeDataFile(OrkMemoryType aMemoryType);
  void TakePaths(const char* aName);
  bool OpenFile(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, OrkMemoryType aMemoryType);
  bool RemoveUnwritten(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode);
  // Gives the data file made as aMade its own name, durably.
  bool TakeName(const OrkDString& aMade);
  bool CheckHeader(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode);
  // The data file as read (its header in TheFileStatus) is not at its last
  // commit: the log brings it there.
  bool NeedsRecovery(OrkDString& aReadFailure);
  // A read of the data file, or the log's aFailure, failed: the open is
  // refused with the file and the reason, and true.
  bool ReadRefused(const char* aName, OrkStatus& aStatus, const OrkDString& aFailure);
  bool RecoverIfNeeded(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, bool& aRolledBack);
  bool WriteBack(OrkOpenModes aMode);
  bool WriteBackForReading(const char* aName, OrkStatus& aStatus);
  void KeepDamagedLog();
  bool FinishOpen(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, bool aRolledBack);
  void Refuse(OrkStatus& aStatus, unsigned aCode, const char* aDetail);
  void CloseFile();
  void InitHeader(int aBlockSize);
  bool WriteHeader(bool aMarkedOpen);
  bool MarkOpen();
  // Notes a failed write or sync (see the top); false.
  bool Fail(const char* aWhat);
  // A writer holds the byte of readers and writers (see StartTransaction)
  // from its first write of the committed part or header until the file
  // says closed again, or the storage fails. It waits for readers a few
  // seconds at most: false when they held it longer (the write that needed
  // it fails, and the failure names them).
  bool HoldCommits();
  void ReleaseCommits();
  bool RollBackWrittenAhead();
  // After a failure, the end of a transaction: see the top.
  bool ReturnToCommit();
  // Notes why the storage cannot be read any more; false.
  bool Unreadable(const char* aWhy);
  bool ReadBlock(long aAddress);
  void WriteBlock();
  // Keeps TheBlock's image in memory until WritePending.
  void KeepBlock();
  // Overwrites the waiting blocks, after their before-images and the open
  // mark have reached the disk.
  bool WritePending();
  // The commit by after-images, when it may be made (see the top).
  bool CommitByAfterImages();
  // Puts the blocks of a commit made by after-images into the data file,
  // with the header that counts them, in one sync: until it is done, the
  // log holds them and an open rolls them forward (see OrkBimLog). Every
  // change and the close come after it.
  bool ApplyCommitted();
  void RequireApplied();
  bool FirstBlock(long aAddress);
  // Up to aCount adjacent blocks from aAddress (at least one, never past the
  // file's end): aBytes points at them, in the file's read window, or in
  // TheRun where waiting images replace some; a block with a waiting image
  // comes alone. The count, 0 when none could be read.
  int ReadRun(long aAddress, long aCount, const unsigned char*& aBytes);
  // ReadRecord into aSink: aSink.Begin(count) false takes none, then
  // aSink.Put(at, bytes, length) takes the bytes of the part in their order.
  template <class Sink>
  bool ReadRecordWith(long aAddress, long aFrom, long aTo, Sink& aSink, long& aLength);
  // ReadRun for the chain of a long record, read or rewritten: from a kept
  // run (see TheReadRuns) where there is one.
  int ReadChainRun(long aAddress, long aCount, const unsigned char*& aBytes);
  // The count of blocks of a run read at aAddress, from its block aIndex
  // on and at most aMost, whose next block follows each in the run.
  int FollowRun(const unsigned char* aRun, int aCount, long aAddress, int aIndex, long aMost) const;
  // The number of blocks the record at aAddress has by its length; 0 when
  // its first block is not a live record's (reported). TheBlock holds that
  // first block.
  size_t ChainBlocks(long aAddress);
  bool CollectChain(long aAddress, std::vector<long>& aChain);
  bool Damaged(long aAddress, const char* aWhat);
  // The blocks of a record of aLength read now are kept (see TheReadRuns).
  bool KeepsReadBlocks(long aLength) const;
  // Keeps the blocks from aTaken (none when negative) up to aIndex of the
  // run read at aAddress into aRun: those whose bytes a read took.
  void KeepTaken(long aAddress, const unsigned char* aRun, int aTaken, int aIndex);
  // Keeps the aCount adjacent blocks read at aAddress.
  void KeepReadRun(long aAddress, const unsigned char* aBytes, int aCount);
  void KeepAdjacent(long aAddress, const unsigned char* aBytes, int aCount);
  // Up to aMost kept blocks from aAddress on that were not written since:
  // aBytes points at them; their count, 0 when the block is not kept.
  int Kept(long aAddress, long aMost, const unsigned char*& aBytes) const;
  void MarkWritten(long aAddress);
  void DropReadRuns();
  // After a commit: the blocks written go, the others are still what the
  // file holds (this writer alone changes it) and stay for the next update.
  void KeepUnwrittenRuns();
  // A read that a change needed failed: said, and the storage fails.
  bool FailUnread(const char* aWhat);
  // What failed first, for the lines that say why the storage failed:
  // "read" or "write or sync".
  const char* FailedCall() const;
  int BlocksFor(int aBytes) const;
  void Allocate(int aCount, std::vector<long>& aChain);
  // The chain as CollectChain gives it, read in runs of adjacent blocks;
  // aHeld marks the blocks that hold already what the same block of the
  // record aBuffer (of aLength) would.
  bool ReadChain(long aAddress, std::vector<long>& aChain, const OrkDynBuffer& aBuffer, long aLength,
                 std::vector<bool>& aHeld);
  // The place in a record of the first byte its block aIndex holds.
  int PayloadStart(size_t aIndex) const;
  // Whether the bytes block aIndex holds lie within one of the runs aSame.
  bool WithinRun(size_t aIndex, const std::vector<OrkRecordRun>& aSame) const;
  // Copies into aBuffer the bytes of the runs aSame that the image aOld of
  // block aIndex holds.
  void TakeRunBytes(const unsigned char* aOld, size_t aIndex, const std::vector<OrkRecordRun>& aSame,
                    OrkDynBuffer& aBuffer) const;
  // The chain of the record at aAddress (aChain) as a read of the whole
  // record gave it since its last change; false when none did.
  bool KnownChain(long aAddress, std::vector<long>& aChain);
  // The address of the block of the record at aAddress that holds its byte
  // aAt (past its first block), and its index (aIndex), by the known chain;
  // 0 when the chain is not known.
  long KnownBlock(long aAddress, long aAt, long& aIndex) const;
  // Notes the blocks of a read of a record: aCount more blocks from aAddress,
  // the next one at aNext.
  void NoteRunRead(long aAddress, int aCount, long aNext);
  // Writes the record over aChain, whose first aKept blocks hold it now:
  // of those, the ones aHeld marks stay as they are.
  void WriteChain(const std::vector<long>& aChain, OrkDynBuffer& aBuffer, long aLength, size_t aKept,
                  const std::vector<bool>& aHeld);
  // Writes the record aBuffer (of aLength) over the first aOwn blocks of
  // aChain, frees the others and adds the blocks it needs more; of its
  // first aKept blocks, those aHeld marks stay as they are.
  void WriteOver(std::vector<long>& aChain, size_t aOwn, size_t aKept, OrkDynBuffer& aBuffer, long aLength,
                 const std::vector<bool>& aHeld);
  // The image aOld of block aIndex holds what that block of the record
  // aBuffer (of aLength, spread over aNeeded blocks) would.
  bool HoldsAlready(const unsigned char* aOld, size_t aIndex, const OrkDynBuffer& aBuffer, long aLength,
                    size_t aNeeded) const;
  void FreeChain(const std::vector<long>& aChain);
  // Puts a reserved block that was never written on the free chain.
  void FreeReserved(long aAddress);
  void RequireOpen();
  bool SetLogging(uint8_t aLoggingOn);
  bool IsInherited() const;
  bool Abandon();

  OrkBinFile* TheBinFile;
  FileStatus TheFileStatus;
  // The header has reached the file during this open.
  bool TheHeaderWrittenFlag;
  bool TheCreatingMasterFlag;
  bool TheActiveLoggingFlag;
  OrkBimLog* TheLogFile;
  OrkBlock* TheBlock;
  // A run of blocks read with waiting images over the file's bytes.
  std::vector<unsigned char> TheRun;
  // The nodes of ThePendingBlocks: a large transaction takes thousands and
  // gives them all back at each write-out.
  OrkNodePool ThePendingNodes;
  // New images of committed blocks, by address, that wait for WritePending.
  using PendingImage = std::array<unsigned char, OrkBlock::MaxSize>;
  std::pmr::map<long, PendingImage> ThePendingBlocks{&ThePendingNodes};
  // The blocks of long records read since the last commit (those whose
  // bytes a read took, not those it only followed), as the file holds them,
  // in runs of adjacent blocks by their first address: the
  // command that reads such a record mostly changes it, and its update
  // compares, logs and frees the blocks from here instead of reading the
  // chain again. Their images lie one after the other in TheKeptImages,
  // which never moves once taken. A block is marked at its write (it never
  // has a waiting image) and leaves its run at the commit, whose other
  // blocks stay for the next command on the same record; every run goes at
  // an abandon, a failure, a failed read or a close.
  struct KeptRun
  {
    // The first of its blocks in TheKeptImages and TheKeptWritten.
    size_t First;
    int Count;
  };
  std::map<long, KeptRun> TheReadRuns;
  // The chains of long records read whole by a writer since their last
  // change, as runs of adjacent blocks (first address, count), by record
  // address: an update that keeps most of such a record's bytes finds the
  // blocks it leaves alone without reading them. A record's chain goes at
  // its update or deletion; every chain goes with the kept runs.
  using ChainRuns = std::vector<std::pair<long, int>>;
  std::map<long, ChainRuns> TheKnownChains;
  // The chain of the record being read, so far.
  ChainRuns TheChainRead;
  std::vector<unsigned char> TheKeptImages;
  std::vector<bool> TheKeptWritten;
  // Reserved records not written yet.
  std::unordered_set<long> TheReserved;
  OrkOpenModes TheOpenMode;
  OrkMemoryType TheMemoryType;
  OrkFileLock TheLock;
  // The header on disk says open (OpenFlag 1): written before the first
  // block of this open was overwritten.
  bool TheMarkedOpenFlag;
  // Something changed since the last commit.
  bool TheDirtyFlag;
  // The last commit is on the disk in the log only; its blocks wait in
  // ThePendingBlocks and nothing changed since.
  bool TheAwaitingApplyFlag;
  size_t TheMostAfterImages;
  OrkFileMaker* TheFiles;
  // The name the storage was opened or created with.
  OrkDString TheName;
  // The real data file that name leads to, and its log beside it.
  OrkDString TheDataPath;
  OrkDString TheLogPath;
  // The header as the last commit left it, for an abandon.
  FileStatus TheCommittedStatus;
  // Blocks of the committed part of the file were overwritten since the
  // last commit: only the log can undo them.
  bool TheWrittenAheadFlag;
  bool TheFailedFlag;
  // The failure was a read that a change needed (FailUnread).
  bool TheFailedByReadFlag = false;
  // A commit failed after it was handed to the system (the data file's
  // header, or the log's after-images, before their sync): whether the disk
  // holds it is not known until the next open.
  bool TheUnsettledFlag;
  // Such a commit failed: see OutcomeUnknown.
  bool TheOutcomeUnknownFlag;
  // The change that met the failure has ended: a later one is told why its
  // commit fails.
  bool TheFailureToldFlag;
  // Since a failure, the data file is read as the next open will find it.
  bool TheReadingCommitFlag;
  // The walks that only read going on (BeginReadingWalk).
  int TheReadingWalks = 0;
  // Since a failure, the last commit cannot be read: why (empty while it can).
  OrkDString TheUnreadableText;
  // The process that opened the file. A child that inherited the storage
  // through fork leaves the files alone when it closes it.
  int TheOwnerPid;
  // A reader holds the shared lock of its transaction; a writer the
  // exclusive one (see StartTransaction).
  bool TheReadingFlag = false;
  bool TheCommitsHeldFlag = false;
  // The header as a reader last read it from the disk.
  std::array<unsigned char, FileStatus::ByteSize> TheSeenHeader{};
  // A reader found the file left in the middle of a change: it reads
  // nothing until the file is whole again.
  bool TheInterruptedFlag = false;
  bool TheReadFailureSaidFlag = false;
  // Readers held the byte longer than a writer waits: who, for the failure.
  OrkDString TheHeldByReaderText;
  static long TheReadFailuresSaid;
};

#endif
