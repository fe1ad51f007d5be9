// An open database as the program sees it: the data file with its log and
// lock, the master object that chains every stored object and keeps the
// database-wide names, the cache of loaded objects and the nesting
// transactions inside which stored objects may be read and changed.
//
// Who owns what:
// - the database owns its file storage (OrkFileStorage) and its cache
//   (OrkObjCache) and the spare save devices; the storage owns the data
//   file and the log; the cache owns its buckets (OrkObjCacheBucket), and
//   the buckets own the shared references (OrkHandleRef) in their slots;
// - a reference owns the loaded object; it knows its handles but does not own
//   them;
// - a handle (OrkHandle) owns nothing: it is attached to a reference, or
//   private (address only) and then linked into its database's list of
//   private handles, which the database nulls when it closes.
// Calls go downwards: handle -> database -> cache -> bucket -> reference ->
// object, and a handle attaches itself to its reference. A reference calls
// back into its database only to enter and leave the cache, to free the
// record of a deleted object and to write its object.
#ifndef ORKDATABASE_H
#define ORKDATABASE_H

#include "OrkDString.h"
#include "OrkHandle.h"
#include "OrkOpenModes.h"
#include "OrkRefusal.h"
#include "OrkStatus.h"

#include <memory>
#include <unordered_set>
#include <vector>

class OrkFileMaker;
class OrkFileSave;
class OrkFileStorage;
class OrkHandle;
class OrkHandleRef;
class OrkMasterObjectOrkHandle;
class OrkObjCache;
class OrkStorable;

class OrkDatabase
{
public:
  enum ComType { Com_None = 0, Com_Local = 1 };

  OrkDatabase();
  OrkDatabase(const OrkDatabase&) = delete;
  OrkDatabase& operator=(const OrkDatabase&) = delete;
  virtual ~OrkDatabase();

  bool OpenDB(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode = Ork_Write,
              OrkMemoryType aMemory = Ork_OnDisk);
  bool CreateDB(const char* aName, OrkStatus& aStatus, int aBlockSize = 100,
                OrkMemoryType aMemory = Ork_OnDisk);
  bool IsOpen() const;
  // Nothing is ever written to a database opened read-only.
  bool IsReadOnly() const;
  // Why the database is opened read-only, said by every refused write in
  // place of the plain "opened read-only" line; until it is closed.
  void SetReadOnlyReason(const OrkDString& aReason) { TheReadOnlyReason = aReason; }
  // That reason, or the plain line ("Database X is opened read-only.").
  OrkDString ReadOnlyReason() const;
  bool Close();
  // Closes every open database as the program ends, so that a close that
  // fails is said before the program's last words; false when one failed.
  static bool CloseAllAtEnd();
  void MasterObj(OrkHandle& aHandle);
  OrkFileStorage* GetOrkStorage() const;
  // aPath leads to one of the open database's files (its data file, log or
  // lock file): nothing may be written there but by the database.
  bool OwnsFile(const char* aPath) const;
  // The name of the open database of this process that owns aPath (see
  // OwnsFile); empty when none does.
  static OrkDString OwnerOfFile(const char* aPath);
  // Whether an output file aPath may be written: false, after saying why,
  // when it would be written over a file of an open database (see
  // OwnerOfFile) or another file that a rule of the file module names as
  // the data directory's own (OrkOwnerOfFile).
  static bool MayWriteFile(const char* aPath);
  static void VersionId(OrkDString& aText);
  // Whether every open database of this process can be read: false, after
  // saying why, when one can no longer be (a write or sync failed and its
  // last commit cannot be read back): nothing may use it but to close it.
  static bool AllReadable();
  // A command of the command mode reads each database opened read-only in
  // one transaction of its own (see OrkFileStorage::StartTransaction): no
  // writer changes the file while the command runs, and what a writer that
  // died left half-done is found before the command starts. False, after
  // saying so in one line, when one was found so: the command is refused.
  // EndReadersCommand ends what StartReadersCommand started, whatever it
  // answered.
  static bool StartReadersCommand();
  static void EndReadersCommand();
  // Ok while the database takes changes; else refused with the line that
  // says why it takes no more (a write or sync failed), which every later
  // commit says.
  OrkRefusal TakesChanges() const;
  // A commit failed after the change was handed to the system: it may or
  // may not be stored, and only the next open can tell (the storage said
  // so); a front end answers so, never "stored" nor "not stored".
  bool CommitOutcomeUnknown() const;

  // The files of the storages that the next opens and creations make come
  // from aFiles (not owned; null: the disk's own files).
  void UseFiles(OrkFileMaker* aFiles) { TheFiles = aFiles; }

  // Use OrkTransaction rather than these. The outermost commit writes the
  // changed objects and returns whether the storage made them durable; when
  // it did not, the change is dropped as by AbandonTransaction. An inner
  // commit returns false once the transaction has been abandoned.
  bool StartTransaction();
  bool CommitTransaction();
  // Ends a transaction without its change: at the outermost level the
  // objects changed, written or deleted in it are dropped from the cache
  // (the next use reads them again) and the storage gives up what it was
  // given since the last commit, so that nothing of it is written, now or
  // at the close. An inner abandon makes the outermost one abandon.
  void AbandonTransaction();
  // Ends a transaction that changed nothing, without a commit.
  void LeaveTransaction();
  // Counts every change to stored objects: a transaction that sees it
  // unchanged at its end only read.
  long ChangeCount() const { return TheChangeCount; }
  int TransactionLevel() const { return TheLevel; }
  // A walk that only reads goes on between these (see OrkTransaction's
  // ReadsOnly); they nest.
  void BeginReadingWalk();
  void EndReadingWalk();
  bool InTransaction() const { return TheInTransaction; }
  // Whether the object of the record was made in the transaction under
  // way (not yet committed).
  bool IsMadeInTransaction(long aAddress) const;
  void SaveObjects();
  void ClearCache();
  // When more than aAbove objects are cached, writes the changed ones and
  // unloads them, also inside a transaction: a long one (a load) then keeps
  // only so many in memory. Objects whose records are aKeepBytes or longer
  // stay (they are the collections, read and written again at each unload
  // otherwise). Handles stay valid (used again, they load their object
  // anew), but no pointer to a stored object may be in use.
  void UnloadObjects(int aAbove, int aKeepBytes = 1 << 30);
  // Unloads the object of the handle's reference and lets the cache forget
  // it, unless it was deleted or has changes (see OrkObjCache::Forget).
  void ForgetObject(OrkHandleRef* aRef);
  int NumberOfRegOrkHandles() const { return -1; }
  int NumberOfActOrkHandles() const { return -1; }

  bool NameObject(const char* aName, OrkHandle& aObject);
  bool UnnameObject(const char* aName, OrkHandle& aObject);
  bool NameObject(OrkHandle& aScope, const char* aName, OrkHandle& aObject);
  bool UnnameObject(OrkHandle& aScope, const char* aName, OrkHandle& aObject);
  bool Lookup(const char* aName, OrkHandle& aResult);
  bool Lookup(OrkHandle& aScope, const char* aName, OrkHandle& aResult);
  bool GetName(OrkHandle& aScope, OrkDString& aName, OrkHandle& aObject);

  void NewObject(OrkHandle* aHandle);
  void DelObject(OrkHandle* aHandle);
  void AddToCache(OrkHandleRef* aRef);
  void RemoveFromCache(OrkHandleRef* aRef);
  bool FindInCache(OrkHandle* aHandle, long aAddress);
  // The shared reference of the address, or null; attaches nothing.
  OrkHandleRef* FindRef(long aAddress) const;
  // A save device for one read or write of a record, given back to the
  // database however the caller's scope is left: an assertion that throws
  // (as the fuzzers' do) leaves no device behind.
  struct SaveDeviceReturn
  {
    OrkDatabase* TheDatabase;
    void operator()(OrkFileSave* aDevice) const { TheDatabase->ReleaseSaveDevice(aDevice); }
  };
  using HeldSaveDevice = std::unique_ptr<OrkFileSave, SaveDeviceReturn>;
  HeldSaveDevice HoldSaveDevice() { return HeldSaveDevice(GetSaveDevice(), SaveDeviceReturn{this}); }
  void LinkHandle(OrkHandle* aHandle);
  void UnlinkHandle(OrkHandle* aHandle);
  // Nulls the private handles of objects deleted since the last call, then
  // lets the cache forget the deleted references.
  void SettleDeletions();
  void PurgeDeleted();
  // The address of a new object's record, written at the commit.
  long ReserveRecord();
  // Frees the record of a deleted object in the data file.
  void DeleteRecord(long aAddress);
  // Set by a deletion: the next purge removes the deleted reference from the cache.
  void SetDeleted(long aAddress);
  // The object of the address was marked changed: the next commit writes it.
  void NoteUpdated(long aAddress);
  // Writes the object as the handle's record now; false (nothing written) on a
  // database opened read-only. A record that cannot be written is reported,
  // and the transaction it belongs to ends without its change.
  bool WriteObject(OrkHandle& aHandle, OrkStorable* aObject);
  // Refuses (with an error) a write to a database opened read-only.
  bool CheckWritable(const char* aWhat) const;

  // Whether a read of the data file failed in this transaction (the storage
  // said where). What it read is then no answer: the object it was to give
  // gets a blank stand-in of its class (true), so that the work in hand ends
  // without a crash and without reading on a guess; the outermost end of the
  // transaction gives its change up, drops every loaded object and the next
  // transaction reads the file afresh. False when no read failed (a damaged
  // record).
  bool StandInForUnreadable(OrkHandleRef& aRef, const char* aClassName);
  // A read failed in this transaction: notes it (as above) and is true.
  bool NoteReadFailure();
  // aObject is a stand-in of this transaction (see StandInForUnreadable).
  bool IsStandIn(const OrkStorable* aObject) const;
  // A blank object of aClassName for a null handle, met while a read has
  // failed in a transaction (a stand-in holds null handles), owned by that
  // database until the transaction ends; null when no read failed.
  static OrkStorable* StandInForNull(const char* aClassName);
  // A read failed in a transaction of an open database (see above).
  static bool ReadFailedInAny();
  // Counts the transactions that met a failed read: work during which it
  // grew has failed, whatever it showed.
  // A failed read that the storage said itself (one a change needed)
  // counts as well.
  static long ReadFailures();

private:
  OrkFileSave* GetSaveDevice();
  void ReleaseSaveDevice(OrkFileSave* aDevice);
  void RequireOpen(const char* aText) const;
  void RefuseSecondOpen(const char* aName, OrkStatus& aStatus);
  void ForgetStorage();
  bool TakeFile(bool aOpened, unsigned aError, const char* aName, OrkStatus& aStatus);
  void DropSpareDevices();
  bool CompleteCreation(const char* aName, OrkStatus& aStatus, OrkMemoryType aMemory);
  // Drops loaded objects and closes the file; a transaction still open is
  // not written: the file is left for rollback. False when the close
  // failed to write what it had to.
  bool Shutdown();
  void DetachPrivateHandles();
  // The outermost transaction ends without its change.
  void DropChanges();
  // The end of a transaction that met a failed read (see StandInForUnreadable).
  void ForgetUnread();
  // The outermost transaction has ended, with its change dropped when
  // aDropChanges or a read failed; a reader lets writers go on.
  void EndOutermost(bool aDropChanges);
  void ReleaseCreated();
  static void RequireNameable(OrkHandle& aObject, const char* aText);
  OrkHandle GlobalScope();
  bool ChangeName(OrkHandle& aScope, const char* aName, OrkHandle& aObject, bool aAdd);

  OrkFileStorage* TheStorage;
  OrkMasterObjectOrkHandle* TheMaster;
  int TheComType;
  OrkObjCache* TheCache;
  int TheLevel;
  bool TheInTransaction;
  bool TheDeletedFlag;
  OrkHandle* TheFirstPrivate;
  OrkHandle* TheLastPrivate;
  OrkDString TheName;
  bool TheReadOnly;
  OrkDString TheReadOnlyReason;
  OrkFileMaker* TheFiles;
  // An inner transaction was abandoned: the outermost one is.
  bool TheAbandonFlag;
  // Objects written during the transaction (a long one writes some before
  // its commit): an abandon drops them from the cache as well.
  std::vector<long> TheWritten;
  // Records reserved for objects created during the transaction.
  std::vector<long> TheCreated;
  long TheChangeCount;
  // Released save devices, for the next read or write of a record.
  std::vector<OrkFileSave*> TheSpareDevices;
  // A read failed in this transaction; the stand-ins of null handles and
  // those replaced, and every stand-in handed out.
  bool TheReadFailedFlag = false;
  std::vector<std::unique_ptr<OrkStorable>> TheStandIns;
  std::unordered_set<const OrkStorable*> TheStandInObjects;
  static long TheReadFailures;
};

#endif
