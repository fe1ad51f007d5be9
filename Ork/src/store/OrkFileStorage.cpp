#include "OrkFileStorage.h"

#include "OrkAssert.h"
#include "OrkBimLog.h"
#include "OrkBinFile.h"
#include "OrkBlock.h"
#include "OrkByteOrder.h"
#include "OrkCrashPoint.h"
#include "OrkDiskFiles.h"
#include "OrkDynBuffer.h"
#include "OrkFiles.h"
#include "OrkHot.h"
#include "OrkIof.h"
#include "OrkMemoryFiles.h"
#include "OrkOverlayFile.h"
#include "OrkRegularFile.h"
#include "OrkStatus.h"
#include "OrkUtil.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The byte of the data file at which its readers and writers meet: just
// below the range of the writer's identity lock (OrkFileLock), far past the
// 2 GB that 4-byte addresses reach.
const long long TheCommitsByte = (1LL << 40) - 1;
// The most a writer waits for the readers of that byte, as a lock timeout:
// a reader whose output blocks (a dump into a pager not scrolled) keeps its
// shared lock as long, and the writer then fails its change and says why.
const long TheMostReaderWait = 3000;
// A record's first read takes this much, so that most records come in one
// piece before their length is known; the file's read window (4 KB and up)
// makes several records one system call.
const long TheFirstReadBytes = 512;
// The most one read of a chain takes.
const long TheLongestRunBytes = 1 << 16;
// The most memory that waiting block images take before they are written
// ahead of the commit: a long transaction (a load) stays near the size of
// the data it changes, and each extra write-out costs one more log sync.
const size_t TheMostPendingBlocks = (2 << 20) / (OrkBlock::MaxSize + 64);
// A record longer than a kilobyte keeps its blocks until the commit (a
// project's record is that long from a few hundred time records on): a
// shorter one costs one small read again at most, a long one its whole
// chain. The kept blocks start anew when they fill a quarter
// megabyte, which is taken once: a command that reads many long records
// and changes none copies them through the same memory.
const long TheKeptRecordBytes = 1024;
const size_t TheMostKeptBytes = 1 << 18;
// The most chains of long records known at once (see TheKnownChains).
const size_t TheMostKnownChains = 1024;
const char* const TheVersionText = "ORK version 2.22";

int32_t Now()
{
  return static_cast<int32_t>(time(nullptr));
}

OrkDString FileName(const char* aName, const char* aSuffix)
{
  OrkDString path;
  path.Format("%s%s", aName, aSuffix);
  return path;
}

// The log of the real data file "<x>.db" (or "<x>") is "<x>.bim".
OrkDString LogPathOf(const OrkDString& aDataPath)
{
  OrkDString base = aDataPath;
  int length = base.Length();
  if (length > 3 && strcmp(static_cast<const char*>(base) + length - 3, ".db") == 0)
    base.Truncate(length - 3);
  return FileName(base, ".bim");
}

// A creation's first write is the header. Before it reached the disk, the
// data file is empty, holds zeros where the header goes, or, shorter than a
// header, a part of one (it starts as every header does): no committed
// database, nor any other file, looks so.
bool HeaderNeverWritten(OrkBinFile& aFile)
{
  int size = static_cast<int>(std::min<long>(aFile.Size(), FileStatus::ByteSize));
  unsigned char header[FileStatus::ByteSize] = {};
  if (size > 0 && !aFile.Get(0, header, size))
    return false;
  if (std::all_of(header, header + size, [](unsigned char aByte) { return aByte == 0; }))
    return true;
  const unsigned char start[4] = {FileStatus::ByteSize, 0, 0, 0};
  return size < FileStatus::ByteSize && memcmp(header, start, std::min(size, 4)) == 0;
}

// A storage given no files takes the disk's.
OrkFileMaker& FilesOr(OrkFileMaker* aFiles)
{
  static OrkDiskFiles disk;
  return aFiles != nullptr ? *aFiles : disk;
}
bool TheLogsMadeAtOpen = false;
} // namespace

void OrkFileStorage::MakeLogsAtOpen()
{
  TheLogsMadeAtOpen = true;
}

OrkFileStorage::OrkFileStorage(OrkFileMaker* aFiles)
  : TheBinFile(nullptr), TheHeaderWrittenFlag(false), TheCreatingMasterFlag(false), TheActiveLoggingFlag(true),
    TheLogFile(new OrkBimLog(FilesOr(aFiles).MakeFile())), TheBlock(new OrkBlock(OrkBlock::MinSize)), TheOpenMode(Ork_Write),
    TheMemoryType(Ork_OnDisk), TheMarkedOpenFlag(false), TheDirtyFlag(false), TheAwaitingApplyFlag(false),
    TheMostAfterImages(TheMostPendingBlocks), TheFiles(&FilesOr(aFiles)), TheWrittenAheadFlag(false), TheFailedFlag(false),
    TheUnsettledFlag(false), TheOutcomeUnknownFlag(false), TheFailureToldFlag(false), TheReadingCommitFlag(false),
    TheOwnerPid(OrkUtilProcessId())
{
  OrkAssertExp(TheLogFile != nullptr);
  OrkAssertExp(TheBlock != nullptr);
}

OrkFileStorage::~OrkFileStorage()
{
  Close();
  delete TheBinFile;
  delete TheBlock;
  delete TheLogFile;
}

// ---- opening and closing -------------------------------------------------

void OrkFileStorage::MakeDataFile(OrkMemoryType aMemoryType)
{
  static OrkMemoryFiles memory;
  delete TheBinFile;
  TheBinFile = (aMemoryType == Ork_InMemory ? memory : *TheFiles).MakeFile();
  TheMemoryType = aMemoryType;
}

bool OrkFileStorage::IsLocked(const char* aName)
{
  TheLock.SetPath(FileName(aName, ".lock"), OrkBinFile::RealPath(FileName(aName, ".db")));
  return TheLock.IsHeldByOther();
}

void OrkFileStorage::Refuse(OrkStatus& aStatus, unsigned aCode, const char* aDetail)
{
  aStatus.SetError(aCode);
  aStatus.AddDetail(aDetail);
}

bool OrkFileStorage::LockRefused(const char* aName, OrkStatus& aStatus)
{
  if (TheLock.IsHeldByThisProcess()) {
    // A second stream on the lock file would drop the lock when it closes.
    OrkError("Database %s is already open in this process.\n", aName);
    Refuse(aStatus, OrkStatus::OpenedTwice, aName);
  } else if (TheLock.WasHeldByOther()) {
    OrkDString holder;
    TheLock.HolderText(holder);
    OrkDString detail;
    detail.Format("%s (%s)", static_cast<const char*>(holder), aName);
    Refuse(aStatus, OrkStatus::DatabaseLocked, detail);
  } else if (!DataFileReadable(aName, aStatus)) {
    return false;
  } else if (TheLock.WhyNotMade().IsEmpty()) {
    Refuse(aStatus, OrkStatus::CannotCreateLockFile, aName);
  } else {
    // The system's reason, or the rule that refused it, goes with the name.
    OrkDString detail;
    detail.Format("%s (%s)", aName, static_cast<const char*>(TheLock.WhyNotMade()));
    Refuse(aStatus, OrkStatus::CannotCreateLockFile, detail);
  }
  return false;
}

// A data file that cannot be opened (no regular file, or not readable) is
// the reason a lock was refused, rather than the lock file.
bool OrkFileStorage::DataFileReadable(const char* aName, OrkStatus& aStatus)
{
  OrkDString path = OrkBinFile::RealPath(FileName(aName, ".db"));
  OrkDString why;
  int descriptor = OrkOpenRegularFile(path, O_RDONLY, why);
  if (descriptor >= 0 || errno == ENOENT) {
    if (descriptor >= 0)
      close(descriptor);
    return true;
  }
  OrkDString detail;
  detail.Format("%s: %s", static_cast<const char*>(path), static_cast<const char*>(why));
  Refuse(aStatus, OrkStatus::CannotOpenDatabase, detail);
  return false;
}

// A reader takes no lock but keeps out of a database that a writer holds;
// a writer takes the lock in one step, so that two never both write.
bool OrkFileStorage::TakeLock(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode)
{
  TheLock.SetPath(FileName(aName, ".lock"), OrkBinFile::RealPath(FileName(aName, ".db")));
  if (aMode == Ork_ReadOnly) {
    TheLock.Check();
    if (TheLock.IsHeldByThisProcess() || TheLock.WasHeldByOther())
      return LockRefused(aName, aStatus);
    return true;
  }
  return TheLock.Create() || LockRefused(aName, aStatus);
}

void OrkFileStorage::TakePaths(const char* aName)
{
  TheDataPath = OrkBinFile::RealPath(FileName(aName, ".db"));
  TheLogPath = LogPathOf(TheDataPath);
}

// A data file with a second name (a hard link) is refused: a crash leaves
// the log beside the name it was opened through, and an open through the
// other name would not find it.
bool OrkFileStorage::OpenFile(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, OrkMemoryType aMemoryType)
{
  MakeDataFile(aMemoryType);
  if (!TheBinFile->Open(TheDataPath, aMode))
    return false;
  struct stat info;
  if (aMemoryType == Ork_InMemory || stat(TheDataPath, &info) != 0 || info.st_nlink <= 1)
    return true;
  OrkError("The data file %s has %lu names (hard links): the log of a crash would be found through one of them "
           "only. Keep one name, or use a symbolic link.\n",
           static_cast<const char*>(TheDataPath), static_cast<unsigned long>(info.st_nlink));
  Refuse(aStatus, OrkStatus::SeveralNames, aName);
  return false;
}

// A creation that died before its header reached the data file leaves a
// file that holds no database: a writer removes it, so that the database
// is created again, while a file with a header that fails the checks is
// damaged and refused.
bool OrkFileStorage::RemoveUnwritten(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode)
{
  if (!HeaderNeverWritten(*TheBinFile))
    return false;
  Refuse(aStatus, OrkStatus::DatabaseNotFound, aName);
  if (aMode == Ork_ReadOnly)
    return true;
  // Through a link the file is not the directory's own: it is left alone.
  struct stat own;
  if (lstat(FileName(aName, ".db"), &own) != 0 || !S_ISREG(own.st_mode)) {
    OrkError("Database %s holds no database: %s, which its data file leads to, is left as it is.\n", aName,
             static_cast<const char*>(TheDataPath));
    return true;
  }
  OrkWarning("Database %s was never completed: its data file %s is removed, to be created again\n", aName,
             static_cast<const char*>(TheDataPath));
  if (OrkRemoveFile(TheDataPath))
    OrkBinFile::SyncDirectory(TheDataPath);
  return true;
}

// Nothing read from the file is trusted before it has been checked.
bool OrkFileStorage::CheckHeader(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode)
{
  if (RemoveUnwritten(aName, aStatus, aMode))
    return false;
  if (ReadRefused(aName, aStatus, ""))
    return false;
  if (TheBinFile->Size() < FileStatus::ByteSize || !TheFileStatus.Read(*TheBinFile) ||
      TheFileStatus.HeaderSize != FileStatus::ByteSize) {
    if (ReadRefused(aName, aStatus, ""))
      return false;
    OrkError("Wrong file type...\n");
    Refuse(aStatus, OrkStatus::WrongFileType, aName);
    return false;
  }
  if (aMode == Ork_WriteExactVersion && TheFileStatus.VersionNumber != FileStatus::CurrentVersion) {
    OrkError("Wrong version of database (database %d,program %d).\n", static_cast<int>(TheFileStatus.VersionNumber),
             static_cast<int>(FileStatus::CurrentVersion));
    Refuse(aStatus, OrkStatus::WrongVersion, aName);
    return false;
  }
  if (TheFileStatus.BlockSize < OrkBlock::MinSize || TheFileStatus.BlockSize > OrkBlock::MaxSize) {
    if (TheFileStatus.BlockSize < OrkBlock::MinSize)
      OrkError("Blocksize < %d\n", OrkBlock::MinSize);
    else
      OrkError("Blocksize > %d\n", OrkBlock::MaxSize);
    Refuse(aStatus, OrkStatus::WrongFileType, aName);
    return false;
  }
  return true;
}

// The rollback always works on the file on disk, opened for writing: a file
// held in memory or opened for reading is read again afterwards, so that
// the log is never emptied while the disk still holds the crashed state.
bool OrkFileStorage::WriteBack(OrkOpenModes aMode)
{
  const OrkDString& fileName = TheDataPath;
  OrkIofPrintfAsIs("Rollback database %s.\n", static_cast<const char*>(fileName));
  HoldCommits();
  OrkBinFile separate;
  bool reload = TheMemoryType == Ork_InMemory || aMode == Ork_ReadOnly;
  OrkBinFile& disk = reload ? separate : *TheBinFile;
  bool done = (!reload || disk.Open(fileName, Ork_Write)) &&
              TheLogFile->WriteBack(TheLogPath, TheFileStatus, disk);
  if (reload) {
    separate.Close();
    done = TheBinFile->Open(fileName, aMode) && done;
  }
  if (done)
    OrkIofPrintfAsIs("Rollback %s completed...\n", static_cast<const char*>(fileName));
  else if (TheLogFile->ReadFailure().IsEmpty())
    OrkError("Rollback failed, database %s is probably damaged...\n", static_cast<const char*>(fileName));
  return done;
}

// A reader that finds the file left open by a writer that died makes the
// rollback itself, under the writer's lock, rather than be kept out until
// the next writer comes. Where the lock cannot be made (a read-only file
// system, another user's directory), the refusal says so in one line.
bool OrkFileStorage::WriteBackForReading(const char* aName, OrkStatus& aStatus)
{
  if (!TheLock.Create(false)) {
    if (TheLock.WasHeldByOther() || TheLock.IsHeldByThisProcess() || TheLock.WhyNotMade().IsEmpty())
      return LockRefused(aName, aStatus);
    OrkDString detail;
    detail.Format("%s needs a rollback, which takes its lock: %s", aName,
                  static_cast<const char*>(TheLock.WhyNotMade()));
    Refuse(aStatus, OrkStatus::CannotOpenDatabase, detail);
    return false;
  }
  bool done = WriteBack(Ork_ReadOnly);
  TheLock.Unlock();
  return done;
}

// A forced open takes the file as it is and starts a new log: the old one
// is kept beside it for inspection.
void OrkFileStorage::KeepDamagedLog()
{
  const OrkDString& log = TheLogPath;
  OrkDString kept = FileName(TheLogPath, ".damaged");
  if (OrkRenameFile(log, kept))
    OrkWarning("Log-file %s kept as %s\n", static_cast<const char*>(log), static_cast<const char*>(kept));
}

// A file marked open was left in the middle of a transaction: it is brought
// back to its last commit before anything else reads it. A commit made by
// after-images may not be in the file yet: it is brought forward to it.
bool OrkFileStorage::NeedsRecovery(OrkDString& aReadFailure)
{
  return TheFileStatus.OpenFlag != 0 ||
         (TheFileStatus.LoggingOn == 1 &&
          OrkBimLog::NeedsRecovery(TheLogPath, TheFileStatus, *TheBinFile, aReadFailure));
}

// A read that failed is no answer: an open that met one is refused with
// the file and the system's reason, and nothing is rolled back or forward.
bool OrkFileStorage::ReadRefused(const char* aName, OrkStatus& aStatus, const OrkDString& aFailure)
{
  OrkDString failure = aFailure;
  if (failure.IsEmpty() && TheBinFile->ReadError() != 0)
    failure = TheBinFile->ReadErrorText();
  if (failure.IsEmpty())
    return false;
  OrkDString detail;
  detail.Format("%s: %s", aName, static_cast<const char*>(failure));
  aStatus.Reset();
  Refuse(aStatus, OrkStatus::CannotOpenDatabase, detail);
  return true;
}

bool OrkFileStorage::RecoverIfNeeded(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, bool& aRolledBack)
{
  OrkDString readFailure;
  bool needed = NeedsRecovery(readFailure);
  if (ReadRefused(aName, aStatus, readFailure))
    return false;
  if (!needed)
    return true;
  bool recovered = false;
  if (TheFileStatus.LoggingOn == 1 && aMode == Ork_ReadOnly)
    recovered = WriteBackForReading(aName, aStatus);
  else if (TheFileStatus.LoggingOn == 1)
    recovered = WriteBack(aMode);
  else
    OrkError("Database damaged, no rollback available...\n");
  if (recovered) {
    aRolledBack = true;
    return TheFileStatus.Read(*TheBinFile) || !ReadRefused(aName, aStatus, "");
  }
  if (ReadRefused(aName, aStatus, TheLogFile->ReadFailure()))
    return false;
  if (aMode == Ork_WriteForced) {
    KeepDamagedLog();
    return true;
  }
  // A reader that could not take the lock for it has said why.
  if (aStatus.IsOk())
    Refuse(aStatus, OrkStatus::RollbackFailed, aName);
  return false;
}

bool OrkFileStorage::FinishOpen(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, bool aRolledBack)
{
  TheFileStatus.Encode(TheSeenHeader.data());
  TheInterruptedFlag = TheReadingFlag = false;
  if (!TheFileStatus.IsConsistent(TheBinFile->Size())) {
    OrkError("Damaged header in data file of %s.\n", aName);
    Refuse(aStatus, OrkStatus::WrongFileType, aName);
    return false;
  }
  TheFileStatus.TimeOpened = Now();
  TheFileStatus.OpenFlag = 1;
  TheBlock->SetSize(TheFileStatus.BlockSize);
  if (aMode == Ork_ReadOnly)
    TheFileStatus.LoggingOn = 0;
  TheActiveLoggingFlag = TheFileStatus.LoggingOn && TheMemoryType != Ork_InMemory;
  TheOpenMode = aMode;
  TheHeaderWrittenFlag = TheMarkedOpenFlag = TheDirtyFlag = TheCreatingMasterFlag = false;
  TheAwaitingApplyFlag = TheWrittenAheadFlag = TheFailedFlag = TheFailedByReadFlag = TheUnsettledFlag = false;
  TheOutcomeUnknownFlag = TheFailureToldFlag = false;
  TheReadingCommitFlag = false;
  TheUnreadableText = "";
  TheName = aName;
  if (!StartLog(aStatus, TheLogsMadeAtOpen && aMode != Ork_ReadOnly))
    return false;
  TheCommittedStatus = TheFileStatus;
  // Blocks past the end that the header gives belong to no commit: a
  // change that failed or was given up left them. Where they cannot be cut
  // off, they stay unused, as before.
  if (aMode != Ork_ReadOnly && TheBinFile->Size() > TheFileStatus.FirstFreeAddress &&
      !TheBinFile->Truncate(TheFileStatus.FirstFreeAddress))
    OrkWarning("The data file of %s keeps blocks past its last commit.\n", aName);
  if (TheFileStatus.VersionNumber == FileStatus::UpgradableVersion && aMode != Ork_ReadOnly) {
    TheFileStatus.VersionNumber = FileStatus::CurrentVersion;
    TheDirtyFlag = true;
  }
  if (aRolledBack && aMode != Ork_ReadOnly)
    return WriteHeader(false) && TheBinFile->Sync();
  return true;
}

bool OrkFileStorage::Open(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, OrkMemoryType aMemoryType)
{
  if (!TakeLock(aName, aStatus, aMode))
    return false;
  TakePaths(aName);
  TheOpenMode = aMode;
  TheCommitsHeldFlag = TheReadingFlag = false;
  bool rolledBack = false;
  if (OpenFile(aName, aStatus, aMode, aMemoryType) && CheckHeader(aName, aStatus, aMode) &&
      RecoverIfNeeded(aName, aStatus, aMode, rolledBack) && FinishOpen(aName, aStatus, aMode, rolledBack)) {
    TheOwnerPid = OrkUtilProcessId();
    ReleaseCommits();
    return true;
  }
  ReleaseCommits();
  CloseFile();
  TheLock.Unlock();
  return false;
}

void OrkFileStorage::InitHeader(int aBlockSize)
{
  if (aBlockSize < OrkBlock::MinSize)
    aBlockSize = OrkBlock::MinSize;
  if (aBlockSize > OrkBlock::MaxSize)
    aBlockSize = OrkBlock::MaxSize;
  TheFileStatus = FileStatus();
  TheFileStatus.HeaderSize = FileStatus::ByteSize;
  strncpy(TheFileStatus.VersionText, TheVersionText, FileStatus::VersionTextSize - 1);
  TheFileStatus.VersionNumber = FileStatus::CurrentVersion;
  TheFileStatus.TimeCreated = TheFileStatus.TimeModified = TheFileStatus.TimeOpened = Now();
  TheFileStatus.BlockSize = static_cast<int16_t>(aBlockSize);
  TheFileStatus.FirstFreeAddress = FileStatus::ByteSize;
  TheFileStatus.LoggingOn = 1;
  TheFileStatus.OpenFlag = 1;
}

bool OrkFileStorage::Create(const char* aName, OrkStatus& aStatus, int aBlockSize, OrkMemoryType aMemoryType)
{
  if (!TakeLock(aName, aStatus, Ork_Write))
    return false;
  TheOpenMode = Ork_Write;
  MakeDataFile(aMemoryType);
  TakePaths(aName);
  const OrkDString& path = TheDataPath;
  // On the disk the file is made under another name and takes its own
  // once its header is there: a creation that dies leaves either no data
  // file or one with a header (see OrkDatabase::OpenDB).
  OrkDString made = aMemoryType == Ork_InMemory ? path : FileName(path, ".new");
  bool created = false;
  struct stat link;
  if (TheBinFile->Exists(path)) {
    Refuse(aStatus, OrkStatus::FileExists, aName);
    OrkError("File %s exists.\n", static_cast<const char*>(path));
  } else if (lstat(path, &link) == 0) {
    // A link that leads nowhere is not followed: it could lead anywhere.
    OrkError("%s is a symbolic link to no file: no database is created through it.\n", static_cast<const char*>(path));
  } else if ((created = TheBinFile->Create(made)) && TheLock.LockDataFile(made)) {
    InitHeader(aBlockSize);
    TheBlock->SetSize(TheFileStatus.BlockSize);
    TheHeaderWrittenFlag = TheMarkedOpenFlag = TheDirtyFlag = TheAwaitingApplyFlag = false;
    TheWrittenAheadFlag = TheFailedFlag = TheFailedByReadFlag = TheUnsettledFlag = false;
    TheOutcomeUnknownFlag = TheFailureToldFlag = false;
    TheReadingCommitFlag = false;
    TheUnreadableText = "";
    TheCreatingMasterFlag = true;
    TheName = aName;
    TheCommittedStatus = TheFileStatus;
    TheActiveLoggingFlag = TheMemoryType != Ork_InMemory;
    // A new file holds no transaction yet: it is written closed.
    TheCommitsHeldFlag = false;
    if (WriteHeader(false) && TheBinFile->Sync() && TakeName(made) && StartLog(aStatus, true)) {
      TheOwnerPid = OrkUtilProcessId();
      ReleaseCommits();
      return true;
    }
    // The system's reason (a full disk) goes with the status, taken before
    // the clean-up below can change it.
    if (aStatus.IsOk())
      Refuse(aStatus, OrkStatus::CannotCreateDatabase, path);
    aStatus.AddOsError();
    OrkError("Cannot create the data file %s.\n", static_cast<const char*>(path));
  }
  CloseFile();
  if (created && (OrkRemoveFile(made) || OrkRemoveFile(path)))
    OrkBinFile::SyncDirectory(path);
  TheLock.Unlock();
  return false;
}

bool OrkFileStorage::TakeName(const OrkDString& aMade)
{
  if (aMade == TheDataPath)
    return true;
  if (!OrkRenameFile(aMade, TheDataPath)) {
    OrkOsError(TheDataPath);
    return false;
  }
  // The file goes on under its own name; nothing of it waits in memory.
  return OrkBinFile::SyncDirectory(TheDataPath) && TheBinFile->Close() && TheBinFile->Open(TheDataPath, Ork_Write);
}

bool OrkFileStorage::IsOwnFile(const char* aPath) const
{
  if (TheDataPath.IsEmpty())
    return false;
  for (const OrkDString& own : {TheDataPath, TheLogPath, FileName(TheName, ".lock")}) {
    if (OrkIsSameFile(aPath, own))
      return true;
  }
  return false;
}

// A new file gets its log at once, with the file's other names; an open
// leaves it to the first before-image.
bool OrkFileStorage::StartLog(OrkStatus& aStatus, bool aMakeNow)
{
  if (!TheFileStatus.LoggingOn || !TheActiveLoggingFlag)
    return true;
  if (TheLogFile->Open(TheLogPath, TheFileStatus, TheDataPath) && (!aMakeNow || TheLogFile->Make()))
    return true;
  Refuse(aStatus, OrkStatus::CannotOpenBimLog, TheLogPath);
  return false;
}

void OrkFileStorage::CloseFile()
{
  // The file's locks go with its descriptor.
  TheCommitsHeldFlag = TheReadingFlag = false;
  ThePendingBlocks.clear();
  DropReadRuns();
  TheAwaitingApplyFlag = false;
  if (TheBinFile)
    TheBinFile->Abort();
  TheLogFile->Close();
}

bool OrkFileStorage::IsInherited() const
{
  return TheOwnerPid != OrkUtilProcessId();
}

// In a child of the process that opened it, the storage goes without a
// write: the parent still works on the files.
bool OrkFileStorage::Abandon()
{
  ThePendingBlocks.clear();
  DropReadRuns();
  bool result = TheBinFile ? TheBinFile->Discard() : true;
  TheLogFile->Discard();
  TheLock.Unlock();
  return result;
}

// The closing header reaches the disk after the blocks it describes. After
// a commit with nothing since, the blocks are already on the disk. The log
// stays for the next open: the data file on disk no longer says open, so
// no open reads it before it has been written again. The before-images of
// changes that the close itself made durable are dropped from it all the
// same, so that no later open, whatever its stamp, can find them, and the
// entries of earlier commits that the log kept behind its header go.
bool OrkFileStorage::Close()
{
  if (IsInherited() || TheFailedFlag)
    return Abandon() && !TheFailedFlag;
  if (!IsOpen()) {
    TheLock.Unlock();
    return true;
  }
  // After a commit by after-images nothing changed: putting its blocks in
  // the file writes the closing header as well.
  bool applied = TheAwaitingApplyFlag;
  bool result = ApplyCommitted();
  if (!applied && TheOpenMode != Ork_ReadOnly &&
      (TheHeaderWrittenFlag || TheDirtyFlag || TheBinFile->IsChanged())) {
    TheFileStatus.TimeModified = Now();
    WritePending();
    result = (!TheDirtyFlag || TheBinFile->Sync()) && WriteHeader(false) && TheBinFile->Sync();
    TheMarkedOpenFlag = false;
    if (result && TheActiveLoggingFlag && TheLogFile->HasEntries())
      result = TheLogFile->Reset(TheFileStatus);
  }
  if (TheFailedFlag) {
    Abandon();
    return false;
  }
  TheFileStatus.OpenFlag = 0;
  if (result && TheActiveLoggingFlag && TheOpenMode != Ork_ReadOnly)
    TheLogFile->DropEarlierEntries();
  ReleaseCommits();
  result = TheBinFile->Close() && result;
  // The data file is closed at its last commit on the disk: a log that
  // fails now loses nothing.
  if (!TheLogFile->Close() && result) {
    OrkError("Cannot close the log of database %s: %s; every change is in the data file, and the next open "
             "finds them...\n",
             static_cast<const char*>(TheName), strerror(errno));
    result = false;
  }
  TheLock.Unlock();
  return result;
}

// What is given up is what changed since the last commit: a commit made by
// after-images goes into the file first.
bool OrkFileStorage::Abort()
{
  if (IsInherited() || TheFailedFlag)
    return Abandon() && !TheFailedFlag;
  bool applied = ApplyCommitted();
  bool result = TheBinFile ? TheBinFile->Abort() && applied : applied;
  TheReserved.clear();
  ThePendingBlocks.clear();
  DropReadRuns();
  TheLogFile->Close();
  TheLock.Unlock();
  return result;
}

bool OrkFileStorage::IsOpen()
{
  return TheBinFile && TheBinFile->IsOpen();
}

ORK_HOT void OrkFileStorage::RequireOpen()
{
  OrkAssertExp(TheBinFile && TheBinFile->IsOpen());
}

// ---- transactions and durability -----------------------------------------

// A reader holds the byte shared for its transaction and takes the file's
// header afresh: another header means a writer committed since, and what
// was read before no longer stands for the file.
bool OrkFileStorage::StartTransaction()
{
  if (TheOpenMode != Ork_ReadOnly || TheMemoryType == Ork_InMemory || !IsOpen())
    return true;
  TheReadingFlag = TheBinFile->LockByte(F_RDLCK, TheCommitsByte);
  std::array<unsigned char, FileStatus::ByteSize> header;
  if (!TheBinFile->GetFresh(0, header.data(), FileStatus::ByteSize) || header == TheSeenHeader)
    return true;
  TheSeenHeader = header;
  TheBinFile->Reread();
  FileStatus fresh;
  fresh.Decode(header.data());
  // A writer holds the byte while the file says open: one that says so now
  // was left by a writer that ended in the middle of a change.
  TheInterruptedFlag = fresh.OpenFlag != 0 || !fresh.IsConsistent(TheBinFile->Size()) ||
                       fresh.BlockSize != TheFileStatus.BlockSize;
  if (!TheInterruptedFlag) {
    TheFileStatus = fresh;
    TheFileStatus.OpenFlag = 1;
    TheFileStatus.LoggingOn = 0;
    TheCommittedStatus = TheFileStatus;
  }
  return false;
}

void OrkFileStorage::EndTransaction()
{
  if (TheReadingFlag)
    TheBinFile->LockByte(F_UNLCK, TheCommitsByte);
  TheReadingFlag = false;
}

bool OrkFileStorage::HoldCommits()
{
  if (TheCommitsHeldFlag || TheOpenMode == Ork_ReadOnly || TheMemoryType == Ork_InMemory)
    return true;
  TheHeldByReaderText = "";
  TheCommitsHeldFlag = TheBinFile->LockByte(F_WRLCK, TheCommitsByte, TheMostReaderWait);
  // A lock the system does not keep leaves the writer as it was before.
  if (TheCommitsHeldFlag || errno != EAGAIN)
    return true;
  TheHeldByReaderText.Format("a program that reads it without a lock file, as the command mode on a read-only "
                             "mount does, held it for more than %ld s",
                             TheMostReaderWait / 1000);
  return false;
}

void OrkFileStorage::ReleaseCommits()
{
  if (TheCommitsHeldFlag && TheBinFile != nullptr)
    TheBinFile->LockByte(F_UNLCK, TheCommitsByte);
  TheCommitsHeldFlag = false;
}

bool OrkFileStorage::WriteHeader(bool aMarkedOpen)
{
  if (!HoldCommits())
    return false;
  FileStatus onDisk = TheFileStatus;
  // With the log on, the header that says open is the last commit's, which
  // the file holds already but for its open time: a rollback takes the
  // log's copy anyway, and a write of it that is cut short leaves the last
  // commit's header, whichever of its bytes reached the disk.
  if (aMarkedOpen && TheActiveLoggingFlag && TheFileStatus.LoggingOn == 1)
    onDisk = TheCommittedStatus;
  onDisk.OpenFlag = aMarkedOpen ? 1 : 0;
  TheHeaderWrittenFlag = true;
  return onDisk.Write(*TheBinFile);
}

// Before the first block of an open is overwritten, the file says that it
// is open, so that a crash from then on is found at the next open. With the
// log on, the synced before-images tell that already (see OrkBimLog): the
// mark goes to the disk with the blocks. Without it, or while the file says
// that it has none (an open then does not read it), the mark is synced
// first.
bool OrkFileStorage::MarkOpen()
{
  if (TheMarkedOpenFlag)
    return true;
  bool logTells = TheActiveLoggingFlag && TheFileStatus.LoggingOn == 1;
  if (TheFailedFlag || !WriteHeader(true) || (!logTells && !TheBinFile->Sync()))
    return Fail("Cannot mark the data file open");
  TheMarkedOpenFlag = true;
  OrkCrashPoint("marked-open");
  return true;
}

bool OrkFileStorage::Fail(const char* aWhat)
{
  // A failed sync leaves the pages it could not write clean in the
  // system's cache: a read-back would show the change whether the disk
  // holds it or not, so an unsettled change is answered as unknown, once.
  TheOutcomeUnknownFlag = TheOutcomeUnknownFlag || (!TheFailedFlag && TheUnsettledFlag);
  // A reader that kept the writer out is named in the failure's line.
  OrkDString why = aWhat;
  if (!TheHeldByReaderText.IsEmpty())
    why.AppendFormat(" (%s)", static_cast<const char*>(TheHeldByReaderText));
  if (!TheFailedFlag && TheUnsettledFlag)
    OrkError("%s: the change may or may not be stored; the next open of database %s finds it where the disk holds "
             "it, else returns to its last commit; until then it takes no more changes...\n",
             static_cast<const char*>(why), static_cast<const char*>(TheName));
  else if (!TheFailedFlag)
    OrkError("%s: database %s takes no more changes, the next open returns to its last commit...\n",
             static_cast<const char*>(why), static_cast<const char*>(TheName));
  TheFailedFlag = true;
  DropReadRuns();
  // Readers that come now find the file as this process left it: at its
  // last commit, or marked open, which they refuse to read.
  ReleaseCommits();
  return false;
}

// While the log holds before-images, a crash undoes everything since the
// last commit, header included: the waiting blocks are written after the
// one log sync. The blocks reach the disk first, then the header that takes
// them in and says closed: that is the commit point, after which no open
// reads the log. So the log is emptied without a sync, and the next commit
// may go by after-images again.
bool OrkFileStorage::CommitTransaction()
{
  TheOutcomeUnknownFlag = false;
  if (TheFailedFlag && TheFailureToldFlag)
    OrkError("%s\n", static_cast<const char*>(TakesChanges().Text()));
  if (TheFailedFlag) {
    DropReadRuns();
    return false;
  }
  if (Commit()) {
    KeepUnwrittenRuns();
    return true;
  }
  DropReadRuns();
  // A failure after the commit point was answered as unknown (see Fail):
  // the rest of the session reads what the next open will find.
  if (TheUnsettledFlag) {
    TheFailureToldFlag = true;
    ReturnToCommit();
  }
  return false;
}

const char* OrkFileStorage::FailedCall() const
{
  return TheFailedByReadFlag ? "read" : "write or sync";
}

OrkRefusal OrkFileStorage::TakesChanges() const
{
  if (!TheUnreadableText.IsEmpty())
    return OrkRefusal::Because(TheUnreadableText);
  if (TheFailedFlag)
    return OrkRefusal::Format("Database %s takes no more changes since a %s failed: start the program again...",
                              static_cast<const char*>(TheName), FailedCall());
  return OrkRefusal();
}

bool OrkFileStorage::Commit()
{
  if (TheOpenMode == Ork_ReadOnly || !IsOpen() || !TheDirtyFlag)
    return true;
  // Every block up to the file's end in the header must be on the disk.
  for (long address : TheReserved) {
    OrkError("Record at address %ld was never written: freed\n", address);
    FreeReserved(address);
  }
  TheReserved.clear();
  OrkCrashPoint("commit-start");
  if (CommitByAfterImages()) {
    TheCommittedStatus = TheFileStatus;
    return true;
  }
  // The failure said what may have reached the disk.
  if (TheFailedFlag)
    return false;
  bool durable = WritePending() && TheBinFile->Sync();
  OrkCrashPoint("commit-data-synced");
  durable = durable && WriteHeader(false);
  // From here on the header that takes the change in is the system's: a
  // failed sync no longer tells whether the disk holds it.
  TheUnsettledFlag = durable;
  durable = durable && TheBinFile->Sync();
  OrkCrashPoint("commit-header-synced");
  TheMarkedOpenFlag = TheMarkedOpenFlag && !durable;
  durable = durable && (!TheActiveLoggingFlag || TheLogFile->Restart(TheFileStatus));
  if (!durable) {
    // Before the header was handed over, the log keeps what it holds: a
    // crash still returns to the last commit.
    if (!TheUnsettledFlag)
      OrkError("Commit failed, the changes since the last commit are not on disk...\n");
    return Fail("Commit failed");
  }
  TheUnsettledFlag = TheDirtyFlag = TheWrittenAheadFlag = false;
  TheCommittedStatus = TheFileStatus;
  ReleaseCommits();
  OrkCrashPoint("commit-log-reset");
  return true;
}

// Only while the file on disk says closed: a log with before-images is
// then never read, so no mix of their start and of after-images that a
// crash in the log's sync may leave is taken for them. The blocks past the
// committed end were written to the file at once: they are read back for
// the log, which must hold every block of the commit.
bool OrkFileStorage::CommitByAfterImages()
{
  long blockSize = TheFileStatus.BlockSize;
  long end = TheLogFile->CommittedEnd();
  size_t appended = static_cast<size_t>((TheFileStatus.FirstFreeAddress - end) / blockSize);
  size_t count = ThePendingBlocks.size() + appended;
  if (!TheActiveLoggingFlag || TheMarkedOpenFlag || count == 0 || count > TheMostAfterImages)
    return false;
  std::vector<unsigned char> tail(appended * blockSize);
  if (!tail.empty() && !TheBinFile->Get(end, tail.data(), static_cast<int>(tail.size())))
    return TheBinFile->ReadError() != 0 ? FailUnread("Cannot read the new blocks of the data file")
                                         : Fail("Cannot read the new blocks of the data file");
  std::vector<OrkBimLog::AfterImage> images;
  for (const auto& [address, image] : ThePendingBlocks)
    images.push_back({address, image.data()});
  for (size_t i = 0; i < appended; i++)
    images.push_back({end + static_cast<long>(i) * blockSize, tail.data() + i * blockSize});
  TheFileStatus.TimeModified = Now();
  FileStatus committed = TheFileStatus;
  committed.OpenFlag = 0;
  if (!TheLogFile->WriteAfterImages(committed, images, TheUnsettledFlag))
    return Fail("Cannot write the log");
  OrkCrashPoint("after-images-synced");
  TheAwaitingApplyFlag = true;
  TheDirtyFlag = false;
  return true;
}

bool OrkFileStorage::ApplyCommitted()
{
  if (!TheAwaitingApplyFlag)
    return true;
  if (TheFailedFlag)
    return false;
  if (!HoldCommits())
    return Fail("Cannot write a commit into the data file");
  TheAwaitingApplyFlag = false;
  bool written = true;
  for (const auto& [address, image] : ThePendingBlocks)
    written = written && TheBinFile->Put(address, image.data(), TheFileStatus.BlockSize);
  written = written && WriteHeader(false);
  // Handed to the system: a process that dies from here on leaves them in
  // the file, whole or not, for the log to complete.
  TheBinFile->Flush();
  OrkCrashPoint("after-images-applied");
  // After a failure reads still find the committed blocks in memory: the
  // file may hold any part of them.
  if (!written || !TheBinFile->Sync())
    return Fail("Cannot write a commit into the data file");
  ThePendingBlocks.clear();
  TheMarkedOpenFlag = TheHeaderWrittenFlag = false;
  ReleaseCommits();
  OrkCrashPoint("applied-header-synced");
  return TheLogFile->Restart(TheFileStatus) || Fail("Cannot write the log");
}

// A commit that the log alone holds must not be mixed with the changes
// that follow it; after a failure nothing more is written.
void OrkFileStorage::RequireApplied()
{
  ApplyCommitted();
}

bool OrkFileStorage::AbandonTransaction()
{
  TheFailureToldFlag = TheFailedFlag;
  TheReserved.clear();
  DropReadRuns();
  if (TheFailedFlag && IsOpen()) {
    ReturnToCommit();
    return false;
  }
  if (!IsOpen() || TheOpenMode == Ork_ReadOnly || !TheDirtyFlag)
    return !TheFailedFlag;
  ThePendingBlocks.clear();
  TheFileStatus = TheCommittedStatus;
  TheDirtyFlag = false;
  if (TheWrittenAheadFlag)
    return RollBackWrittenAhead();
  if (TheBinFile->Size() > TheFileStatus.FirstFreeAddress && !TheBinFile->Truncate(TheFileStatus.FirstFreeAddress))
    return Fail("Cannot cut the data file back");
  return true;
}

// The file on disk is marked open and its log holds the before-images of
// every block written ahead: the rollback of an open, done now.
bool OrkFileStorage::RollBackWrittenAhead()
{
  TheWrittenAheadFlag = false;
  OrkStatus status;
  OrkDString name = TheName;
  if (!TheActiveLoggingFlag || !TheFileStatus.Read(*TheBinFile) || !WriteBack(TheOpenMode) ||
      !TheFileStatus.Read(*TheBinFile) || !FinishOpen(name, status, TheOpenMode, true))
    return Fail("Cannot roll back an abandoned change");
  ReleaseCommits();
  return true;
}

bool OrkFileStorage::ReturnToCommit()
{
  ThePendingBlocks.clear();
  TheAwaitingApplyFlag = TheDirtyFlag = TheWrittenAheadFlag = false;
  if (TheReadingCommitFlag || !TheUnreadableText.IsEmpty()) {
    TheFileStatus = TheCommittedStatus;
    return TheReadingCommitFlag;
  }
  // Blocks past the committed end belong to no commit, unless the failed
  // one may have reached the disk: a full disk gets their space back.
  if (!TheUnsettledFlag)
    TheBinFile->CutBack(TheCommittedStatus.FirstFreeAddress);
  OrkBinFile* disk = TheMemoryType == Ork_InMemory ? nullptr : TheFiles->MakeFile();
  if (disk == nullptr || !disk->Open(TheDataPath, Ork_ReadOnly)) {
    delete disk;
    return Unreadable("its data file cannot be opened again");
  }
  TheBinFile->Discard();
  delete TheBinFile;
  TheCommitsHeldFlag = false;
  TheBinFile = new OrkOverlayFile(disk);
  OrkDString readFailure;
  bool back = TheFileStatus.Read(*TheBinFile);
  bool needed = back && NeedsRecovery(readFailure);
  back = back && readFailure.IsEmpty() &&
         (!needed || (TheFileStatus.LoggingOn == 1 && TheLogFile->ReadBack(TheLogPath, TheFileStatus, *TheBinFile))) &&
         TheFileStatus.Read(*TheBinFile) && TheFileStatus.IsConsistent(TheBinFile->Size()) &&
         TheFileStatus.BlockSize == TheCommittedStatus.BlockSize;
  if (!back)
    return Unreadable("its last commit cannot be read back");
  TheUnsettledFlag = false;
  TheCommittedStatus = TheFileStatus;
  TheReadingCommitFlag = true;
  return true;
}

bool OrkFileStorage::Unreadable(const char* aWhy)
{
  TheUnreadableText.Format("Database %s cannot be read any more since a %s failed: %s; start the program again...",
                           static_cast<const char*>(TheName), FailedCall(), aWhy);
  OrkError("%s\n", static_cast<const char*>(TheUnreadableText));
  return false;
}

// ---- blocks --------------------------------------------------------------

void OrkFileStorage::StampBlock(OrkBlock& aBlock)
{
  TheFileStatus.WriteCounter++;
  aBlock.SetStamp(TheFileStatus.WriteCounter);
}

bool OrkFileStorage::ReadBlock(long aAddress)
{
  if (!TheFileStatus.IsBlockAddress(aAddress))
    return false;
  TheBlock->Clear();
  TheBlock->SetAddress(aAddress);
  auto pending = ThePendingBlocks.find(aAddress);
  const unsigned char* held = pending != ThePendingBlocks.end() ? pending->second.data() : nullptr;
  if (held == nullptr && Kept(aAddress, 1, held) == 0)
    return TheBlock->Read(*TheBinFile);
  TheBlock->SetBytes(held);
  return true;
}

// A block is overwritten only after its before-image and the open mark are
// on the disk: without the log, the mark is enough; with it, a committed
// block waits for WritePending, and a block past the committed end, which
// the rollback cuts off, needs neither.
void OrkFileStorage::WriteBlock()
{
  StampBlock(*TheBlock);
  TheDirtyFlag = true;
  long address = TheBlock->Address();
  MarkWritten(address);
  // After a failure the blocks stay in memory, where reads find them, and
  // never reach the file.
  if (TheFailedFlag || (TheActiveLoggingFlag && address < TheLogFile->CommittedEnd())) {
    OrkAssertMsg(TheFailedFlag || !TheLogFile->NeedsImage(address), "A block is written before its before-image");
    KeepBlock();
    return;
  }
  if (!TheActiveLoggingFlag)
    TheWrittenAheadFlag = true;
  if ((!TheActiveLoggingFlag && !MarkOpen()) || !TheBlock->Write(*TheBinFile)) {
    // The rest of the transaction still reads it.
    Fail("Cannot write a block of the data file");
    KeepBlock();
    return;
  }
  OrkCrashPoint("block-written");
}

void OrkFileStorage::KeepBlock()
{
  long address = TheBlock->Address();
  // A transaction mostly writes its blocks in rising order: a block past
  // the last waiting one goes at the end without a search.
  auto at = ThePendingBlocks.empty() || ThePendingBlocks.rbegin()->first < address
              ? ThePendingBlocks.emplace_hint(ThePendingBlocks.end(), address, PendingImage())
              : ThePendingBlocks.try_emplace(address).first;
  memcpy(at->second.data(), TheBlock->Bytes(), TheFileStatus.BlockSize);
  if (ThePendingBlocks.size() > TheMostPendingBlocks)
    WritePending();
}

bool OrkFileStorage::WritePending()
{
  if (TheFailedFlag)
    return false;
  if (ThePendingBlocks.empty())
    return true;
  if (TheLogFile->HasUnsyncedEntries()) {
    if (!TheLogFile->Sync())
      return Fail("Cannot write the before-image log");
    OrkCrashPoint("log-synced");
  }
  if (!MarkOpen())
    return false;
  TheWrittenAheadFlag = true;
  for (const auto& [address, image] : ThePendingBlocks) {
    if (!TheBinFile->Put(address, image.data(), TheFileStatus.BlockSize))
      return Fail("Cannot write a block of the data file");
    OrkCrashPoint("block-written");
  }
  ThePendingBlocks.clear();
  // Handed to the system: a process that dies from here on leaves them in
  // the file, for the rollback to undo.
  TheBinFile->Flush();
  OrkCrashPoint("pending-written");
  return true;
}

void OrkFileStorage::LogBlock(long aAddress)
{
  if (!TheActiveLoggingFlag || !TheLogFile->NeedsImage(aAddress))
    return;
  if (TheFailedFlag)
    return;
  // A block that still needs its before-image was not written since the
  // log's reset: the file holds it, and no waiting image replaces it.
  TheBlock->Clear();
  TheBlock->SetAddress(aAddress);
  const unsigned char* kept = nullptr;
  bool read = Kept(aAddress, 1, kept) != 0;
  if (read)
    TheBlock->SetBytes(kept);
  // Without its before-image the block must never be overwritten.
  read = read || TheBlock->Read(*TheBinFile);
  if (!read && TheBinFile->ReadError() != 0) {
    FailUnread("Cannot read a block for the before-image log");
    return;
  }
  OrkAssertMsg(read, "Cannot read a block for the before-image log");
  if (!TheLogFile->LogBlock(*TheBlock))
    Fail("Cannot write the before-image log");
}

void OrkFileStorage::AllocateBlock(long& aAddress, bool& aMustLog)
{
  RequireOpen();
  TheDirtyFlag = true;
  int blockSize = TheFileStatus.BlockSize;
  if (TheFileStatus.FreeBlockChain == 0) {
    OrkAssertMsg(TheFileStatus.FirstFreeAddress <= INT32_MAX - blockSize, "Data file full");
    aAddress = TheFileStatus.FirstFreeAddress;
    TheFileStatus.FirstFreeAddress += blockSize;
    // Rollback truncates the file to its committed end: no before-image.
    aMustLog = false;
    return;
  }
  OrkAssertMsg(TheFileStatus.NumberOfFreeBlocks > 0, "Free block count damaged");
  bool read = ReadBlock(TheFileStatus.FreeBlockChain);
  if (!read && TheBinFile->ReadError() != 0) {
    // The change is given up; its blocks go past the end meanwhile.
    FailUnread("Cannot read the chain of free blocks");
    TheFileStatus.FreeBlockChain = 0;
    AllocateBlock(aAddress, aMustLog);
    return;
  }
  OrkAssertMsg(read && TheBlock->IsMarkedDeleted(), "Free block chain damaged");
  aAddress = TheFileStatus.FreeBlockChain;
  TheFileStatus.FreeBlockChain = static_cast<int32_t>(TheBlock->Next());
  TheFileStatus.NumberOfFreeBlocks--;
  aMustLog = true;
}

// ---- records -------------------------------------------------------------

bool OrkFileStorage::Damaged(long aAddress, const char* aWhat)
{
  DropReadRuns();
  // A read that failed says nothing of the record.
  if (ReadFailed())
    SayReadFailure();
  else
    OrkError("Damaged record at address %ld: %s\n", aAddress, aWhat);
  return false;
}

bool OrkFileStorage::ReadFailed() const
{
  return TheInterruptedFlag || (TheBinFile != nullptr && TheBinFile->ReadError() != 0);
}

void OrkFileStorage::SayReadFailure()
{
  if (TheReadFailureSaidFlag || !ReadFailed())
    return;
  TheReadFailureSaidFlag = true;
  if (TheInterruptedFlag)
    OrkError("Cannot read database %s: a program that changed it ended in the middle of the change; it is read "
             "again once the program opens it for writing.\n",
             static_cast<const char*>(TheName));
  else
    OrkError("Cannot read database %s: %s.\n", static_cast<const char*>(TheName),
             static_cast<const char*>(TheBinFile->ReadErrorText()));
  // Counted once said: what the command says after it is silenced.
  TheReadFailuresSaid++;
}

long OrkFileStorage::TheReadFailuresSaid = 0;

void OrkFileStorage::ForgetReadFailure()
{
  TheReadFailureSaidFlag = false;
  if (TheBinFile != nullptr)
    TheBinFile->ForgetReadError();
}

bool OrkFileStorage::FailUnread(const char* aWhat)
{
  SayReadFailure();
  TheFailedByReadFlag = TheFailedByReadFlag || !TheFailedFlag;
  return Fail(aWhat);
}

int OrkFileStorage::BlocksFor(int aBytes) const
{
  int first = TheFileStatus.BlockSize - 12;
  int next = TheFileStatus.BlockSize - 8;
  if (aBytes <= first)
    return 1;
  return 1 + (aBytes - first + next - 1) / next;
}

// Reads the first block of a live record and checks its length against
// what the file can hold.
bool OrkFileStorage::FirstBlock(long aAddress)
{
  if (!ReadBlock(aAddress))
    return Damaged(aAddress, "not a block of the file");
  if (TheBlock->IsMarkedDeleted())
    return Damaged(aAddress, "the record is deleted");
  long length;
  TheBlock->GetLength(length);
  if (length < 0 || length > TheFileStatus.NumberOfBlocks() * (TheFileStatus.BlockSize - 8))
    return Damaged(aAddress, "impossible length");
  return true;
}

size_t OrkFileStorage::ChainBlocks(long aAddress)
{
  if (!FirstBlock(aAddress))
    return 0;
  long length;
  TheBlock->GetLength(length);
  return BlocksFor(length == 0 ? 4 : static_cast<int>(length));
}

// The addresses of a record's blocks; a chain that leaves the file, loops
// or does not fit the record's length is reported.
bool OrkFileStorage::CollectChain(long aAddress, std::vector<long>& aChain)
{
  aChain.clear();
  size_t expected = ChainBlocks(aAddress);
  if (expected == 0)
    return false;
  aChain.push_back(aAddress);
  for (long next = TheBlock->Next(); next != 0; next = TheBlock->Next()) {
    if (aChain.size() >= expected || !ReadBlock(next))
      return Damaged(aAddress, "broken block chain");
    aChain.push_back(next);
  }
  return aChain.size() == expected || Damaged(aAddress, "block chain too short");
}

void OrkFileStorage::Allocate(int aCount, std::vector<long>& aChain)
{
  for (int i = 0; i < aCount; i++) {
    long address;
    bool mustLog;
    AllocateBlock(address, mustLog);
    aChain.push_back(address);
    if (mustLog)
      LogBlock(address);
  }
}

int OrkFileStorage::PayloadStart(size_t aIndex) const
{
  int blockSize = TheFileStatus.BlockSize;
  return aIndex == 0 ? 0 : blockSize - 12 + static_cast<int>(aIndex - 1) * (blockSize - 8);
}

// A block the record keeps whose bytes stay the same is neither logged nor
// written, nor is its image made: a record that grows by a value at its end
// rewrites its length and its tail, not every block it has.
void OrkFileStorage::WriteChain(const std::vector<long>& aChain, OrkDynBuffer& aBuffer, long aLength, size_t aKept,
                                const std::vector<bool>& aHeld)
{
  OrkBlock image(TheFileStatus.BlockSize);
  for (size_t i = 0; i < aChain.size(); i++) {
    if (i < aKept && aHeld[i])
      continue;
    image.Clear();
    image.ClearBytes();
    image.SetAddress(aChain[i]);
    aBuffer.SetPos(PayloadStart(i));
    if (i == 0)
      image.PutLength(aLength);
    image.PutData(aBuffer);
    image.SetNext(i + 1 < aChain.size() ? aChain[i + 1] : 0);
    if (i < aKept)
      LogBlock(aChain[i]);
    TheBlock->SetAddress(aChain[i]);
    TheBlock->SetBytes(image.Bytes());
    WriteBlock();
  }
}

// A block the record keeps points on to the same block while the chain
// goes on past it: the blocks added come after the kept ones. The stamp
// counts writes: it is not part of what the block holds.
bool OrkFileStorage::HoldsAlready(const unsigned char* aOld, size_t aIndex, const OrkDynBuffer& aBuffer, long aLength,
                                  size_t aNeeded) const
{
  int blockSize = TheFileStatus.BlockSize;
  if (aIndex >= aNeeded || (aIndex + 1 < aNeeded) != (OrkGetInt32(aOld + blockSize - 4) != 0))
    return false;
  int room = blockSize - 8;
  if (aIndex == 0) {
    if (OrkGetInt32(aOld) != aLength)
      return false;
    aOld += 4;
    room -= 4;
  }
  int bytes = std::max(0, std::min(room, aBuffer.Size() - PayloadStart(aIndex)));
  return memcmp(aOld, aBuffer.Data() + PayloadStart(aIndex), bytes) == 0 &&
         std::all_of(aOld + bytes, aOld + room, [](unsigned char aByte) { return aByte == 0; });
}

// The before-images go to the log in the chain's order. The blocks go on
// from the last, so that the first ends at the head of the free chain and
// the next record takes them again in their order.
void OrkFileStorage::FreeChain(const std::vector<long>& aChain)
{
  for (long address : aChain)
    LogBlock(address);
  for (auto at = aChain.rbegin(); at != aChain.rend(); ++at) {
    long address = *at;
    bool read = ReadBlock(address);
    if (!read && TheBinFile->ReadError() != 0) {
      FailUnread("Cannot read a block to free");
      return;
    }
    OrkAssertMsg(read, "Cannot read a block of the data file");
    TheBlock->MarkDeleted();
    TheBlock->SetNext(TheFileStatus.FreeBlockChain);
    WriteBlock();
    TheFileStatus.FreeBlockChain = static_cast<int32_t>(address);
    TheFileStatus.NumberOfFreeBlocks++;
  }
}

long OrkFileStorage::Save(OrkDynBuffer& aBuffer)
{
  RequireOpen();
  RequireApplied();
  long length = aBuffer.Size();
  if (length == 0)
    aBuffer.Put(0);
  std::vector<long> chain;
  Allocate(BlocksFor(aBuffer.Size()), chain);
  WriteChain(chain, aBuffer, length, 0, {});
  return chain[0];
}

long OrkFileStorage::Reserve()
{
  RequireOpen();
  RequireApplied();
  long address;
  bool mustLog;
  AllocateBlock(address, mustLog);
  if (mustLog)
    LogBlock(address);
  TheReserved.insert(address);
  return address;
}

void OrkFileStorage::FreeReserved(long aAddress)
{
  TheBlock->Clear();
  TheBlock->ClearBytes();
  TheBlock->SetAddress(aAddress);
  TheBlock->MarkDeleted();
  TheBlock->SetNext(TheFileStatus.FreeBlockChain);
  WriteBlock();
  TheFileStatus.FreeBlockChain = static_cast<int32_t>(aAddress);
  TheFileStatus.NumberOfFreeBlocks++;
}

bool OrkFileStorage::ReadChain(long aAddress, std::vector<long>& aChain, const OrkDynBuffer& aBuffer, long aLength,
                               std::vector<bool>& aHeld)
{
  aChain.clear();
  aHeld.clear();
  size_t expected = ChainBlocks(aAddress);
  if (expected == 0)
    return false;
  size_t needed = BlocksFor(aBuffer.Size());
  int blockSize = TheFileStatus.BlockSize;
  // The first block, read already, says whether the chain goes on beside
  // it: a record whose first block lies apart reads it alone.
  bool firstApart = TheBlock->Next() != aAddress + blockSize;
  long address = aAddress;
  while (address != 0) {
    const unsigned char* run = nullptr;
    long most = aChain.empty() && firstApart ? 1 : static_cast<long>(expected - aChain.size());
    int count = aChain.size() < expected ? ReadChainRun(address, most, run) : 0;
    if (count == 0)
      return Damaged(aAddress, "broken block chain");
    for (int i = 0; i < count; i++) {
      const unsigned char* block = run + static_cast<size_t>(i) * blockSize;
      aHeld.push_back(HoldsAlready(block, aChain.size(), aBuffer, aLength, needed));
      aChain.push_back(address + static_cast<long>(i) * blockSize);
      long next = OrkGetInt32(block + blockSize - 4);
      if (next != address + static_cast<long>(i + 1) * blockSize || i + 1 == count) {
        address = next;
        break;
      }
    }
  }
  return aChain.size() == expected || Damaged(aAddress, "block chain too short");
}

// The record is written over its own blocks, as many as it still needs: a
// chain that was adjacent stays so, and nothing goes through the free chain
// unless the record shrinks or grows. The blocks it keeps are compared with
// the new bytes as the chain is read, so that only the changed ones are
// written again.
// The before-images it logs gather with those of the records changed before
// it: a transaction of thousands of records hands them to the log file in
// a few large writes, at the latest at the log's sync that comes before any
// block is overwritten.
bool OrkFileStorage::Update(long aAddress, OrkDynBuffer& aBuffer)
{
  RequireOpen();
  RequireApplied();
  TheKnownChains.erase(aAddress);
  long length = aBuffer.Size();
  if (length == 0)
    aBuffer.Put(0);
  size_t needed = static_cast<size_t>(BlocksFor(aBuffer.Size()));
  std::vector<long> chain(1, aAddress);
  std::vector<bool> held;
  if (TheReserved.erase(aAddress) != 0) {
    WriteOver(chain, 1, 0, aBuffer, length, held);
    return true;
  }
  if (!ReadChain(aAddress, chain, aBuffer, length, held))
    return false;
  size_t kept = std::min(needed, chain.size());
  WriteOver(chain, kept, kept, aBuffer, length, held);
  return true;
}

void OrkFileStorage::WriteOver(std::vector<long>& aChain, size_t aOwn, size_t aKept, OrkDynBuffer& aBuffer,
                               long aLength, const std::vector<bool>& aHeld)
{
  FreeChain(std::vector<long>(aChain.begin() + aOwn, aChain.end()));
  aChain.resize(aOwn);
  Allocate(BlocksFor(aBuffer.Size()) - static_cast<int>(aOwn), aChain);
  WriteChain(aChain, aBuffer, aLength, aKept, aHeld);
}

// The blocks within a run are taken as they are; the others are read, one
// at a time (the first, the few around a changed value, the last ones),
// and written as Update writes them.
bool OrkFileStorage::UpdateAround(long aAddress, OrkDynBuffer& aBuffer, const std::vector<OrkRecordRun>& aSame)
{
  RequireOpen();
  RequireApplied();
  std::vector<long> chain;
  if (!KnownChain(aAddress, chain) || ChainBlocks(aAddress) != chain.size())
    return ReadRunsInto(aAddress, aBuffer, aSame) && Update(aAddress, aBuffer);
  TheKnownChains.erase(aAddress);
  long length = aBuffer.Size();
  size_t needed = static_cast<size_t>(BlocksFor(aBuffer.Size()));
  size_t kept = std::min(needed, chain.size());
  std::vector<bool> held(kept, true);
  for (size_t i = 0; i < kept; i++) {
    // A block taken as it is points on to the same next block.
    if (i > 0 && i + 1 < kept && WithinRun(i, aSame))
      continue;
    const unsigned char* old = nullptr;
    if (ReadChainRun(chain[i], 1, old) == 0)
      return Damaged(aAddress, "broken block chain");
    TakeRunBytes(old, i, aSame, aBuffer);
    held[i] = HoldsAlready(old, i, aBuffer, length, needed);
  }
  WriteOver(chain, kept, kept, aBuffer, length, held);
  // The next update of the record (a second command of a session) leaves
  // the same blocks alone.
  if (TheFailedFlag)
    return true;
  ChainRuns& runs = TheKnownChains[aAddress];
  long blockSize = TheFileStatus.BlockSize;
  for (long address : chain) {
    if (runs.empty() || address != runs.back().first + runs.back().second * blockSize)
      runs.emplace_back(address, 0);
    runs.back().second++;
  }
  return true;
}

bool OrkFileStorage::ReadRunsInto(long aAddress, OrkDynBuffer& aBuffer, const std::vector<OrkRecordRun>& aSame)
{
  std::vector<unsigned char> bytes;
  for (const OrkRecordRun& run : aSame) {
    OrkAssertExp(run.At >= 0 && run.Length >= 0 && run.At + run.Length <= aBuffer.Size());
    long length = 0;
    bytes.clear();
    if (!ReadRecordInto(aAddress, run.At, run.At + run.Length, bytes, length))
      return false;
    aBuffer.SetPos(static_cast<int>(run.At));
    aBuffer.PutAt(bytes.data(), static_cast<int>(run.Length));
  }
  return true;
}

bool OrkFileStorage::WithinRun(size_t aIndex, const std::vector<OrkRecordRun>& aSame) const
{
  long start = PayloadStart(aIndex);
  long end = start + TheFileStatus.BlockSize - 8;
  return std::any_of(aSame.begin(), aSame.end(),
                     [&](const OrkRecordRun& aRun) { return aRun.At <= start && end <= aRun.At + aRun.Length; });
}

void OrkFileStorage::TakeRunBytes(const unsigned char* aOld, size_t aIndex, const std::vector<OrkRecordRun>& aSame,
                                  OrkDynBuffer& aBuffer) const
{
  long start = PayloadStart(aIndex);
  long end = start + TheFileStatus.BlockSize - (aIndex == 0 ? 12 : 8);
  const unsigned char* payload = aOld + (aIndex == 0 ? 4 : 0);
  for (const OrkRecordRun& run : aSame) {
    long from = std::max(start, run.At);
    long to = std::min(end, run.At + run.Length);
    if (from >= to)
      continue;
    aBuffer.SetPos(static_cast<int>(from));
    aBuffer.PutAt(payload + (from - start), static_cast<int>(to - from));
  }
}

// Only the chain of a long record looks for kept blocks, past the first
// read: a short record finds the same bytes in the file, and a dump that
// looked up each of its thousands of reads would lose more than it saves.
int OrkFileStorage::ReadChainRun(long aAddress, long aCount, const unsigned char*& aBytes)
{
  if (int kept = Kept(aAddress, aCount, aBytes))
    return kept;
  // From the file up to the next kept block: a record changed by the last
  // commit has its changed blocks read, the others are kept still.
  auto next = TheReadRuns.upper_bound(aAddress);
  if (next != TheReadRuns.end())
    aCount = std::min(aCount, std::max(1L, (next->first - aAddress) / TheFileStatus.BlockSize));
  return ReadRun(aAddress, aCount, aBytes);
}

ORK_HOT int OrkFileStorage::ReadRun(long aAddress, long aCount, const unsigned char*& aBytes)
{
  if (!TheFileStatus.IsBlockAddress(aAddress))
    return 0;
  int blockSize = TheFileStatus.BlockSize;
  long most = std::max(1L, std::min(aCount, TheLongestRunBytes / blockSize));
  // A waiting image goes alone: the chain mostly leaves the file there.
  auto waiting = ThePendingBlocks.find(aAddress);
  if (waiting != ThePendingBlocks.end()) {
    aBytes = waiting->second.data();
    return 1;
  }
  // Blocks reserved at the end are not in the file yet.
  long inFile = (std::min(TheFileStatus.FirstFreeAddress, static_cast<int32_t>(TheBinFile->Size())) - aAddress) /
                blockSize;
  int count = static_cast<int>(std::max(1L, std::min(most, inFile)));
  int bytes = count * blockSize;
  aBytes = TheBinFile->View(aAddress, bytes);
  if (aBytes == nullptr)
    return 0;
  long end = aAddress + bytes;
  auto pending = ThePendingBlocks.lower_bound(aAddress);
  if (pending == ThePendingBlocks.end() || pending->first >= end)
    return count;
  // The waiting images go over a copy of the file's bytes.
  TheRun.assign(aBytes, aBytes + bytes);
  for (; pending != ThePendingBlocks.end() && pending->first < end; ++pending)
    memcpy(TheRun.data() + (pending->first - aAddress), pending->second.data(), blockSize);
  aBytes = TheRun.data();
  return count;
}

namespace {
// The bytes of a record read into a buffer, at its end.
struct BufferSink {
  OrkDynBuffer& TheBuffer;
  unsigned char* TheOut = nullptr;
  bool Begin(int aCount)
  {
    TheOut = TheBuffer.Extend(aCount);
    return true;
  }
  void Put(long aAt, const unsigned char* aBytes, long aLength) { memcpy(TheOut + aAt, aBytes, aLength); }
};

// The bytes appended to a vector, block by block: no byte is written twice.
struct VectorSink {
  std::vector<unsigned char>& TheOut;
  long TheWanted;
  bool Begin(int aCount) { return aCount == TheWanted; }
  void Put(long, const unsigned char* aBytes, long aLength) { TheOut.insert(TheOut.end(), aBytes, aBytes + aLength); }
};
} // namespace

// The chain is read in runs of adjacent blocks, straight from the file's
// read window: a record whose blocks follow each other costs one read, and
// the payloads wanted are copied once, into aBuffer. The blocks before
// aFrom are only followed. Before the record's length is known, the first
// read takes a few blocks. A chain that leaves the file or ends before
// the length is reported, and so is one that goes on after it when the
// read reaches the record's end.
ORK_HOT bool OrkFileStorage::ReadRecord(long aAddress, long aFrom, long aTo, OrkDynBuffer& aBuffer, long& aLength)
{
  BufferSink sink{aBuffer};
  return ReadRecordWith(aAddress, aFrom, aTo, sink, aLength);
}

bool OrkFileStorage::ReadRecordInto(long aAddress, long aFrom, long aTo, std::vector<unsigned char>& aOut,
                                    long& aLength)
{
  VectorSink sink{aOut, aTo - aFrom};
  return ReadRecordWith(aAddress, aFrom, aTo, sink, aLength);
}

template <class Sink>
ORK_HOT bool OrkFileStorage::ReadRecordWith(long aAddress, long aFrom, long aTo, Sink& aSink, long& aLength)
{
  RequireOpen();
  if (TheInterruptedFlag)
    return Damaged(aAddress, "");
  if (TheReserved.count(aAddress) != 0)
    return Damaged(aAddress, "the record is not written yet");
  const unsigned char* run;
  int count = ReadRun(aAddress, TheFirstReadBytes / TheFileStatus.BlockSize, run);
  if (count == 0)
    return Damaged(aAddress, "not a block of the file");
  if (memcmp(run, OrkBlock::DeletedMark(), OrkBlock::MarkLength) == 0)
    return Damaged(aAddress, "the record is deleted");
  aLength = OrkGetInt32(run);
  if (aLength < 0 || aLength > TheFileStatus.NumberOfBlocks() * (TheFileStatus.BlockSize - 8))
    return Damaged(aAddress, "impossible length");
  long to = std::min(aTo, aLength);
  if (aFrom < 0 || aFrom > to)
    return Damaged(aAddress, "a part outside the record");
  int blockSize = TheFileStatus.BlockSize;
  // The place in the record of the first and after the last byte the block
  // at run + blockSize * index holds.
  long start = 0;
  long end = blockSize - 12;
  int offset = 4;
  if (!aSink.Begin(static_cast<int>(to - aFrom)))
    return false;
  long blocks = BlocksFor(static_cast<int>(aLength));
  long address = aAddress;
  // A short part is a look at a few values (the descriptors of tables left
  // unread), not the record a change would write.
  bool note = KeepsReadBlocks(aLength);
  bool keep = note && to - aFrom >= TheKeptRecordBytes;
  // A part of a record whose chain is known starts at its block: the links
  // before a project's resources are not followed again.
  // The blocks from the one that starts at aStart up to the part's end: a
  // run read of a record whose chain is known takes no more, as no read
  // will follow it on; else it takes all it may for the reads after it.
  bool chainKnown = TheKnownChains.count(aAddress) != 0;
  auto blocksTo = [&](long aStart) {
    return chainKnown ? std::max(1L, (to - aStart + blockSize - 9) / (blockSize - 8)) : blocks;
  };
  long skipped = 0;
  long known = aFrom >= end && chainKnown ? KnownBlock(aAddress, aFrom, skipped) : 0;
  if (known != 0) {
    note = false;
    start = PayloadStart(static_cast<size_t>(skipped));
    end = start + blockSize - 8;
    offset = 0;
    blocks -= skipped;
    address = known;
    long wanted = std::min(blocks, blocksTo(start));
    if ((count = keep ? ReadChainRun(address, wanted, run) : ReadRun(address, wanted, run)) == 0)
      return Damaged(aAddress, "broken block chain");
  }
  if (note)
    TheChainRead.assign(1, {aAddress, 0});
  // The first block of the run whose bytes are taken: only those are kept,
  // as a listing that reads on after a project's links only follows them.
  int taken = -1;
  // Each block taken moves the end on, so a looping chain ends too.
  for (int index = 0;; index++, blocks--) {
    if (end <= aFrom && index + 1 < count) {
      // Blocks wholly before aFrom are only followed.
      int skipped = FollowRun(run, count, address, index, (aFrom - end) / (blockSize - 8) + 1);
      index += skipped;
      blocks -= skipped;
      end += static_cast<long>(skipped) * (blockSize - 8);
      start = skipped > 0 ? end - (blockSize - 8) : start;
      offset = skipped > 0 ? 0 : offset;
    }
    const unsigned char* block = run + static_cast<long>(blockSize) * index;
    if (end > aFrom && start < to) {
      long first = std::max(start, aFrom);
      aSink.Put(first - aFrom, block + offset + (first - start), std::min(end, to) - first);
      if (keep && taken < 0)
        taken = index;
    }
    long next = OrkGetInt32(block + blockSize - 4);
    if (end >= to) {
      if (keep)
        KeepTaken(address, run, taken, index);
      if (to < aLength)
        return true;
      if (note && next == 0 && blocks == 1) {
        NoteRunRead(address, index + 1, 0);
        if (TheKnownChains.size() >= TheMostKnownChains)
          TheKnownChains.clear();
        TheKnownChains[aAddress] = TheChainRead;
      }
      return next == 0 || Damaged(aAddress, "block chain too long");
    }
    if (next == 0)
      return Damaged(aAddress, "broken block chain");
    start = end;
    end += blockSize - 8;
    offset = 0;
    if (index + 1 < count && next == address + static_cast<long>(blockSize) * (index + 1))
      continue;
    if (keep)
      KeepTaken(address, run, taken, index);
    if (note)
      NoteRunRead(address, index + 1, next);
    address = next;
    index = -1;
    taken = -1;
    // A run whose first block is only followed comes from the file: the
    // kept blocks are those whose bytes a read took.
    bool lookUp = keep && end > aFrom;
    long wanted = std::min(blocks - 1, blocksTo(start));
    if ((count = lookUp ? ReadChainRun(address, wanted, run) : ReadRun(address, wanted, run)) == 0)
      return Damaged(aAddress, "broken block chain");
  }
}

void OrkFileStorage::NoteRunRead(long aAddress, int aCount, long aNext)
{
  TheChainRead.back().second += aCount;
  if (aNext != 0 && aNext != aAddress + static_cast<long>(aCount) * TheFileStatus.BlockSize)
    TheChainRead.emplace_back(aNext, 0);
}

long OrkFileStorage::KnownBlock(long aAddress, long aAt, long& aIndex) const
{
  auto known = TheKnownChains.find(aAddress);
  if (known == TheKnownChains.end())
    return 0;
  long blockSize = TheFileStatus.BlockSize;
  aIndex = 1 + (aAt - (blockSize - 12)) / (blockSize - 8);
  long left = aIndex;
  for (const auto& [first, count] : known->second) {
    if (left < count)
      return first + left * blockSize;
    left -= count;
  }
  return 0;
}

bool OrkFileStorage::KnownChain(long aAddress, std::vector<long>& aChain)
{
  aChain.clear();
  auto known = TheKnownChains.find(aAddress);
  if (known == TheKnownChains.end())
    return false;
  for (const auto& [first, count] : known->second)
    for (int i = 0; i < count; i++)
      aChain.push_back(first + static_cast<long>(i) * TheFileStatus.BlockSize);
  return true;
}

void OrkFileStorage::KeepTaken(long aAddress, const unsigned char* aRun, int aTaken, int aIndex)
{
  if (aTaken < 0)
    return;
  long skipped = static_cast<long>(TheFileStatus.BlockSize) * aTaken;
  KeepReadRun(aAddress + skipped, aRun + skipped, aIndex + 1 - aTaken);
}

bool OrkFileStorage::KeepsReadBlocks(long aLength) const
{
  return aLength > TheKeptRecordBytes && TheOpenMode != Ork_ReadOnly && TheMemoryType != Ork_InMemory &&
         !TheFailedFlag && !TheReadingCommitFlag && TheReadingWalks == 0;
}

// Blocks with a waiting image are not the file's; blocks kept already stay
// as they are.
void OrkFileStorage::KeepReadRun(long aAddress, const unsigned char* aBytes, int aCount)
{
  long blockSize = TheFileStatus.BlockSize;
  for (int from = 0, to = 0; from < aCount; from = to + 1) {
    for (to = from; to < aCount; to++)
      if (!ThePendingBlocks.empty() && ThePendingBlocks.count(aAddress + to * blockSize) != 0)
        break;
    if (to > from)
      KeepAdjacent(aAddress + from * blockSize, aBytes + from * blockSize, to - from);
  }
}

void OrkFileStorage::KeepAdjacent(long aAddress, const unsigned char* aBytes, int aCount)
{
  long blockSize = TheFileStatus.BlockSize;
  auto after = TheReadRuns.upper_bound(aAddress);
  // Only the blocks that are not kept yet are kept: a read that goes on in
  // the middle of a kept run keeps those after it.
  if (after != TheReadRuns.begin()) {
    auto before = std::prev(after);
    long kept = std::max(0L, (before->first + before->second.Count * blockSize - aAddress) / blockSize);
    kept = std::min<long>(kept, aCount);
    aAddress += kept * blockSize;
    aBytes += kept * blockSize;
    aCount -= static_cast<int>(kept);
  }
  if (after != TheReadRuns.end())
    aCount = static_cast<int>(std::min<long>(aCount, (after->first - aAddress) / blockSize));
  size_t bytes = static_cast<size_t>(aCount * blockSize);
  if (aCount <= 0 || bytes > TheMostKeptBytes)
    return;
  if (TheKeptImages.size() + bytes > TheMostKeptBytes)
    DropReadRuns();
  // Never moved once taken: the runs' bytes stay where readers found them.
  if (TheKeptImages.capacity() < TheMostKeptBytes)
    TheKeptImages.reserve(TheMostKeptBytes);
  TheReadRuns[aAddress] = {TheKeptWritten.size(), aCount};
  TheKeptImages.insert(TheKeptImages.end(), aBytes, aBytes + bytes);
  TheKeptWritten.resize(TheKeptWritten.size() + aCount, false);
}

int OrkFileStorage::Kept(long aAddress, long aMost, const unsigned char*& aBytes) const
{
  auto after = TheReadRuns.upper_bound(aAddress);
  if (after == TheReadRuns.begin())
    return 0;
  const auto& [start, run] = *std::prev(after);
  long blockSize = TheFileStatus.BlockSize;
  long index = (aAddress - start) / blockSize;
  if ((aAddress - start) % blockSize != 0 || index >= run.Count)
    return 0;
  size_t first = run.First + static_cast<size_t>(index);
  size_t end = first;
  while (end < run.First + static_cast<size_t>(run.Count) && end - first < static_cast<size_t>(aMost) &&
         !TheKeptWritten[end])
    end++;
  aBytes = TheKeptImages.data() + first * blockSize;
  return static_cast<int>(end - first);
}

void OrkFileStorage::MarkWritten(long aAddress)
{
  auto after = TheReadRuns.upper_bound(aAddress);
  if (after == TheReadRuns.begin())
    return;
  const auto& [start, run] = *std::prev(after);
  long index = (aAddress - start) / TheFileStatus.BlockSize;
  if (index < run.Count)
    TheKeptWritten[run.First + static_cast<size_t>(index)] = true;
}

void OrkFileStorage::DropReadRuns()
{
  TheKnownChains.clear();
  TheReadRuns.clear();
  TheKeptImages.clear();
  TheKeptWritten.clear();
}

// Each run is cut into the runs of its blocks not written; their images
// stay where they are, the written ones' places are left unused.
void OrkFileStorage::KeepUnwrittenRuns()
{
  if (TheFailedFlag) {
    DropReadRuns();
    return;
  }
  long blockSize = TheFileStatus.BlockSize;
  std::map<long, KeptRun> unwritten;
  for (const auto& [start, run] : TheReadRuns) {
    for (int from = 0, to = 0; from < run.Count; from = to + 1) {
      for (to = from; to < run.Count && !TheKeptWritten[run.First + static_cast<size_t>(to)]; to++)
        ;
      if (to > from)
        unwritten[start + from * blockSize] = {run.First + static_cast<size_t>(from), to - from};
    }
  }
  TheReadRuns.swap(unwritten);
}

int OrkFileStorage::FollowRun(const unsigned char* aRun, int aCount, long aAddress, int aIndex, long aMost) const
{
  int blockSize = TheFileStatus.BlockSize;
  long most = std::min(aMost, static_cast<long>(aCount - 1 - aIndex));
  const unsigned char* next = aRun + static_cast<long>(blockSize) * (aIndex + 1) - 4;
  long expected = aAddress + static_cast<long>(blockSize) * (aIndex + 1);
  int followed = 0;
  for (; followed < most && OrkGetInt32(next) == expected; followed++) {
    next += blockSize;
    expected += blockSize;
  }
  return followed;
}

bool OrkFileStorage::Restore(long aAddress, OrkDynBuffer& aBuffer)
{
  aBuffer.Clear();
  long length;
  return ReadRecord(aAddress, 0, LONG_MAX, aBuffer, length);
}

bool OrkFileStorage::MayReadInParts() const
{
  return TheOpenMode != Ork_ReadOnly || TheMemoryType == Ork_InMemory;
}

bool OrkFileStorage::Delete(long aAddress)
{
  if (aAddress == 0)
    return false;
  RequireOpen();
  RequireApplied();
  if (TheReserved.erase(aAddress) != 0) {
    FreeReserved(aAddress);
    return true;
  }
  TheKnownChains.erase(aAddress);
  std::vector<long> chain;
  if (!CollectChain(aAddress, chain))
    return false;
  FreeChain(chain);
  return true;
}

int OrkFileStorage::Size(long aAddress)
{
  RequireOpen();
  OrkAssertExp(aAddress > 0);
  if (TheReserved.count(aAddress) != 0)
    return 1;
  std::vector<long> chain;
  return CollectChain(aAddress, chain) ? static_cast<int>(chain.size()) : -1;
}

// ---- header --------------------------------------------------------------

long OrkFileStorage::Root()
{
  OrkAssertExp(TheBinFile != nullptr);
  return TheFileStatus.MasterRecord;
}

void OrkFileStorage::SetRoot(long aAddress)
{
  OrkAssertExp(TheBinFile != nullptr);
  OrkAssertExp(TheFileStatus.MasterRecord == 0 && TheCreatingMasterFlag);
  RequireApplied();
  TheFileStatus.MasterRecord = static_cast<int32_t>(aAddress);
  TheCreatingMasterFlag = false;
  TheDirtyFlag = true;
}

bool OrkFileStorage::Status(FileStatus& aStatus)
{
  OrkAssertExp(TheBinFile != nullptr);
  aStatus = TheFileStatus;
  return IsOpen();
}

int OrkFileStorage::NumberOfFreeBlocks()
{
  OrkAssertExp(TheBinFile != nullptr);
  int count = 0;
  for (long address = TheFileStatus.FreeBlockChain; address != 0; address = TheBlock->Next()) {
    if (!ReadBlock(address)) {
      OrkError("Error in free block pool: #%d\n", static_cast<int>(address));
      return -1;
    }
    if (!TheBlock->IsMarkedDeleted())
      OrkError("Error in free block pool: #%d\n", static_cast<int>(address));
    if (++count > TheFileStatus.NumberOfFreeBlocks) {
      OrkError("Too many blocks in chain...\n");
      return -1;
    }
  }
  return count;
}

void OrkFileStorage::PrintFileStatus()
{
  OrkAssertExp(TheBinFile != nullptr);
  if (!IsOpen()) {
    OrkWarning("Cannot print FileStatus file is not open.\n");
    return;
  }
  time_t created = TheFileStatus.TimeCreated;
  time_t modified = TheFileStatus.TimeModified;
  OrkIofPrintf("FileStatus:\n");
  OrkIofPrintf("Version text   : %s\n", TheFileStatus.VersionText);
  OrkIofPrintf("Version number : %u\n", static_cast<unsigned>(TheFileStatus.VersionNumber));
  OrkIofPrintf("First free adr : %ld\n", static_cast<long>(TheFileStatus.FirstFreeAddress));
  OrkIofPrintf("Number of fblks: %ld\n", static_cast<long>(TheFileStatus.NumberOfFreeBlocks));
  OrkIofPrintf("Block size     : %d\n", TheFileStatus.BlockSize);
  OrkIofPrintf("Time created   : %s", ctime(&created));
  OrkIofPrintf("Time modified  : %s", ctime(&modified));
  OrkIofPrintf("Last trans numb: %lu\n", static_cast<unsigned long>(TheFileStatus.WriteCounter));
  OrkIofPrintf("Logging is %s.\n", TheFileStatus.LoggingOn ? "ON" : "OFF");
}

// Only the flag's byte is written: the rest of the header in memory may hold
// changes that are not committed yet.
bool OrkFileStorage::SetLogging(uint8_t aLoggingOn)
{
  OrkAssertExp(TheBinFile != nullptr);
  if (TheFileStatus.LoggingOn != aLoggingOn && TheOpenMode != Ork_ReadOnly && !TheFailedFlag) {
    RequireApplied();
    TheFileStatus.LoggingOn = aLoggingOn;
    TheBinFile->Put(FileStatus::LoggingOnOffset, &aLoggingOn, 1);
    TheBinFile->Sync();
  }
  return true;
}

bool OrkFileStorage::SetLogOff()
{
  return SetLogging(0);
}

bool OrkFileStorage::SetLogOn()
{
  return SetLogging(1);
}
