// The before-image log "<name>.bim" of a database: the data file's header as
// it was at the last commit, then the old contents of every block changed
// since. After a crash the next open writes them back (the rollback).
//
// The file starts with a 16-bit form mark. The salted form, which is
// written: mark 0xA070, the header copy, a salt that changes with every
// header copy written, and the CRC-32 of copy and salt; then entries of the
// block's 4-byte address, its bytes, the salt of the header copy they were
// written under and the CRC-32 of all three. Two older forms are still
// rolled back: the checked form (mark 0x8070, the header copy and its
// CRC-32, entries of address, bytes and their CRC-32) and the old form
// (mark 112, the header size; the header copy; entries of address and
// bytes). A rollback checks the whole log before it writes a block back: a
// log that fails a check is kept and nothing is written.
//
// Entries are appended without a sync, and a block is overwritten only
// after its entry reached the disk. The data file is marked open before its
// first block is overwritten, but that mark need not reach the disk before
// the blocks do: an open also rolls back when the log's header copy is
// still the data file's header and a block differs from its before-image
// (see NeedsRecovery). So a power loss may leave, after the
// last synced entry, entries in any state: cut, torn, missing, or of an
// older header copy. A restart after a commit keeps the log's length, so
// that the next commit overwrites the entries instead of growing the file
// again: they stay behind the new copy with the salt of the one before. In
// the salted form, such a tail (from the first entry that fails its
// checksum or carries another salt) is dropped, unless the
// data file shows a block overwritten since the header copy (its stamp is
// newer) that no kept entry restores: then the entries of that tail were
// synced, and their damage refuses the rollback.
//
// A small commit writes the log in a third form instead, before the data
// file is touched: mark 0xB070, the header the commit makes, the count of
// entries, the CRC-32 of header, count and the address and bytes of the
// entries counted (the seal), then entries as in the checked form with the
// blocks' new contents (after-images). The file keeps its length: what follows the entries
// counted is not read. (Mark 0x9070, still rolled forward, has no count,
// and its seal covers every entry up to the file's end.) Synced, it
// is the commit point; the data file takes the images after that, the
// blocks and the header that counts them in one sync. An open writes them
// into the data file again (rolls forward) while the header copy's write
// counter is not below the data file's: a header that reached the disk
// before the blocks it counts leaves the counters equal, as does one whose
// write was cut short past its counter (its other fields then differ from
// the copy's), and images that the file already holds are written again to
// no effect. The log is
// overwritten only after that sync, by the salted form's start and an
// entry of the copy before, which ends the entries for a reader; while
// after-images lie behind, each sync of before-images ends them so too. A log
// of this form that fails its seal never reached the disk whole, so its
// commit never happened: it is dropped.
#ifndef ORKBIMLOG_H
#define ORKBIMLOG_H

#include "FileStatus.h"
#include "OrkBlockSet.h"
#include "OrkDString.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class OrkBinFile;
class OrkBlock;

class OrkBimLog
{
public:
  OrkBimLog();
  // Reads and writes the log through aFile, which it owns.
  explicit OrkBimLog(OrkBinFile* aFile);
  OrkBimLog(const OrkBimLog&) = delete;
  OrkBimLog& operator=(const OrkBimLog&) = delete;
  ~OrkBimLog();

  // Takes the log's place with the header copy of the last commit. The file
  // is taken up by Make, at the latest by the first before-image: an open
  // that overwrites no committed block writes no log. A log found there
  // must already be private to the data file's owner (see
  // OrkFileLock::MakePrivate); it is left as it is.
  bool Open(const char* aPath, const FileStatus& aHeader, const char* aDataPath);
  // Takes over the log file that an earlier open left, or creates it,
  // private to the data file's owner, and makes its name durable; then
  // writes the header copy. A found log's old entries are dropped.
  bool Make();
  // Closes the file and leaves it: the next open takes it over, and a log
  // is read only while the data file on disk is marked open. False when
  // what it still gathered, or the close itself, failed.
  bool Close();
  // Closes the file without writing what it still gathers: the storage
  // has failed and writes nothing more.
  void Discard();
  // Empties the log down to the given header copy: the entries are dropped
  // on the disk before the new copy is written. Before the file is made,
  // only the copy is kept.
  bool Reset(const FileStatus& aHeader);
  // Empties the log down to aHeader without a sync, once the data file on
  // disk says closed at aHeader: no open reads the log until a block is
  // overwritten again, which waits for the log's next sync. A log of
  // before-images keeps its length: its entries stay behind the new copy,
  // whose salt they do not carry, until the next entries overwrite them.
  bool Restart(const FileStatus& aHeader);
  // Cuts, without a sync, the entries that a restart left behind the header
  // copy, while none were appended since: a log left between opens is as
  // short as a reset leaves it.
  void DropEarlierEntries();
  // Entries were appended since the reset.
  bool HasEntries() const { return ThePosition > SaltedEntriesOffset; }
  // Appends the block's before-image unless it was logged since the reset
  // or lies past the end of the file at the reset. Entries are gathered
  // into writes of up to 64 KB; the rest reach the file at Sync.
  bool LogBlock(OrkBlock& aBlock);
  // Whether LogBlock would append the block of the address: the caller need
  // not read a block that needs no before-image.
  bool NeedsImage(long aAddress) const
  {
    return aAddress < TheHeader.FirstFreeAddress && !IsLogged(aAddress);
  }
  // The data file's end at the reset: a block before it is overwritten only
  // after its before-image has been appended and synced.
  long CommittedEnd() const { return TheHeader.FirstFreeAddress; }
  // Whether entries, or the header copy, wait for Sync.
  bool HasUnsyncedEntries() const { return TheUnsyncedFlag; }
  // Makes the appended entries durable: a block may be overwritten only
  // after its before-image has reached the disk.
  bool Sync();
  struct AfterImage
  {
    long address;
    const unsigned char* bytes;
  };
  // Commits aHeader and the new contents of the blocks by the log alone: the
  // after-images and the header they make are written and synced, and the
  // data file is not touched. The log is then taken by them until Restart
  // with the header that counts them, once the data file holds them on the
  // disk: images older than the file are never read. aUnsettled tells, when
  // it fails, whether the sync failed after all was written: an open may
  // then find the commit whole or not.
  bool WriteAfterImages(const FileStatus& aHeader, const std::vector<AfterImage>& aImages, bool& aUnsettled);
  // Whether an open must bring the data file to its last commit from the
  // log at aPath although the file on disk says closed: the log holds
  // after-images newer than the file, or as new and one of them is not in
  // the file yet; or the log's header copy is the file's header (no commit
  // came after it) and a block of the file no longer holds the
  // before-image the log keeps of it, so a change overwrote it and never
  // committed.
  // A read of either file that fails leaves the answer unknown: aReadFailure
  // then says which file and why, and the open must be refused.
  static bool NeedsRecovery(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile,
                            OrkDString& aReadFailure);
  // Writes the log back into the data file after a crash: before-images
  // roll it back to the last commit, after-images forward to theirs.
  bool WriteBack(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile);
  // Brings aDataFile to the commit WriteBack would bring it to, reading the
  // log only: the log stays as it is for the next open, and the data file
  // takes the blocks (a storage that failed keeps them in memory).
  bool ReadBack(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile);
  // After a WriteBack or ReadBack that failed because a read of the log or
  // the data file failed: which file, and the system's reason; else empty.
  // Nothing was then written back or dropped on a guess.
  const OrkDString& ReadFailure() const { return TheReadFailure; }
  bool Replay(OrkBinFile& aDataFile);

  static const long HeaderCopyOffset = 2;
  static const long EntriesOffset = 2 + FileStatus::ByteSize + 4;
  static const long OldEntriesOffset = 2 + FileStatus::ByteSize;
  static const long SaltOffset = 2 + FileStatus::ByteSize;
  static const long SaltedEntriesOffset = 2 + FileStatus::ByteSize + 8;
  static const int CheckedFormMark = 0x8000 | FileStatus::ByteSize;
  static const int OldFormMark = FileStatus::ByteSize;
  static const int AfterImagesFormMark = 0x9000 | FileStatus::ByteSize;
  static const int CountedImagesFormMark = 0xB000 | FileStatus::ByteSize;
  static const int SaltedFormMark = 0xA000 | FileStatus::ByteSize;

private:
  // How Empty drops the entries: cut and synced, cut without a sync, or
  // left behind the new copy.
  enum class Cut { Synced, Unsynced, None };
  bool Empty(const FileStatus& aHeader, Cut aCut);
  void ReadForm();
  bool ReadHeaderCopy(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile);
  // The text of a failed read of the log or of aDataFile; empty when none.
  OrkDString ReadFailure(OrkBinFile& aDataFile) const;
  // A read failed: says so, notes it in TheReadFailure and is true.
  bool ReadFailed(OrkBinFile& aDataFile);
  bool NothingToUndo(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile);
  long WholeEntries() const;
  // Writes at aEntry a whole entry of the header copy before this one,
  // which ends this copy's entries for a reader; its size.
  size_t EndEntry(unsigned char* aEntry) const;
  bool CheckEntries(const char* aPath, OrkBinFile& aDataFile);
  bool ReadEntry(long aIndex, std::vector<unsigned char>& aEntry) const;
  // The entry's checksum holds (always in the old form, which has none),
  // and in the salted form it carries the salt of the header copy.
  bool ChecksumHolds(const std::vector<unsigned char>& aEntry) const;
  // The entry's last four bytes are the CRC-32 of those before them.
  static bool CrcHolds(const std::vector<unsigned char>& aEntry);
  // The salt of an entry of the salted form.
  static uint32_t EntrySalt(const std::vector<unsigned char>& aEntry);
  // A salted entry that is whole but carries another salt: one of an earlier
  // header copy that a restart left behind, where this copy's entries end.
  bool IsEarlier(const std::vector<unsigned char>& aEntry) const;
  // Reads an entry: aWhole tells whether it holds, aEarlier whether it is
  // one of an earlier header copy, and a whole one's block joins
  // aAddresses. False (the rollback aborted) when the log is damaged; a
  // salted entry that does not hold is left to the caller.
  bool CheckEntry(long aIndex, const char* aPath, OrkBinFile& aDataFile, bool& aWhole, bool& aEarlier,
                  std::unordered_set<long>& aAddresses);
  // Every block of the data file that is newer than the header copy is
  // restored by one of aKept.
  bool CoveredBy(const std::unordered_set<long>& aKept, OrkBinFile& aDataFile) const;
  bool Restore(OrkBinFile& aDataFile);
  bool ReadAfterImages(const FileStatus& aDataHeader);
  bool FileLagsBehind(const FileStatus& aDataHeader, OrkBinFile& aDataFile);
  // Some whole entry's bytes are not those of its block in the data file;
  // aTorn tells whether an entry failed its check.
  bool DiffersFromFile(OrkBinFile& aDataFile, bool& aTorn) const;
  bool RollForward(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile);

  OrkBinFile* TheLogFile;
  OrkDString ThePath;
  OrkDString TheDataPath;
  long ThePosition;
  // Where the entries start and the size of what follows an entry's block
  // (salt and checksum): of the salted form, unless a rollback reads a log
  // of an older form or of after-images.
  long TheEntriesOffset;
  int TheTrailerSize;
  // The salt of the header copy; the next one written takes another.
  uint32_t TheSalt;
  // The entries a rollback writes back: the whole log but a dropped tail.
  long TheKeptEntries;
  // The count of after-images of the counted form; -1 in the others.
  long TheImageCount;
  // The log holds after-images (read, or written and not yet dropped).
  bool TheAfterImagesFlag;
  // After-images lie behind the start of the salted form (see Empty).
  bool TheAfterImagesTailFlag;
  FileStatus TheHeader;
  bool TheUnsyncedFlag;
  // A ReadBack is under way: the log is read, never written.
  bool TheReadOnlyFlag;
  OrkDString TheReadFailure;
  bool IsLogged(long aAddress) const
  {
    return TheLoggedBlocks.Contains(static_cast<size_t>(aAddress / TheHeader.BlockSize));
  }

  // The numbers of the blocks logged since the reset: each block is logged
  // once. A large commit logs thousands, which a set of addresses took a
  // node each for.
  OrkBlockSet TheLoggedBlocks;
};

#endif
