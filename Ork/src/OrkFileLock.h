// The lock file "<name>.lock" of a database: it names the user, host and
// process that have the database open for writing and carries an fcntl
// record lock that tells other processes the writer is alive.
#ifndef ORKFILELOCK_H
#define ORKFILELOCK_H

#include "OrkDString.h"

class OrkFileLock
{
public:
  OrkFileLock();
  explicit OrkFileLock(const char* aPath);
  OrkFileLock(const OrkFileLock&) = delete;
  OrkFileLock& operator=(const OrkFileLock&) = delete;
  // Removes the lock file when this object holds the lock.
  ~OrkFileLock();

  void SetPath(const char* aPath);
  // Looks whether another process (or another database of this process)
  // holds the lock; false when the check could not be made.
  bool Check();
  bool IsHeldByOther();
  // This process holds the lock already, through another database object.
  bool IsHeldByThisProcess() const { return TheHeldBySelfFlag; }
  // Takes the lock for this process; false when it is held elsewhere (see
  // IsHeldByOther and IsHeldByThisProcess) or cannot be made.
  bool Create();
  // Removes the lock file and releases the lock, when this object holds it.
  bool Unlock();
  bool IsHeld() const { return TheDescriptor >= 0; }

  void User(OrkDString& aUser) const;
  void Host(OrkDString& aHost) const;
  int ProcessId() const { return TheProcessId; }
  // "user@host:pid" of the holder.
  void HolderText(OrkDString& aText) const;

  static const int RecordSize = 168;
  static const int UserSize = 32;
  static const int HostSize = 132;

private:
  void ClearRecord();
  void FillRecord();
  void EncodeRecord(unsigned char* aBytes) const;
  bool ReadRecord(int aDescriptor);
  void ReadHolder(int aDescriptor);
  bool IsHeldHere();
  // One try: false with aRetry set when the path changed under the lock.
  bool TryCreate(bool& aRetry);
  bool WriteRecord(int aDescriptor);

  OrkDString ThePath;
  bool TheHeldByOtherFlag;
  bool TheHeldBySelfFlag;
  char TheUser[UserSize];
  char TheHost[HostSize];
  int TheProcessId;
  // The open lock file while this object holds the lock, else -1.
  int TheDescriptor;
  // The process that took the lock: a child that inherited this object
  // through fork holds no lock and must not remove the file.
  int TheOwnerPid;
};

#endif
