// The lock file "<name>.lock" of a database: it names the user, host and
// process that have the database open for writing and carries an fcntl
// record lock that tells other processes the writer is alive.
//
// The lock file belongs to one path, and two paths (a symbolic or a hard
// link) may lead to one data file. So the writer also locks the data file
// itself, by its identity: an open-file-description lock on a byte range
// far past any data (the file is never read or written there). The range
// is taken whole, which only one process can do, and then narrowed to the
// one byte at the holder's process id, so that another process that is
// refused finds the holder's id as the start of the range it collides with.
#ifndef ORKFILELOCK_H
#define ORKFILELOCK_H

#include "OrkDString.h"

#include <sys/stat.h>
#include <sys/types.h>

class OrkFileLock
{
public:
  OrkFileLock();
  explicit OrkFileLock(const char* aPath);
  OrkFileLock(const OrkFileLock&) = delete;
  OrkFileLock& operator=(const OrkFileLock&) = delete;
  // Removes the lock file when this object holds the lock.
  ~OrkFileLock();

  // The lock file, and the data file whose identity is locked as well.
  void SetPath(const char* aPath, const char* aDataPath = nullptr);
  // Looks whether another process (or another database of this process)
  // holds the lock; false when the check could not be made.
  bool Check();
  bool IsHeldByOther();
  // What the last Check or Create found, without looking again: the holder
  // may have gone since, but it was there and its record was read.
  bool WasHeldByOther() const { return TheHeldByOtherFlag; }
  // This process holds the lock already, through another database object.
  bool IsHeldByThisProcess() const { return TheHeldBySelfFlag; }
  // Takes the lock for this process; false when it is held elsewhere (see
  // IsHeldByOther and IsHeldByThisProcess) or cannot be made. A lock file
  // that cannot be made is said at once, unless aSayWhy is false: then the
  // caller says it with its own reason (WhyNotMade).
  bool Create(bool aSayWhy = true);
  // Why the last Create could not make the lock file; empty when it could.
  const OrkDString& WhyNotMade() const { return TheWhyNotMade; }
  // Locks the data file by its identity (a data file that cannot be opened
  // is the caller's to report); Create does it when the data file exists,
  // the creator of a new database once it has made the file (as aMadeAs, a
  // name it has before it takes its own), which then goes to the owner of
  // the database as the files beside it do (see MakePrivate).
  bool LockDataFile(const char* aMadeAs = nullptr);
  // Removes the lock file and releases the lock, when this object holds it.
  bool Unlock();

  void User(OrkDString& aUser) const;
  void Host(OrkDString& aHost) const;
  int ProcessId() const { return TheProcessId; }
  // "user@host:pid" of the holder.
  void HolderText(OrkDString& aText) const;

  // A file beside the data file (the lock file, the before-image log) holds
  // or shows the database's contents: it is made private (0600; 0660 where
  // the data file is shared by group), and one that belongs to another user
  // than the data file's owner (another group than the data file's), or
  // has other names (hard links) that a write would reach, is refused. One
  // this run made (aMade) is given to the data file's owner (group), or
  // removed again.
  static bool MakePrivate(int aDescriptor, const char* aPath, const char* aDataPath, bool aMade);
  // The user and group that own the data file; false when there is none:
  // then this process's, or, when root runs it, those of the directory the
  // data file would be in (its owner's database).
  static bool OwnerOf(const char* aDataPath, uid_t& aUser, gid_t& aGroup);
  static bool SharedByGroup(const char* aDataPath);
  static bool IsOwners(const struct stat& aInfo, uid_t aUser, gid_t aGroup, bool aShared);

  static const int RecordSize = 168;
  static const int UserSize = 32;
  static const int HostSize = 132;

private:
  void ClearRecord();
  void FillRecord();
  void EncodeRecord(unsigned char* aBytes) const;
  bool ReadRecord(int aDescriptor);
  void ReadHolder(int aDescriptor);
  void NameProcess(int aProcessId);
  bool IsHeldHere();
  // One try: false with aRetry set when the path changed under the lock.
  bool TryCreate(bool& aRetry, bool aSayWhy);
  bool WriteRecord(int aDescriptor);
  // One try: false with aRetry set when the holder went while it was looked for.
  bool TryLockDataFile(const char* aPath, bool& aRetry);
  bool IsDataLockedByOther();
  bool FindDataHolder(int aDescriptor);
  void ReleaseDataLock();
  const char* DataPathOrNull() const;
  // Says why not, with aSayWhy (see Create).
  bool MayMakeFiles(bool aSayWhy);
  // The lock file is another user's or has other names.
  bool IsForeign(int aDescriptor) const;
  bool RemoveStale(bool& aRetry);

  OrkDString ThePath;
  OrkDString TheDataPath;
  OrkDString TheWhyNotMade;
  bool TheHeldByOtherFlag;
  bool TheHeldBySelfFlag;
  char TheUser[UserSize];
  char TheHost[HostSize];
  int TheProcessId;
  // The open lock file while this object holds the lock, else -1.
  int TheDescriptor;
  // The data file, open while this object holds its identity lock, else -1.
  int TheDataDescriptor;
  // The process that took the lock: a child that inherited this object
  // through fork holds no lock and must not remove the file.
  int TheOwnerPid;
};

#endif
