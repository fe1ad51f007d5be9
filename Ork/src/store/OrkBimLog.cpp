#include "OrkBimLog.h"

#include "OrkAssert.h"
#include "OrkBinFile.h"
#include "OrkBlock.h"
#include "OrkByteOrder.h"
#include "OrkCrashPoint.h"
#include "OrkFileLock.h"
#include "OrkIof.h"
#include "OrkMonitor.h"
#include "OrkRegularFile.h"

#include <fcntl.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {
#if defined(__x86_64__)
// The CRC register (not inverted) after aLength bytes, a multiple of 16 and
// at least 16, from aState: sixteen bytes a step by carry-less
// multiplication, folding the register forward over each block, then a
// Barrett reduction to 32 bits. The constants are powers of x modulo the
// polynomial (bit-reflected): x^(128+32) and x^(128-32) for the step,
// x^64 for the last fold, and the polynomial with its quotient for the
// reduction.
__attribute__((target("pclmul"))) uint32_t FoldBlocks(uint32_t aState, const unsigned char* aBytes, size_t aLength)
{
  const __m128i step = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
  const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
  const __m128i barrett = _mm_set_epi64x(0x1f7011641LL, 0x1db710641LL);
  auto load = [aBytes](size_t aAt) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(aBytes + aAt)); };
  __m128i x = _mm_xor_si128(load(0), _mm_cvtsi32_si128(static_cast<int>(aState)));
  for (size_t at = 16; at < aLength; at += 16)
    x = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, step, 0x00), _mm_clmulepi64_si128(x, step, 0x11)),
                      load(at));
  x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(step, x, 0x01));
  x = _mm_xor_si128(_mm_srli_si128(x, 4),
                    _mm_clmulepi64_si128(_mm_and_si128(x, low32), _mm_set_epi64x(0, 0x163cd6124LL), 0x00));
  __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10);
  x = _mm_xor_si128(x, _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x, 4)));
}

bool HasCarryLessMultiply()
{
  static const bool has = __builtin_cpu_supports("pclmul");
  return has;
}
#endif

// CRC-32 (the polynomial of zip and Ethernet), continued from aCrc. A large
// commit checksums every block it logs: whole 16-byte blocks go by
// carry-less multiplication where the processor has it, the rest eight
// bytes a step through eight tables (a byte a step took a quarter of the
// commit's time).
uint32_t Crc32(uint32_t aCrc, const unsigned char* aBytes, size_t aLength)
{
  using Tables = std::array<std::array<uint32_t, 256>, 8>;
  static const Tables tables = [] {
    Tables made;
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t c = i;
      for (int k = 0; k < 8; k++)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[0][i] = c;
    }
    for (size_t t = 1; t < made.size(); t++)
      for (uint32_t i = 0; i < 256; i++)
        made[t][i] = (made[t - 1][i] >> 8) ^ made[0][made[t - 1][i] & 0xFF];
    return made;
  }();
  aCrc = ~aCrc;
#if defined(__x86_64__)
  size_t blocks = aLength & ~static_cast<size_t>(15);
  if (blocks > 0 && HasCarryLessMultiply()) {
    aCrc = FoldBlocks(aCrc, aBytes, blocks);
    aBytes += blocks;
    aLength -= blocks;
  }
#endif
  for (; aLength >= 8; aLength -= 8, aBytes += 8) {
    uint32_t low = aCrc ^ OrkGetUInt32(aBytes);
    uint32_t high = OrkGetUInt32(aBytes + 4);
    aCrc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
           tables[4][low >> 24] ^ tables[3][high & 0xFF] ^ tables[2][(high >> 8) & 0xFF] ^
           tables[1][(high >> 16) & 0xFF] ^ tables[0][high >> 24];
  }
  for (; aLength > 0; aLength--, aBytes++)
    aCrc = tables[0][(aCrc ^ *aBytes) & 0xFF] ^ (aCrc >> 8);
  return ~aCrc;
}

// The log shows the database's contents and a rollback writes it into the
// data file: it must be private to the data file's owner. aFlags create it
// for a new log. 1 when it is private, 0 when it cannot be made so, -1 when
// it cannot be opened (errno tells why).
int OpenPrivate(const char* aPath, const char* aDataPath, int aFlags)
{
  OrkDString why;
  bool made = false;
  int descriptor = OrkOpenRegularFile(aPath, O_RDWR | aFlags, why, &made);
  if (descriptor < 0) {
    int error = errno;
    if (error != ENOENT)
      OrkError("%s: %s.\n", aPath, static_cast<const char*>(why));
    errno = error;
    return -1;
  }
  bool result = OrkFileLock::MakePrivate(descriptor, aPath, aDataPath, made);
  close(descriptor);
  return result ? 1 : 0;
}

// A missing log is left for the open of the rollback to report.
bool MakeLogPrivate(const char* aPath, const char* aDataPath)
{
  return OpenPrivate(aPath, aDataPath, 0) != 0;
}

// Reports why a rollback cannot be made; the log is left as it is, for a
// later attempt or for inspection.
bool Aborted(const char* aReason, const char* aPath)
{
  OrkError(aReason, aPath);
  OrkError("Rollback aborted...\n");
  return false;
}
} // namespace

OrkBimLog::OrkBimLog() : OrkBimLog(new OrkBinFile) {}

OrkBimLog::OrkBimLog(OrkBinFile* aFile)
  : TheLogFile(aFile), ThePosition(0), TheEntriesOffset(SaltedEntriesOffset), TheTrailerSize(8),
    TheSalt(std::random_device()()), TheKeptEntries(0), TheImageCount(-1), TheAfterImagesFlag(false),
    TheAfterImagesTailFlag(false), TheUnsyncedFlag(false), TheReadOnlyFlag(false)
{
  OrkAssertExp(TheLogFile != nullptr);
}

OrkBimLog::~OrkBimLog()
{
  delete TheLogFile;
}

bool OrkBimLog::Open(const char* aPath, const FileStatus& aHeader, const char* aDataPath)
{
  Close();
  ThePath = aPath;
  TheDataPath = aDataPath;
  Reset(aHeader);
  // A log that could not be made later refuses the open now, as when the
  // open made it.
  int found = OpenPrivate(aPath, aDataPath, 0);
  return found == 1 || (found < 0 && errno == ENOENT);
}

// Nothing needs the log before the first block is overwritten, which waits
// for this log's sync: a crash before that leaves the data file closed, and
// the next open does not look at the log. So the entries of a found log
// are cut without a sync. A found log that holds a header copy was made
// by an open that wrote the copy only after the name was durable: only a
// log without one needs the directory synced.
bool OrkBimLog::Make()
{
  if (OpenPrivate(ThePath, TheDataPath, O_CREAT) != 1 || !TheLogFile->OpenOrCreate(ThePath))
    return false;
  if (TheLogFile->Size() >= EntriesOffset) {
    if (!TheLogFile->Truncate(EntriesOffset))
      return false;
    OrkCrashPoint("log-taken-over");
  } else {
    // After a crash the log must still be there to be found.
    OrkBinFile::SyncDirectory(ThePath);
    OrkCrashPoint("log-made");
  }
  return Reset(TheHeader);
}

bool OrkBimLog::Close()
{
  bool closed = TheLogFile->Close();
  TheUnsyncedFlag = TheAfterImagesFlag = false;
  return closed;
}

void OrkBimLog::Discard()
{
  TheLogFile->Discard();
  TheUnsyncedFlag = TheAfterImagesFlag = false;
}

bool OrkBimLog::Reset(const FileStatus& aHeader)
{
  return Empty(aHeader, Cut::Synced);
}

bool OrkBimLog::Restart(const FileStatus& aHeader)
{
  return Empty(aHeader, Cut::None);
}

bool OrkBimLog::Empty(const FileStatus& aHeader, Cut aCut)
{
  bool made = TheLogFile->IsOpen() && !TheReadOnlyFlag;
  bool hadEntries = made && TheLogFile->Size() > SaltedEntriesOffset;
  // A restart leaves the entries behind the new copy, which they do not
  // belong to (see Restart): the next commit's entries overwrite them.
  // Cutting the file and growing it again block by block took more of a
  // commit than its syncs: a sync that writes a new length waits for the
  // file system's journal.
  bool keepLength = aCut == Cut::None;
  bool emptied = !made || keepLength ||
                 (TheLogFile->Truncate(SaltedEntriesOffset) &&
                  (!hadEntries || aCut == Cut::Unsynced || TheLogFile->Sync()));
  // After-images behind the copy are no entries of this form: an entry of
  // the copy before ends them for a reader (see Sync).
  TheAfterImagesTailFlag = keepLength && hadEntries && (TheAfterImagesFlag || TheAfterImagesTailFlag);
  TheUnsyncedFlag = TheAfterImagesFlag = false;
  TheLoggedBlocks.Clear();
  ThePosition = TheEntriesOffset = SaltedEntriesOffset;
  TheTrailerSize = 8;
  if (!emptied)
    return false;
  TheHeader = aHeader;
  if (!made)
    return true;
  OrkCrashPoint("log-emptied");
  // Entries of the copy before, which a crash may leave behind this one,
  // carry another salt.
  TheSalt++;
  unsigned char start[SaltedEntriesOffset + 4 + OrkBlock::MaxSize + 8];
  OrkPutUInt16(start, SaltedFormMark);
  TheHeader.Encode(start + HeaderCopyOffset);
  OrkPutUInt32(start + SaltOffset, TheSalt);
  OrkPutUInt32(start + SaltOffset + 4, Crc32(0, start + HeaderCopyOffset, FileStatus::ByteSize + 4));
  int length = TheAfterImagesTailFlag ? static_cast<int>(SaltedEntriesOffset + EndEntry(start + SaltedEntriesOffset))
                                      : static_cast<int>(SaltedEntriesOffset);
  bool written = TheLogFile->Put(0, start, length);
  // Without entries the copy is never read: it reaches the disk together
  // with the first entries, before any block is overwritten. A write that
  // fails here is the commit's to report, not the next change's.
  TheLogFile->Flush();
  TheUnsyncedFlag = true;
  return written && !TheLogFile->HasWriteFailed();
}

// The entries go first and the start with the seal last, all in one sync:
// whatever part of it a crash keeps from the disk fails the seal.
bool OrkBimLog::WriteAfterImages(const FileStatus& aHeader, const std::vector<AfterImage>& aImages, bool& aUnsettled)
{
  aUnsettled = false;
  if (!TheLogFile->IsOpen() && !Make())
    return false;
  TheAfterImagesFlag = true;
  TheAfterImagesTailFlag = false;
  unsigned char start[SaltedEntriesOffset];
  OrkPutUInt16(start, CountedImagesFormMark);
  aHeader.Encode(start + HeaderCopyOffset);
  OrkPutUInt32(start + SaltOffset, static_cast<uint32_t>(aImages.size()));
  uint32_t seal = Crc32(0, start + HeaderCopyOffset, FileStatus::ByteSize + 4);
  size_t blockSize = static_cast<size_t>(aHeader.BlockSize);
  std::vector<unsigned char> entry(4 + blockSize + 4);
  long position = SaltedEntriesOffset;
  bool written = true;
  for (const AfterImage& image : aImages) {
    OrkPutInt32(entry.data(), static_cast<int32_t>(image.address));
    memcpy(entry.data() + 4, image.bytes, blockSize);
    OrkPutInt32(entry.data() + 4 + blockSize, static_cast<int32_t>(Crc32(0, entry.data(), 4 + blockSize)));
    seal = Crc32(seal, entry.data(), 4 + blockSize);
    written = written && TheLogFile->Put(position, entry.data(), static_cast<int>(entry.size()));
    position += static_cast<long>(entry.size());
  }
  OrkPutUInt32(start + SaltOffset + 4, seal);
  bool sealed = written && TheLogFile->Put(0, start, sizeof start);
  // Handed to the system: a process that dies from here on leaves the
  // commit whole in the log.
  TheLogFile->Flush();
  OrkCrashPoint("after-images-written");
  // Once the seal is handed over, the log may hold the commit whole,
  // whatever fails after it: the sync.
  aUnsettled = sealed;
  if (!sealed || !TheLogFile->Sync())
    return false;
  aUnsettled = false;
  TheHeader = aHeader;
  TheLoggedBlocks.Clear();
  ThePosition = position;
  TheUnsyncedFlag = false;
  return true;
}

// A log that is not a plain file (a link put in its place) is not read.
bool OrkBimLog::NeedsRecovery(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile,
                              OrkDString& aReadFailure)
{
  struct stat info;
  if (lstat(aPath, &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  OrkBimLog log;
  if (!log.TheLogFile->Open(aPath, Ork_ReadOnly))
    return false;
  bool lags = log.FileLagsBehind(aDataHeader, aDataFile);
  aReadFailure = log.ReadFailure(aDataFile);
  return lags;
}

OrkDString OrkBimLog::ReadFailure(OrkBinFile& aDataFile) const
{
  if (TheLogFile->ReadError() != 0)
    return TheLogFile->ReadErrorText();
  return aDataFile.ReadError() != 0 ? aDataFile.ReadErrorText() : OrkDString();
}

bool OrkBimLog::ReadFailed(OrkBinFile& aDataFile)
{
  TheReadFailure = ReadFailure(aDataFile);
  if (TheReadFailure.IsEmpty())
    return false;
  Aborted("%s\n", TheReadFailure);
  return true;
}

// Logs of the older forms are read only while the data file says open.
bool OrkBimLog::FileLagsBehind(const FileStatus& aDataHeader, OrkBinFile& aDataFile)
{
  ReadForm();
  unsigned char start[SaltedEntriesOffset];
  if (TheTrailerSize == 0 || TheLogFile->Size() < TheEntriesOffset || !TheLogFile->Get(0, start, TheEntriesOffset))
    return false;
  TheHeader.Decode(start + HeaderCopyOffset);
  bool torn = false;
  // The data file's header counts the images, but its write may have been
  // cut short after the counter: then its other fields are not all theirs.
  if (TheAfterImagesFlag)
    return TheHeader.WriteCounter > aDataHeader.WriteCounter ||
           (TheHeader.WriteCounter == aDataHeader.WriteCounter &&
            (!TheHeader.SameLayout(aDataHeader) || DiffersFromFile(aDataFile, torn)));
  bool sealed = TheTrailerSize == 8 && OrkGetUInt16(start) == SaltedFormMark &&
                OrkGetUInt32(start + SaltOffset + 4) == Crc32(0, start + HeaderCopyOffset, FileStatus::ByteSize + 4);
  if (!sealed || TheHeader.WriteCounter != aDataHeader.WriteCounter ||
      TheHeader.TimeCreated != aDataHeader.TimeCreated || TheHeader.BlockSize != aDataHeader.BlockSize)
    return false;
  TheSalt = OrkGetUInt32(start + SaltOffset);
  // A damaged entry may have been the only one of an overwritten block:
  // the blocks' stamps tell.
  return DiffersFromFile(aDataFile, torn) || (torn && !CoveredBy({}, aDataFile));
}

bool OrkBimLog::DiffersFromFile(OrkBinFile& aDataFile, bool& aTorn) const
{
  size_t blockSize = static_cast<size_t>(TheHeader.BlockSize);
  std::vector<unsigned char> entry;
  std::vector<unsigned char> block(blockSize);
  long entries = WholeEntries();
  for (long i = 0; i < entries; i++) {
    if (!ReadEntry(i, entry))
      return true;
    if (!ChecksumHolds(entry)) {
      if (IsEarlier(entry))
        break;
      aTorn = true;
      continue;
    }
    long address = OrkGetInt32(entry.data());
    if (!TheHeader.IsBlockAddress(address) || !aDataFile.Get(address, block.data(), static_cast<int>(blockSize)) ||
        memcmp(block.data(), entry.data() + 4, blockSize) != 0)
      return true;
  }
  return false;
}

// A block past the committed end needs no before-image (the rollback cuts
// it off), and one already logged must keep its first image. Which blocks
// were logged is remembered rather than read from their stamps, which a
// forced open of a damaged file cannot vouch for.
bool OrkBimLog::LogBlock(OrkBlock& aBlock)
{
  OrkAssertMsg(!TheAfterImagesFlag, "Before-images are logged over after-images");
  if (!NeedsImage(aBlock.Address()))
    return true;
  if (!TheLogFile->IsOpen() && !Make())
    return false;
  long next = aBlock.WriteLog(*TheLogFile, ThePosition);
  // The checksum takes address, bytes and salt in one run.
  size_t blockSize = static_cast<size_t>(aBlock.BlockSize());
  unsigned char checked[4 + OrkBlock::MaxSize + 4];
  OrkPutInt32(checked, static_cast<int32_t>(aBlock.Address()));
  memcpy(checked + 4, aBlock.Bytes(), blockSize);
  OrkPutUInt32(checked + 4 + blockSize, TheSalt);
  unsigned char trailer[8];
  OrkPutUInt32(trailer, TheSalt);
  OrkPutUInt32(trailer + 4, Crc32(0, checked, blockSize + 8));
  if (next < 0 || !TheLogFile->Put(next, trailer, sizeof trailer))
    return false;
  ThePosition = next + sizeof trailer;
  TheLoggedBlocks.Insert(static_cast<size_t>(aBlock.Address() / TheHeader.BlockSize));
  TheUnsyncedFlag = true;
  return true;
}

void OrkBimLog::DropEarlierEntries()
{
  if (TheLogFile->IsOpen() && !TheAfterImagesFlag && !HasEntries() && TheLogFile->Size() > SaltedEntriesOffset)
    TheLogFile->Truncate(SaltedEntriesOffset);
}

// After-images behind the entries would read as entries cut short: an
// entry of the copy before ends them, and the next entry overwrites it.
bool OrkBimLog::Sync()
{
  if (!TheUnsyncedFlag)
    return true;
  unsigned char end[4 + OrkBlock::MaxSize + 8];
  if (TheAfterImagesTailFlag && HasEntries() &&
      !TheLogFile->Put(ThePosition, end, static_cast<int>(EndEntry(end))))
    return false;
  TheUnsyncedFlag = !TheLogFile->Sync();
  return !TheUnsyncedFlag;
}

size_t OrkBimLog::EndEntry(unsigned char* aEntry) const
{
  size_t blockSize = static_cast<size_t>(TheHeader.BlockSize);
  memset(aEntry, 0, 4 + blockSize);
  OrkPutUInt32(aEntry + 4 + blockSize, TheSalt - 1);
  OrkPutUInt32(aEntry + 4 + blockSize + 4, Crc32(0, aEntry, 4 + blockSize + 4));
  return 4 + blockSize + 8;
}

long OrkBimLog::WholeEntries() const
{
  long inFile = (TheLogFile->Size() - TheEntriesOffset) / (TheHeader.BlockSize + 4 + TheTrailerSize);
  return TheImageCount >= 0 ? std::min(inFile, TheImageCount) : inFile;
}

// Any mark but those of the old, the salted form and of after-images is
// read as the checked form, whose checks then refuse what is not.
void OrkBimLog::ReadForm()
{
  unsigned char mark[2];
  int form = TheLogFile->Get(0, mark, sizeof mark) ? OrkGetUInt16(mark) : -1;
  bool old = form == OldFormMark;
  bool salted = form == SaltedFormMark;
  bool counted = form == CountedImagesFormMark;
  TheAfterImagesFlag = form == AfterImagesFormMark || counted;
  TheEntriesOffset = old ? OldEntriesOffset : salted || counted ? SaltedEntriesOffset : EntriesOffset;
  TheTrailerSize = old ? 0 : salted ? 8 : 4;
  unsigned char count[4];
  TheImageCount = counted && TheLogFile->Get(SaltOffset, count, sizeof count) ? static_cast<long>(OrkGetUInt32(count))
                                                                              : -1L;
}

// After-images count only when the seal holds over all of them (the whole
// log, or the entries counted), every entry names a block of the file they
// make, and they are not older than the data file.
bool OrkBimLog::ReadAfterImages(const FileStatus& aDataHeader)
{
  long size = TheLogFile->Size();
  unsigned char start[SaltedEntriesOffset];
  if (size < TheEntriesOffset || !TheLogFile->Get(0, start, TheEntriesOffset))
    return false;
  TheHeader.Decode(start + HeaderCopyOffset);
  long entries = size - TheEntriesOffset;
  long entrySize = TheHeader.BlockSize + 8;
  bool complete = TheImageCount >= 0 ? TheImageCount <= entries / entrySize : entries % entrySize == 0;
  if (TheHeader.HeaderSize != FileStatus::ByteSize || TheHeader.BlockSize != aDataHeader.BlockSize ||
      TheHeader.FirstFreeAddress < FileStatus::ByteSize || TheHeader.WriteCounter < aDataHeader.WriteCounter ||
      !complete)
    return false;
  // The seal follows the header copy, and the count where there is one. An
  // entry that ends with its own CRC-32 adds the same to any CRC-32 that
  // goes over it whole, whatever its bytes: the counted form's seal goes
  // over address and bytes only, so that the entries of another commit
  // under this start fail it.
  long sealAt = TheEntriesOffset - 4;
  uint32_t seal = Crc32(0, start + HeaderCopyOffset, static_cast<size_t>(sealAt - HeaderCopyOffset));
  std::vector<unsigned char> entry;
  TheKeptEntries = WholeEntries();
  for (long i = 0; i < TheKeptEntries; i++) {
    if (!ReadEntry(i, entry) || !ChecksumHolds(entry) || !TheHeader.IsBlockAddress(OrkGetInt32(entry.data())))
      return false;
    seal = Crc32(seal, entry.data(), entry.size() - (TheImageCount >= 0 ? 4 : 0));
  }
  return OrkGetUInt32(start + sealAt) == seal;
}

// Images that are whole and not older than the file go in again. Others never
// reached the disk whole, so their commit never happened, and the file has
// no overwritten block to undo: it is only closed again if a writer left it
// marked open, and they are dropped.
bool OrkBimLog::RollForward(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile)
{
  bool whole = ReadAfterImages(aDataHeader);
  // Images that could not be read may be whole: nothing is dropped for them.
  if (ReadFailed(aDataFile))
    return false;
  if (!whole)
    return (aDataHeader.OpenFlag == 0 || NothingToUndo(aPath, aDataHeader, aDataFile)) &&
           Empty(aDataHeader, Cut::Unsynced);
  if (!Restore(aDataFile))
    return Aborted("Cannot write the after-images of log-file: %s\n", aPath);
  return Empty(TheHeader, Cut::Unsynced);
}

bool OrkBimLog::ReadHeaderCopy(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile)
{
  long dataFileSize = aDataFile.Size();
  if (TheLogFile->Size() < TheEntriesOffset)
    return Aborted("Log-file is empty: %s\n", aPath);
  unsigned char start[SaltedEntriesOffset];
  if (!TheLogFile->Get(0, start, TheEntriesOffset)) {
    if (!ReadFailed(aDataFile))
      Aborted("Log-file is damaged: %s\n", aPath);
    return false;
  }
  const unsigned char* header = start + HeaderCopyOffset;
  // The start ends with the checksum of the copy (and of the salt that
  // follows it in the salted form).
  size_t sealedBytes = static_cast<size_t>(TheEntriesOffset - 4 - HeaderCopyOffset);
  int mark = TheTrailerSize == 8 ? SaltedFormMark : CheckedFormMark;
  bool sealed = TheTrailerSize == 0 || (OrkGetUInt16(start) == mark && OrkGetUInt32(start + TheEntriesOffset - 4) ==
                                                                        Crc32(0, header, sealedBytes));
  if (!sealed)
    return Aborted("Log-file is damaged (its header fails the check): %s\n", aPath);
  TheHeader.Decode(header);
  if (TheTrailerSize == 8)
    TheSalt = OrkGetUInt32(start + SaltOffset);
  // A file keeps its block size for life: entries of another size would
  // overwrite the neighbours of the blocks they restore.
  bool blockSizeOk = TheHeader.BlockSize == aDataHeader.BlockSize && TheHeader.BlockSize >= OrkBlock::MinSize &&
                     TheHeader.BlockSize <= OrkBlock::MaxSize;
  // The committed end lies within the file: blocks are only ever appended.
  bool endOk = TheHeader.FirstFreeAddress >= FileStatus::ByteSize && TheHeader.FirstFreeAddress <= dataFileSize;
  if (TheHeader.HeaderSize != FileStatus::ByteSize || !blockSizeOk || !endOk)
    return Aborted("Log-file is damaged: %s\n", aPath);
  // A file that says closed is rolled back only from the copy of its own
  // header (see NeedsRecovery).
  bool stampOk = aDataHeader.OpenFlag == 0 ? TheHeader.WriteCounter == aDataHeader.WriteCounter &&
                                               TheHeader.TimeCreated == aDataHeader.TimeCreated
                                           : TheHeader.TimeOpened == aDataHeader.TimeOpened;
  if (!stampOk)
    return Aborted("Wrong stamp in log-file: %s\n", aPath);
  return true;
}

// A whole entry must pass its checksum and name a block of the file as it
// was at the commit.
bool OrkBimLog::ReadEntry(long aIndex, std::vector<unsigned char>& aEntry) const
{
  long entrySize = TheHeader.BlockSize + 4 + TheTrailerSize;
  aEntry.resize(static_cast<size_t>(entrySize));
  return TheLogFile->Get(TheEntriesOffset + aIndex * entrySize, aEntry.data(), static_cast<int>(entrySize));
}

bool OrkBimLog::CrcHolds(const std::vector<unsigned char>& aEntry)
{
  size_t checked = aEntry.size() - 4;
  return OrkGetUInt32(aEntry.data() + checked) == Crc32(0, aEntry.data(), checked);
}

uint32_t OrkBimLog::EntrySalt(const std::vector<unsigned char>& aEntry)
{
  return OrkGetUInt32(aEntry.data() + aEntry.size() - 8);
}

bool OrkBimLog::ChecksumHolds(const std::vector<unsigned char>& aEntry) const
{
  return TheTrailerSize == 0 || (CrcHolds(aEntry) && (TheTrailerSize < 8 || EntrySalt(aEntry) == TheSalt));
}

bool OrkBimLog::IsEarlier(const std::vector<unsigned char>& aEntry) const
{
  return TheTrailerSize == 8 && CrcHolds(aEntry) && EntrySalt(aEntry) != TheSalt;
}

// Only the salted form tells an entry of the tail that never reached the
// disk whole (it is not whole) from a damaged one.
bool OrkBimLog::CheckEntry(long aIndex, const char* aPath, OrkBinFile& aDataFile, bool& aWhole, bool& aEarlier,
                           std::unordered_set<long>& aAddresses)
{
  std::vector<unsigned char> entry;
  if (!ReadEntry(aIndex, entry)) {
    if (!ReadFailed(aDataFile))
      Aborted("Log-file cannot be read: %s\n", aPath);
    return false;
  }
  aWhole = ChecksumHolds(entry);
  aEarlier = !aWhole && IsEarlier(entry);
  if (!aWhole && TheTrailerSize == 8)
    return true;
  if (!aWhole) {
    OrkError("Entry %ld of the log-file fails its checksum.\n", aIndex + 1);
    return Aborted("Log-file is damaged: %s\n", aPath);
  }
  long address = OrkGetInt32(entry.data());
  if (!TheHeader.IsBlockAddress(address))
    return Aborted("Log-file is damaged: %s\n", aPath);
  aAddresses.insert(address);
  return true;
}

bool OrkBimLog::CoveredBy(const std::unordered_set<long>& aKept, OrkBinFile& aDataFile) const
{
  long blockSize = TheHeader.BlockSize;
  std::vector<unsigned char> run(static_cast<size_t>(blockSize) * 256);
  for (long at = FileStatus::ByteSize; at + blockSize <= TheHeader.FirstFreeAddress;) {
    long count = std::min(256L, (TheHeader.FirstFreeAddress - at) / blockSize);
    if (!aDataFile.Get(at, run.data(), static_cast<int>(count * blockSize)))
      return false;
    for (long i = 0; i < count; i++, at += blockSize) {
      bool newer = OrkGetUInt32(run.data() + (i + 1) * blockSize - 8) > TheHeader.WriteCounter;
      if (newer && aKept.count(at) == 0)
        return false;
    }
  }
  return true;
}

// Every whole entry is checked before any is written back. A cut last
// entry is the one being written at the crash, and its block was never
// overwritten (a block is written only after its entry reached the disk).
// So is, in the salted form, a tail of entries from the first that is not
// whole, unless the data file shows otherwise.
bool OrkBimLog::CheckEntries(const char* aPath, OrkBinFile& aDataFile)
{
  long entries = WholeEntries();
  std::unordered_set<long> kept;
  bool whole = true;
  bool earlier = false;
  for (TheKeptEntries = 0; TheKeptEntries < entries; TheKeptEntries++) {
    if (!CheckEntry(TheKeptEntries, aPath, aDataFile, whole, earlier, kept))
      return false;
    if (!whole)
      break;
  }
  if (!whole && !CoveredBy(kept, aDataFile)) {
    if (ReadFailed(aDataFile))
      return false;
    OrkError("Entry %ld of the log-file fails its checksum.\n", TheKeptEntries + 1);
    return Aborted("Log-file is damaged: %s\n", aPath);
  }
  if (!whole && !earlier)
    OrkWarning("%ld unsynced entries at the end of log-file %s ignored\n", entries - TheKeptEntries, aPath);
  if ((TheLogFile->Size() - TheEntriesOffset) % (TheHeader.BlockSize + 4 + TheTrailerSize) != 0)
    OrkWarning("Incomplete last entry of log-file %s ignored\n", aPath);
  return true;
}

bool OrkBimLog::Replay(OrkBinFile& aDataFile)
{
  OrkBlock block(TheHeader.BlockSize);
  long position = TheEntriesOffset;
  long count = 0;
  bool written = true;
  for (long i = 0; i < TheKeptEntries && written; i++) {
    position = block.ReadLog(*TheLogFile, position);
    written = position > 0 && block.Write(aDataFile);
    position += TheTrailerSize;
    if (written)
      count++;
    OrkCrashPoint("rollback-block");
  }
  if (!TheReadOnlyFlag)
    OrkIofPrintf(TheAfterImagesFlag ? "Rolled forward %ld block(s).\n" : "Rolled back %ld block(s).\n", count);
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
  if (!TheReadOnlyFlag)
    OrkIofPrintf("Rolled back %ld block(s).\n", 0L);
  FileStatus closed = aDataHeader;
  closed.OpenFlag = 0;
  bool cut = !closed.IsConsistent(aDataFile.Size()) || aDataFile.Truncate(closed.FirstFreeAddress);
  return (cut && aDataFile.Sync() && closed.Write(aDataFile) && aDataFile.Sync()) ||
         Aborted("Cannot write the data file of log-file %s\n", aPath);
}

bool OrkBimLog::WriteBack(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile)
{
  Close();
  OrkDString dataPath;
  aDataFile.FileName(dataPath);
  if (!TheReadOnlyFlag && !MakeLogPrivate(aPath, dataPath))
    return Aborted("Log-file is not private to the database: %s\n", aPath);
  if (!TheLogFile->Open(aPath, TheReadOnlyFlag ? Ork_ReadOnly : Ork_Write))
    return Aborted("Cannot open log-file: %s\n", aPath);
  ReadForm();
  TheReadFailure = "";
  bool result;
  if (ReadFailed(aDataFile)) {
    result = false;
  } else if (TheAfterImagesFlag) {
    result = RollForward(aPath, aDataHeader, aDataFile);
  } else if (TheLogFile->Size() == TheEntriesOffset) {
    result = NothingToUndo(aPath, aDataHeader, aDataFile);
  } else if (!ReadHeaderCopy(aPath, aDataHeader, aDataFile) || !CheckEntries(aPath, aDataFile)) {
    result = false;
  } else if (WholeEntries() == 0) {
    result = NothingToUndo(aPath, aDataHeader, aDataFile);
  } else {
    result = Restore(aDataFile) || Aborted("Cannot write back the log-file: %s\n", aPath);
    if (result)
      Reset(TheHeader);
  }
  if (!result && TheReadFailure.IsEmpty())
    TheReadFailure = ReadFailure(aDataFile);
  Close();
  return result;
}

bool OrkBimLog::ReadBack(const char* aPath, const FileStatus& aDataHeader, OrkBinFile& aDataFile)
{
  TheReadOnlyFlag = true;
  bool result = WriteBack(aPath, aDataHeader, aDataFile);
  TheReadOnlyFlag = false;
  return result;
}
