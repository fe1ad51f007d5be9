#include "OrkDatabase.h"

#include "OrkAssert.h"
#include "OrkFiles.h"
#include "OrkFileSave.h"
#include "OrkFileStorage.h"
#include "OrkHandleRef.h"
#include "OrkHot.h"
#include "OrkMasterObject.h"
#include "OrkMonitor.h"
#include "OrkNameable.h"
#include "OrkObjCache.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "OrkStorable.h"
#include "OrkTypedText.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool IsLink(const char* aPath)
{
  struct stat info;
  return lstat(aPath, &info) == 0 && S_ISLNK(info.st_mode);
}

// Set once the program ends: the objects of a database that closes then are
// written, but their memory goes back with the process instead of object by
// object, so that the end costs what it writes, not what was read.
bool TheProgramEnds = false;

// Databases that are static close after the handler registered at their
// first open has run.
void NoteProgramEnd()
{
  TheProgramEnds = true;
}

void WatchProgramEnd()
{
  static const bool watching = std::atexit(NoteProgramEnd) == 0;
  (void)watching;
}

// The databases open in this process. Never freed: static databases close
// after every static of this file has gone.
std::vector<OrkDatabase*>& OpenDatabases()
{
  static auto* open = new std::vector<OrkDatabase*>;
  return *open;
}
} // namespace

OrkDatabase::OrkDatabase()
    : TheStorage(nullptr), TheMaster(nullptr), TheComType(Com_None), TheCache(new OrkObjCache()),
      TheLevel(0), TheInTransaction(false), TheDeletedFlag(false), TheFirstPrivate(nullptr),
      TheLastPrivate(nullptr), TheReadOnly(false), TheFiles(nullptr), TheAbandonFlag(false),
      TheChangeCount(0)
{
  OrkAssertExp(TheCache != nullptr);
}

OrkDatabase::~OrkDatabase()
{
  OrkEnablePanicMessage();
  if (TheStorage != nullptr)
    Shutdown();
  DropSpareDevices();
  DetachPrivateHandles();
  if (!TheProgramEnds)
    delete TheCache;
}

void OrkDatabase::RefuseSecondOpen(const char* aName, OrkStatus& aStatus)
{
  if (!IsOpen())
    return;
  aStatus.SetError(OrkStatus::OpenedTwice);
  aStatus.AddDetail(aName);
  OrkError("Database cannot be opened multiple times from one process.\n");
  OrkAssertText(false, "!IsOpen( )");
}

void OrkDatabase::DropSpareDevices()
{
  for (OrkFileSave* device : TheSpareDevices)
    delete device;
  TheSpareDevices.clear();
}

void OrkDatabase::ForgetStorage()
{
  auto& open = OpenDatabases();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  delete TheMaster;
  TheMaster = nullptr;
  delete TheStorage;
  TheStorage = nullptr;
  DropSpareDevices();
  TheComType = Com_None;
  TheReadOnly = false;
  TheReadOnlyReason = "";
  TheLevel = 0;
  TheInTransaction = false;
  TheAbandonFlag = false;
  TheWritten.clear();
  TheCreated.clear();
}

bool OrkDatabase::OpenDB(const char* aName, OrkStatus& aStatus, OrkOpenModes aMode, OrkMemoryType aMemory)
{
  OrkAssertExp(aName != nullptr);
  aStatus.Reset();
  RefuseSecondOpen(aName, aStatus);
  WatchProgramEnd();
  TheStorage = new OrkFileStorage(TheFiles);
  TheMaster = new OrkMasterObjectOrkHandle;
  TheReadOnly = aMode == Ork_ReadOnly;
  if (!TakeFile(TheStorage->Open(aName, aStatus, aMode, aMemory), OrkStatus::CannotOpenDatabase, aName, aStatus))
    return false;
  if (TheStorage->Root() == 0)
    return CompleteCreation(aName, aStatus, aMemory);
  MasterObj(*TheMaster);
  return true;
}

// A creation that died before its first commit leaves a file without master
// object and so without anything reachable. Opened for writing, the
// creation is done again with the file's block size; read-only, there is no
// database.
bool OrkDatabase::CompleteCreation(const char* aName, OrkStatus& aStatus, OrkMemoryType aMemory)
{
  // A data file reached through a link is another directory's: it is left alone.
  bool linked = IsLink(OrkDString(aName) + ".db");
  if (IsReadOnly() || linked) {
    aStatus.SetError(OrkStatus::DatabaseNotFound);
    aStatus.AddDetail(aName);
    ForgetStorage();
    return false;
  }
  OrkWarning("Database %s was never completed, creating it again\n", aName);
  FileStatus header;
  TheStorage->Status(header);
  OrkDString dataFile = TheStorage->DataPath();
  ForgetStorage();
  OrkRemoveFile(dataFile);
  return CreateDB(aName, aStatus, header.BlockSize, aMemory);
}

bool OrkDatabase::CreateDB(const char* aName, OrkStatus& aStatus, int aBlockSize, OrkMemoryType aMemory)
{
  OrkAssertExp(aName != nullptr);
  aStatus.Reset();
  RefuseSecondOpen(aName, aStatus);
  if (*aName == '\0') {
    aStatus.SetError(OrkStatus::DatabaseMissing);
    OrkError("No name given in CreateDB\n");
    return false;
  }
  WatchProgramEnd();
  TheStorage = new OrkFileStorage(TheFiles);
  TheReadOnly = false;
  StartTransaction();
  TheMaster = new OrkMasterObjectOrkHandle;
  bool created = TheStorage->Create(aName, aStatus, aBlockSize, aMemory);
  if (!TakeFile(created, OrkStatus::CannotCreateDatabase, aName, aStatus))
    return false;
  MasterObj(*TheMaster);
  TheMaster->Save();
  if (!aStatus.IsOk() || CommitTransaction())
    return true;
  aStatus.SetError(OrkStatus::CannotCreateDatabase);
  aStatus.AddDetail(aName);
  Shutdown();
  return false;
}

// After the storage opened or made the data file: on failure the storage
// goes, with aError unless the storage told what failed; on success the
// database is open under the name.
bool OrkDatabase::TakeFile(bool aOpened, unsigned aError, const char* aName, OrkStatus& aStatus)
{
  if (!aOpened) {
    if (aStatus.IsOk()) {
      aStatus.SetError(aError);
      aStatus.AddDetail(aName);
    }
    ForgetStorage();
    return false;
  }
  TheName = aName;
  TheComType = Com_Local;
  OpenDatabases().push_back(this);
  return true;
}

bool OrkDatabase::IsOpen() const
{
  return TheStorage != nullptr && TheStorage->IsOpen();
}

void OrkDatabase::BeginReadingWalk()
{
  if (TheStorage != nullptr)
    TheStorage->BeginReadingWalk();
}

void OrkDatabase::EndReadingWalk()
{
  if (TheStorage != nullptr)
    TheStorage->EndReadingWalk();
}

bool OrkDatabase::IsReadOnly() const
{
  return TheStorage != nullptr && TheReadOnly;
}

bool OrkDatabase::CheckWritable(const char* aWhat) const
{
  if (!IsReadOnly())
    return true;
  if (!TheReadOnlyReason.IsEmpty())
    OrkError("%s\n", TheReadOnlyReason.operator const char*());
  else
    OrkError("Database %s is opened read-only: cannot %s\n", TheName.operator const char*(), aWhat);
  return false;
}

OrkDString OrkDatabase::ReadOnlyReason() const
{
  if (!TheReadOnlyReason.IsEmpty())
    return TheReadOnlyReason;
  OrkDString line;
  line.Format("Database %s is opened read-only.", TheName.operator const char*());
  return line;
}

bool OrkDatabase::Close()
{
  if (TheStorage == nullptr)
    return false;
  Shutdown();
  return true;
}

bool OrkDatabase::CloseAllAtEnd()
{
  NoteProgramEnd();
  bool closed = true;
  while (!OpenDatabases().empty())
    closed = OpenDatabases().back()->Shutdown() && closed;
  return closed;
}

bool OrkDatabase::Shutdown()
{
  if (TheInTransaction) {
    OrkWarning("Database %s closed inside a transaction: its changes are not written\n",
               TheName.operator const char*());
    TheCache->DiscardObjects();
    TheStorage->Abort();
  } else {
    SaveObjects();
    if (!TheProgramEnds)
      TheCache->DropObjects();
  }
  delete TheMaster;
  TheMaster = nullptr;
  // Handles that outlive the open become null rather than reach another file.
  DetachPrivateHandles();
  if (!TheProgramEnds) {
    delete TheCache;
    TheCache = new OrkObjCache();
  }
  // What waits to be written goes now, while the failure can still be said.
  bool closed = TheStorage->Close();
  ForgetStorage();
  return closed;
}

void OrkDatabase::DetachPrivateHandles()
{
  while (TheFirstPrivate != nullptr)
    TheFirstPrivate->Release();
}

void OrkDatabase::MasterObj(OrkHandle& aHandle)
{
  aHandle.Release();
  RequireOpen("IsOpen( )");
  if (TheMaster->IsNull()) {
    long root = TheStorage->Root();
    if (root != 0) {
      TheMaster->SetAddress(root, this);
    } else {
      TheMaster->NewObject("OrkMasterObject", *this);
      TheStorage->SetRoot(TheMaster->Address());
    }
  }
  aHandle = *TheMaster;
}

OrkFileStorage* OrkDatabase::GetOrkStorage() const
{
  OrkAssertText(TheComType == Com_Local, "TheComType == Com_Local");
  return TheStorage;
}

bool OrkDatabase::OwnsFile(const char* aPath) const
{
  return TheStorage != nullptr && TheStorage->IsOwnFile(aPath);
}

OrkDString OrkDatabase::OwnerOfFile(const char* aPath)
{
  for (const OrkDatabase* database : OpenDatabases()) {
    if (database->OwnsFile(aPath))
      return database->TheName;
  }
  return "";
}

namespace {
// The open databases' files are theirs alone: the file door refuses them as
// a user's input or output.
OrkDString OpenDatabaseOfFile(const char* aPath)
{
  OrkDString owner = OrkDatabase::OwnerOfFile(aPath);
  if (!owner.IsEmpty())
    owner.Format("the open database %s", static_cast<const char*>(OrkDString(owner)));
  return owner;
}

const bool TheOpenDatabaseRuleAdded = (OrkAddFileOwnerRule(OpenDatabaseOfFile), true);
} // namespace

// An open database names its own files first, whatever order the rules
// were added in.
bool OrkDatabase::MayWriteFile(const char* aPath)
{
  OrkDString owner = OpenDatabaseOfFile(aPath);
  if (owner.IsEmpty())
    owner = OrkOwnerOfFile(aPath);
  if (owner.IsEmpty())
    return true;
  OrkError("Cannot write %s: it is a file of %s.\n", static_cast<const char*>(OrkPathShown(aPath)),
           static_cast<const char*>(owner));
  return false;
}

bool OrkDatabase::AllReadable()
{
  bool readable = true;
  for (const OrkDatabase* database : OpenDatabases()) {
    const OrkDString& why = database->TheStorage->UnreadableText();
    if (!why.IsEmpty())
      OrkError("%s\n", static_cast<const char*>(why));
    readable = readable && why.IsEmpty();
  }
  return readable;
}

bool OrkDatabase::StartReadersCommand()
{
  bool readable = true;
  for (OrkDatabase* database : OpenDatabases()) {
    if (!database->IsReadOnly())
      continue;
    database->StartTransaction();
    readable = !database->NoteReadFailure() && readable;
  }
  return readable;
}

void OrkDatabase::EndReadersCommand()
{
  for (OrkDatabase* database : OpenDatabases())
    if (database->IsReadOnly() && database->TheLevel > 0)
      database->LeaveTransaction();
}

OrkRefusal OrkDatabase::TakesChanges() const
{
  return TheStorage != nullptr ? TheStorage->TakesChanges() : OrkRefusal();
}

bool OrkDatabase::CommitOutcomeUnknown() const
{
  return TheStorage != nullptr && TheStorage->OutcomeUnknown();
}

void OrkDatabase::VersionId(OrkDString& aText)
{
  aText = "ORK version 2.22";
}

bool OrkDatabase::StartTransaction()
{
  if (TheLevel == 0) {
    OrkAssertMsg(TheStorage != nullptr, "Cannot start transaction before DB is open.\\n");
    TheInTransaction = true;
    // A writer committed since: what was read before is read again.
    if (!TheStorage->StartTransaction())
      TheCache->DiscardObjects();
  }
  TheLevel++;
  return true;
}

bool OrkDatabase::CommitTransaction()
{
  if (TheLevel <= 0) {
    OrkError("CommitTransaction without StartTransaction\n");
    return false;
  }
  TheLevel--;
  if (TheLevel != 0)
    return !TheAbandonFlag;
  OrkAssertMsg(TheStorage != nullptr, "Cannot commit transaction before DB is open.\\n");
  // A change made on what a failed read gave is never stored.
  if (NoteReadFailure() || TheAbandonFlag) {
    EndOutermost(true);
    return false;
  }
  // Still inside: the objects written now are the transaction's, for an
  // abandon when the storage cannot make them durable.
  SettleDeletions();
  SaveObjects();
  TheInTransaction = false;
  if (!TheAbandonFlag && !TheStorage->ReadFailed() && TheStorage->CommitTransaction()) {
    TheWritten.clear();
    TheCreated.clear();
    EndOutermost(false);
    return true;
  }
  // Not on the disk: what the program goes on with is the last commit.
  EndOutermost(true);
  return false;
}

void OrkDatabase::AbandonTransaction()
{
  if (TheLevel <= 0) {
    OrkError("AbandonTransaction without StartTransaction\n");
    return;
  }
  TheAbandonFlag = true;
  if (--TheLevel != 0)
    return;
  EndOutermost(true);
}

void OrkDatabase::LeaveTransaction()
{
  if (TheLevel <= 0) {
    OrkError("LeaveTransaction without StartTransaction\n");
    return;
  }
  if (--TheLevel != 0)
    return;
  EndOutermost(TheAbandonFlag);
}

void OrkDatabase::EndOutermost(bool aDropChanges)
{
  TheInTransaction = false;
  if (NoteReadFailure())
    ForgetUnread();
  else if (aDropChanges)
    DropChanges();
  TheStorage->EndTransaction();
}

long OrkDatabase::TheReadFailures = 0;

long OrkDatabase::ReadFailures()
{
  return TheReadFailures + OrkFileStorage::ReadFailuresSaid();
}

bool OrkDatabase::NoteReadFailure()
{
  if (TheReadFailedFlag)
    return true;
  if (TheStorage == nullptr || !TheStorage->ReadFailed())
    return false;
  TheStorage->SayReadFailure();
  if (!TheReadFailedFlag)
    TheReadFailures++;
  TheReadFailedFlag = true;
  return true;
}

bool OrkDatabase::StandInForUnreadable(OrkHandleRef& aRef, const char* aClassName)
{
  OrkStorable* object = NoteReadFailure() ? OrkObjProvider_NewOfType(aClassName) : nullptr;
  if (object == nullptr)
    return false;
  // A stand-in that a handle of another class asks for again is replaced; the
  // one it replaces may still be in use until the transaction ends.
  OrkStorable* replaced = aRef.Object();
  if (replaced != nullptr)
    TheStandIns.emplace_back(replaced);
  aRef.SetObject(object);
  object->ClearUpdate();
  object->SetStore(aRef.Address(), this);
  TheStandInObjects.insert(object);
  return true;
}

bool OrkDatabase::IsStandIn(const OrkStorable* aObject) const
{
  return TheReadFailedFlag && TheStandInObjects.count(aObject) != 0;
}

bool OrkDatabase::ReadFailedInAny()
{
  return std::any_of(OpenDatabases().begin(), OpenDatabases().end(),
                     [](const OrkDatabase* aOpen) { return aOpen->TheReadFailedFlag; });
}

OrkStorable* OrkDatabase::StandInForNull(const char* aClassName)
{
  for (const OrkDatabase* open : OpenDatabases()) {
    auto* database = const_cast<OrkDatabase*>(open);
    OrkStorable* object = database->TheReadFailedFlag ? OrkObjProvider_NewOfType(aClassName) : nullptr;
    if (object == nullptr)
      continue;
    database->TheStandIns.emplace_back(object);
    object->ClearUpdate();
    object->SetStore(0, database);
    database->TheStandInObjects.insert(object);
    return object;
  }
  return nullptr;
}

void OrkDatabase::ForgetUnread()
{
  TheReadFailedFlag = false;
  DropChanges();
  TheCache->DiscardObjects();
  TheStandIns.clear();
  TheStandInObjects.clear();
  TheStorage->ForgetReadFailure();
}

void OrkDatabase::DropChanges()
{
  TheAbandonFlag = false;
  TheCache->Abandon(TheWritten, TheCreated);
  ReleaseCreated();
  TheWritten.clear();
  TheCreated.clear();
  TheDeletedFlag = false;
  TheStorage->AbandonTransaction();
  // The storage now reads the state the next open finds: no object read
  // before may stand for it.
  if (TheStorage->HasFailed())
    TheCache->DiscardObjects();
}

// Private handles of objects that were never stored become null, as the
// attached ones did.
void OrkDatabase::ReleaseCreated()
{
  if (TheCreated.empty())
    return;
  std::sort(TheCreated.begin(), TheCreated.end());
  for (OrkHandle* handle = TheFirstPrivate; handle != nullptr;) {
    OrkHandle* next = handle->TheNext;
    if (std::binary_search(TheCreated.begin(), TheCreated.end(), handle->TheAddress))
      handle->Release();
    handle = next;
  }
}

void OrkDatabase::SaveObjects()
{
  if (!IsReadOnly())
    TheCache->SaveAll();
}

void OrkDatabase::ClearCache()
{
  if (TheInTransaction) {
    OrkError("OrkDatabase::ClearCache( ) called inside transaction.\n");
    return;
  }
  if (!IsOpen())
    return;
  SaveObjects();
  TheCache->Clear();
}

void OrkDatabase::UnloadObjects(int aAbove, int aKeepBytes)
{
  if (!IsOpen() || TheCache->Size() <= aAbove)
    return;
  TheCache->WriteAndForget(IsReadOnly(), aKeepBytes);
}

void OrkDatabase::ForgetObject(OrkHandleRef* aRef)
{
  TheCache->Forget(aRef);
}

bool OrkDatabase::WriteObject(OrkHandle& aHandle, OrkStorable* aObject)
{
  // A stand-in of an unread record is never written over it.
  if (IsReadOnly() || TheReadFailedFlag)
    return false;
  HeldSaveDevice device = HoldSaveDevice();
  device->SetSave();
  aObject->Attributes(*device);
  bool saved = device->Save(aHandle);
  if (saved)
    aObject->ClearUpdate();
  // A record whose blocks could not be read is said as that.
  if (!saved && !NoteReadFailure())
    OrkError("Cannot write the object at address %ld of database %s.\n", aHandle.Address(),
             TheName.operator const char*());
  if (!saved)
    TheAbandonFlag = TheAbandonFlag || TheInTransaction;
  if (saved && TheInTransaction)
    TheWritten.push_back(aHandle.Address());
  TheChangeCount++;
  if (saved && aHandle.TheHandleRef != nullptr)
    aHandle.TheHandleRef->SetRecordBytes(device->BufferSize());
  return saved;
}

void OrkDatabase::RequireOpen(const char* aText) const
{
  OrkAssertText(IsOpen(), aText);
}

void OrkDatabase::RequireNameable(OrkHandle& aObject, const char* aText)
{
  OrkStorable* object = aObject.Object();
  OrkDatabase* database = aObject.Database();
  // A stand-in of an unread record becomes one that has names.
  if (!object->IsOfType("OrkNameable") && database != nullptr && database->IsStandIn(object))
    database->StandInForUnreadable(*aObject.TheHandleRef, "OrkNameable");
  OrkAssertText(aObject->IsOfType("OrkNameable"), aText);
}

OrkHandle OrkDatabase::GlobalScope()
{
  RequireOpen("IsOpen( )");
  OrkHandle master;
  MasterObj(master);
  return master;
}

bool OrkDatabase::NameObject(const char* aName, OrkHandle& aObject)
{
  OrkHandle scope = GlobalScope();
  return NameObject(scope, aName, aObject);
}

bool OrkDatabase::UnnameObject(const char* aName, OrkHandle& aObject)
{
  OrkHandle scope = GlobalScope();
  return UnnameObject(scope, aName, aObject);
}

bool OrkDatabase::Lookup(const char* aName, OrkHandle& aResult)
{
  OrkHandle scope = GlobalScope();
  return Lookup(scope, aName, aResult);
}

// The scope's table changes first; only when it accepted the change does the
// object's own list of names follow.
bool OrkDatabase::ChangeName(OrkHandle& aScope, const char* aName, OrkHandle& aObject, bool aAdd)
{
  RequireNameable(aScope, "aScope->IsOfType( \"OrkNameable\")");
  RequireNameable(aObject, "anObject->IsOfType( \"OrkNameable\")");
  if (!CheckWritable("change names"))
    return false;
  OrkNameableOrkHandle scope(aScope);
  OrkNameableOrkHandle object(aObject);
  if (aAdd) {
    if (!scope->NameObject(aName, aObject))
      return false;
    object->AddName(aScope, aName);
  } else {
    if (!scope->UnnameObject(aName, aObject))
      return false;
    object->RemoveName(aScope, aName);
  }
  return true;
}

bool OrkDatabase::NameObject(OrkHandle& aScope, const char* aName, OrkHandle& aObject)
{
  return ChangeName(aScope, aName, aObject, true);
}

bool OrkDatabase::UnnameObject(OrkHandle& aScope, const char* aName, OrkHandle& aObject)
{
  return ChangeName(aScope, aName, aObject, false);
}

bool OrkDatabase::Lookup(OrkHandle& aScope, const char* aName, OrkHandle& aResult)
{
  RequireNameable(aScope, "aScope->IsOfType( \"OrkNameable\")");
  OrkNameableOrkHandle scope(aScope);
  return scope->Lookup(aName, aResult);
}

bool OrkDatabase::GetName(OrkHandle& aScope, OrkDString& aName, OrkHandle& aObject)
{
  RequireNameable(aObject, "anObject->IsOfType( \"OrkNameable\")");
  OrkNameableOrkHandle object(aObject);
  return object->GetName(aScope, aName);
}

void OrkDatabase::NewObject(OrkHandle* aHandle)
{
  RequireOpen("IsOpen( )");
  OrkMasterObjectOrkHandle master;
  MasterObj(master);
  master->AddObject(*aHandle);
}

void OrkDatabase::DelObject(OrkHandle* aHandle)
{
  RequireOpen("IsOpen( )");
  OrkMasterObjectOrkHandle master;
  MasterObj(master);
  master->RemoveObject(*aHandle);
}

void OrkDatabase::AddToCache(OrkHandleRef* aRef)
{
  TheCache->Add(aRef);
}

void OrkDatabase::RemoveFromCache(OrkHandleRef* aRef)
{
  if (!TheCache->Remove(aRef))
    OrkError("TheCache->Remove( aHandleRef) failed...\n");
}

bool OrkDatabase::FindInCache(OrkHandle* aHandle, long aAddress)
{
  return TheCache->Find(*aHandle, aAddress);
}

ORK_HOT OrkHandleRef* OrkDatabase::FindRef(long aAddress) const
{
  return TheCache->FindRef(aAddress);
}

// Every read and write of a record takes a device: released ones are kept
// for the next, with their buffers grown to the records seen.
ORK_HOT OrkFileSave* OrkDatabase::GetSaveDevice()
{
  OrkFileSave* device;
  if (TheSpareDevices.empty()) {
    device = new OrkFileSave;
  } else {
    device = TheSpareDevices.back();
    TheSpareDevices.pop_back();
    device->Reset();
  }
  device->SetStorage(TheStorage);
  device->SetDatabase(this);
  return device;
}

ORK_HOT void OrkDatabase::ReleaseSaveDevice(OrkFileSave* aDevice)
{
  TheSpareDevices.push_back(aDevice);
}

void OrkDatabase::LinkHandle(OrkHandle* aHandle)
{
  aHandle->ThePrev = TheLastPrivate;
  aHandle->TheNext = nullptr;
  if (TheLastPrivate != nullptr)
    TheLastPrivate->TheNext = aHandle;
  else
    TheFirstPrivate = aHandle;
  TheLastPrivate = aHandle;
}

void OrkDatabase::UnlinkHandle(OrkHandle* aHandle)
{
  if (aHandle->ThePrev != nullptr)
    aHandle->ThePrev->TheNext = aHandle->TheNext;
  else
    TheFirstPrivate = aHandle->TheNext;
  if (aHandle->TheNext != nullptr)
    aHandle->TheNext->ThePrev = aHandle->ThePrev;
  else
    TheLastPrivate = aHandle->ThePrev;
  aHandle->TheNext = nullptr;
  aHandle->ThePrev = nullptr;
}

// Only private handles of deleted objects are touched: a transaction that
// deleted nothing costs nothing here.
void OrkDatabase::SettleDeletions()
{
  if (!TheDeletedFlag)
    return;
  for (OrkHandle* handle = TheFirstPrivate; handle != nullptr;) {
    OrkHandle* next = handle->TheNext;
    OrkHandleRef* shared = FindRef(handle->TheAddress);
    if (shared != nullptr && shared->IsDeleted())
      handle->Release();
    handle = next;
  }
  PurgeDeleted();
}

void OrkDatabase::PurgeDeleted()
{
  if (!TheDeletedFlag)
    return;
  TheDeletedFlag = false;
  TheCache->PurgeDeleted();
}

void OrkDatabase::SetDeleted(long aAddress)
{
  TheDeletedFlag = true;
  TheCache->NoteDeleted(aAddress);
}

void OrkDatabase::NoteUpdated(long aAddress)
{
  TheChangeCount++;
  TheCache->NoteChanged(aAddress);
}

bool OrkDatabase::IsMadeInTransaction(long aAddress) const
{
  return TheInTransaction && std::find(TheCreated.begin(), TheCreated.end(), aAddress) != TheCreated.end();
}

long OrkDatabase::ReserveRecord()
{
  TheChangeCount++;
  long address = TheStorage->Reserve();
  if (TheInTransaction)
    TheCreated.push_back(address);
  return address;
}

void OrkDatabase::DeleteRecord(long aAddress)
{
  TheChangeCount++;
  TheStorage->Delete(aAddress);
}
