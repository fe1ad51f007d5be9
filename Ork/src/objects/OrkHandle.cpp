/*
 * Gives access to stored objects through handles that are null, private with an address and
 * database of their own, or shared through an OrkHandleRef. Handles can stay private until their
 * object is needed: Load calls Restore, which calls Activate to get a shared reference and then,
 * if no object is loaded yet, reads the record through the database's save device into a new one.
 * ReadCopy goes past this path and fills an object of the caller instead. A handle must be
 * released before it takes a new state, because its database or its reference keeps track of it.
 * Loading needs an open transaction.
 */
#include "OrkHandle.h"

#include "OrkAssert.h"
#include "OrkDatabase.h"
#include "OrkFileSave.h"
#include "OrkHandleRef.h"
#include "OrkHot.h"
#include "OrkIof.h"
#include "OrkMonitor.h"
#include "OrkPersProvider.h"
#include "OrkStorable.h"

#include <cstring>

OrkHandle::OrkHandle()
    : TheHandleRef(nullptr), TheAddress(0), TheDatabase(nullptr), TheNext(nullptr), ThePrev(nullptr)
{
}

// Starts from the default constructor because the assignment first calls Release, which reads
// members that must already be set.
OrkHandle::OrkHandle(const OrkHandle& aOther) : OrkHandle()
{
  OrkHandle::operator=(aOther);
}

OrkHandle::~OrkHandle()
{
  OrkHandle::Release();
}

const char* OrkHandle::ClassName() const
{
  return "OrkStorable";
}

void OrkHandle::Release()
{
  if (IsPrivate()) {
    // The handle must be unlinked while TheDatabase still points to its database. Clearing both
    // fields then ends the private state.
    TheDatabase->UnlinkHandle(this);
    TheDatabase = nullptr;
    TheAddress = 0;
  } else if (TheHandleRef != nullptr) {
    TheHandleRef->Detach(*this);
  }
}

void OrkHandle::AttachTo(OrkHandleRef* aRef)
{
  aRef->Attach(*this);
}

void OrkHandle::MakePrivate(long aAddress, OrkDatabase* aDatabase)
{
  // Expects a released handle: the fields are overwritten without unlinking the handle from an
  // earlier database.
  TheAddress = aAddress;
  TheDatabase = aDatabase;
  aDatabase->LinkHandle(this);
}

OrkHandle& OrkHandle::operator=(const OrkHandle& aOther)
{
  // Without this test, Release would empty the source as well, since both are the same handle.
  if (this == &aOther)
    return *this;
  Release();
  OrkHandleRef* ref = aOther.TheHandleRef;
  // A private source gives a second private handle for the same address. A shared source gives its
  // reference, unless its object is deleted: then this handle stays null.
  if (aOther.IsPrivate())
    MakePrivate(aOther.TheAddress, aOther.TheDatabase);
  else if (ref != nullptr && !ref->IsDeleted())
    AttachTo(ref);
  CheckType();
  return *this;
}

OrkHandle& OrkHandle::operator|=(OrkHandle& aOther)
{
  OrkError("OrkHandle::operator |= ( OrkHandle&) not implemented...\n");
  return *this = aOther;
}

void OrkHandle::CheckType() const
{
  OrkStorable* object = TheHandleRef != nullptr ? TheHandleRef->Object() : nullptr;
  // Without an object there is nothing to compare: a private or unread handle passes here and is
  // checked when Restore has loaded it.
  if (object == nullptr || object->IsOfType(ClassName()))
    return;
  // A stand-in of an unread record becomes one of the class asked for.
  OrkDatabase* database = TheHandleRef->Database();
  if (database->IsStandIn(object) && database->StandInForUnreadable(*TheHandleRef, ClassName()))
    return;
  OrkError("Loaded OrkHandle(%s) from DB with object of type '%s'\n", ClassName(), object->ClassName());
  OrkError("This implies erroneous casting.\n");
  OrkAssertText(false, "TheObject->IsOfType( ClassName( ))");
}

bool OrkHandle::IsNull() const
{
  if (IsPrivate()) {
    // A private handle reaches a deleted object when the cache says so.
    OrkHandleRef* shared = TheDatabase->FindRef(TheAddress);
    // An address the cache does not know counts as not null. The file is not asked, so a record
    // that cannot be read shows up only on loading.
    return shared != nullptr && shared->IsDeleted();
  }
  return TheHandleRef == nullptr || TheHandleRef->IsDeleted();
}

bool OrkHandle::operator==(const OrkHandle& aOther) const
{
  OrkHandleRef* ref = TheHandleRef;
  OrkHandleRef* other = aOther.TheHandleRef;
  if (ref != nullptr && ref == other)
    return true;
  // Two shared references are two live objects: the cache holds one per address.
  if (ref != nullptr && other != nullptr && ref->IsActive() && other->IsActive() && !ref->IsDeleted() &&
      !other->IsDeleted())
    return false;
  // What is left involves a handle that is private, null, deleted or not active. Two null handles
  // are equal whatever they pointed to before. Otherwise database and address decide, so a private
  // and a shared handle that both give address 1200 in one database are equal.
  bool null = IsNull();
  if (null || aOther.IsNull())
    return null && aOther.IsNull();
  return Database() == aOther.Database() && Address() == aOther.Address();
}

long OrkHandle::Address() const
{
  // A shared handle asks its reference, because StoreAddress sets the address there and not in the
  // handle.
  return TheHandleRef != nullptr ? TheHandleRef->Address() : TheAddress;
}

OrkDatabase* OrkHandle::Database() const
{
  return TheHandleRef != nullptr ? TheHandleRef->Database() : TheDatabase;
}

void OrkHandle::SetAddress(long aAddress, OrkDatabase* aDatabase)
{
  Release();
  if (aAddress <= 0)
    return;
  OrkAssertExp(aDatabase != nullptr);
  // When the cache knows the address, the handle joins the reference found there; it becomes
  // private only otherwise.
  if (!aDatabase->FindInCache(this, aAddress))
    MakePrivate(aAddress, aDatabase);
}

// A record read into a copy again and again sets the same handles each
// time: a private handle of the database only takes the new address.
void OrkHandle::ResetReadAddress(long aAddress, OrkDatabase* aDatabase)
{
  Release();
  if (aAddress <= 0)
    return;
  OrkAssertExp(aDatabase != nullptr);
  // Unlike SetAddress, this does not ask the cache. IsNull, Activate and ReadCopy look the address
  // up when it matters.
  MakePrivate(aAddress, aDatabase);
}

void OrkHandle::StoreAddress(long aAddress)
{
  OrkAssertMsg(TheHandleRef != nullptr, "Call to null OrkHandle.");
  // The address goes into the reference, so the other handles attached to it see it too.
  TheHandleRef->SetAddress(aAddress);
}

OrkStorable* OrkHandle::Load(const char* aNullMessage, const char* aTransMessage)
{
  if (Database() == nullptr) {
    // Held by a stand-in of a record that could not be read.
    OrkStorable* standIn = OrkDatabase::StandInForNull(ClassName());
    if (standIn != nullptr)
      return standIn;
  }
  OrkAssertMsg(Database() != nullptr, aNullMessage);
  OrkAssertMsg(Database()->InTransaction(), aTransMessage);
  // Returns at once when the object is already loaded, so repeated access does not read the record
  // again.
  Restore();
  OrkAssertMsg(TheHandleRef != nullptr, aNullMessage);
  // A stand-in loaded for a handle of another class is of this one now.
  if (TheHandleRef->Database()->IsStandIn(TheHandleRef->Object()))
    CheckType();
  return TheHandleRef->Object();
}

OrkStorable* OrkHandle::Object()
{
  return Load("Call to null OrkHandle.", "Database access outside transaction.");
}

OrkStorable* OrkHandle::LoadObject()
{
  return Load("Call to null handle.", "DB access outside transaction.");
}

void OrkHandle::OrkReqTrans() const
{
  // A null handle passes, as it has no database whose transaction could be asked for.
  OrkAssertMsg(Database() == nullptr || Database()->InTransaction(), "Database access outside transaction.");
}

void OrkHandle::Restore()
{
  OrkAssertMsg(Database() != nullptr, "Call to null OrkHandle...");
  // Another handle may already have loaded the object. Activate then joins its reference and the
  // test below ends the call, which keeps one object per address.
  Activate();
  OrkHandleRef* ref = TheHandleRef;
  if (ref == nullptr || ref->IsLoaded())
    return;
  OrkDatabase* database = ref->Database();
  OrkDatabase::HeldSaveDevice device = database->HoldSaveDevice();
  // SetRestore empties the buffer, so it must come before Restore fills it.
  device->SetRestore();
  // Restore gets no size with this area and may use OrkClassNameRoom bytes of it, so it must not
  // be smaller than that.
  char className[128];
  if (!device->Restore(*this, className)) {
    OrkAssertMsg(database->StandInForUnreadable(*ref, ClassName()), "Cannot restore object...");
    return;
  }
  // The name in the record picks the class, not the type of the handle. Whether the two fit is
  // checked by CheckType at the end.
  OrkStorable* object = OrkObjProvider_New(className);
  ref->SetObject(object);
  object->ClearUpdate();
  object->SetStore(ref->Address(), database);
  object->Attributes(*device);
  // A large record whose later part could not be read is not this object.
  if (device->Buffer()->IsDry()) {
    OrkAssertMsg(database->StandInForUnreadable(*ref, ClassName()), "Cannot restore object...");
    return;
  }
  ref->SetRecordBytes(device->BufferSize());
  CheckType();
}

void OrkHandle::Update()
{
  // The update mark belongs to the object, so an unread record is loaded first, which needs a
  // transaction.
  Object()->Update();
}

void OrkHandle::NewObject(const char* aType, OrkDatabase& aDatabase)
{
  OrkAssertText(aDatabase.IsOpen(), "aDatabase.IsOpen( )");
  // The old object is let go before the write check, so a refused creation leaves the handle null.
  Release();
  if (!aDatabase.CheckWritable("create an object"))
    return;
  aDatabase.SettleDeletions();
  OrkHandleRef* ref = new OrkHandleRef;
  // Without a type the handle's own class is created. A type given by name is checked against that
  // class by CheckType below.
  ref->Create(aType != nullptr ? aType : ClassName(), *this, &aDatabase);
  aDatabase.NewObject(this);
  CheckType();
}

void OrkHandle::NewObject(const char* aType, OrkHandle& aCluster)
{
  OrkAssertMsg(aCluster.Database() != nullptr, "Call to null OrkHandle.");
  // Only the database is taken from aCluster.
  NewObject(aType, *aCluster.Database());
}

bool OrkHandle::LookupOrCreate(OrkDatabase& aDatabase, const char* aName, const char* aType)
{
  // False is not always a failure: it also comes when the name already exists. True means that a
  // new object was created and named.
  if (Lookup(&aDatabase, aName) || aDatabase.IsReadOnly())
    return false;
  NewObject(aType, aDatabase);
  return NameObj(aName);
}

bool OrkHandle::IsTypeDefined(const char* aType) const
{
  return OrkObjProvider_Exists(aType != nullptr ? aType : ClassName());
}

void OrkHandle::DeleteObject()
{
  OrkAssertMsg(!IsNull(), "Call to null OrkHandle...");
  // A handle read from a record is private until activated; it reaches the
  // same object, so activate it rather than refuse the deletion.
  Activate();
  OrkAssertMsg(TheHandleRef != nullptr && TheHandleRef->IsActive(), "Handle should be active.");
  OrkDatabase* database = Database();
  if (!database->CheckWritable("delete an object"))
    return;
  LoadObject();
  // The database is told while the reference is not yet marked deleted. After Delete, the handles
  // that share it count as null.
  database->DelObject(this);
  TheHandleRef->Delete();
}

void OrkHandle::Unload()
{
  // A private handle has no object loaded, so there is nothing to forget.
  if (TheHandleRef != nullptr)
    TheHandleRef->Database()->ForgetObject(TheHandleRef);
}

ORK_HOT bool OrkHandle::ReadCopy(OrkStorable& aObject)
{
  OrkDatabase* database = Database();
  // An object the cache knows may hold changes its record lacks, so no copy is made and the caller
  // has to go through the handle.
  if (database == nullptr || TheHandleRef != nullptr || database->FindRef(TheAddress) != nullptr)
    return false;
  OrkAssertMsg(database->InTransaction(), "Database access outside transaction.");
  OrkDatabase::HeldSaveDevice device = database->HoldSaveDevice();
  device->SetRestore();
  bool sameClass = false;
  if (!device->RestoreOf(*this, aObject.ClassName(), sameClass)) {
    // No copy: the transaction fails, and the handle is used as usual.
    OrkAssertMsg(database->NoteReadFailure(), "Cannot restore object...");
    return false;
  }
  // A record of another class leaves aObject untouched, and the result is false.
  if (sameClass) {
    aObject.ClearUpdate();
    aObject.SetStore(TheAddress, database);
    aObject.Attributes(*device);
  }
  // The visit may have filled aObject in part by now, so after this false its values must not be
  // used.
  if (device->Buffer()->IsDry()) {
    OrkAssertMsg(database->NoteReadFailure(), "Cannot restore object...");
    return false;
  }
  return sameClass;
}

bool OrkHandle::Save()
{
  if (TheHandleRef == nullptr)
    return false;
  return Save(TheHandleRef->Database(), TheHandleRef->Object());
}

bool OrkHandle::Save(OrkDatabase* aDatabase, OrkStorable* aObject)
{
  if (TheHandleRef != nullptr && !TheHandleRef->IsLoaded())
    return false;
  OrkAssertExp(aObject != nullptr);
  // An unchanged object gives false as well: the result tells whether something was written, not
  // whether there was an error.
  if (!aObject->IsUpdated())
    return false;
  return aDatabase->WriteObject(*this, aObject);
}

void OrkHandle::UpdateAndFree()
{
  OrkError("OrkHandle::UpdateAndFree not implemented");
}

bool OrkHandle::NameObj(const char* aName)
{
  // After a failed read a null handle is to be expected, so naming it just gives false. Without
  // one it is the caller's mistake and ends in the assertion.
  if (IsNull() && OrkDatabase::ReadFailedInAny())
    return false;
  OrkAssertMsg(!IsNull(), "Call to null OrkHandle.");
  return Database()->NameObject(aName, *this);
}

bool OrkHandle::UnnameObj(const char* aName)
{
  OrkAssertMsg(!IsNull(), "Call to null OrkHandle.");
  return Database()->UnnameObject(aName, *this);
}

void OrkHandle::RequireSameDatabase(OrkHandle& aScope, const char* aMessage) const
{
  // A scope without a database fails here too, because this handle, tested first, has one.
  OrkAssertMsg(!IsNull() && aScope.Database() == Database(), aMessage);
}

bool OrkHandle::NameObj(OrkHandle& aScope, const char* aName)
{
  RequireSameDatabase(aScope, "Cannot scope name objects in different DBs.\\n");
  return Database()->NameObject(aScope, aName, *this);
}

bool OrkHandle::UnnameObj(OrkHandle& aScope, const char* aName)
{
  RequireSameDatabase(aScope, "Try to remove scope name of object in different DB.\\n");
  return Database()->UnnameObject(aScope, aName, *this);
}

bool OrkHandle::GetName(OrkHandle& aScope, OrkDString& aName)
{
  RequireSameDatabase(aScope, "Try to get scope name of object in different DB.");
  return Database()->GetName(aScope, aName, *this);
}

bool OrkHandle::Lookup(OrkDatabase* aDatabase, const char* aName)
{
  OrkAssertExp(aDatabase != nullptr);
  return aDatabase->Lookup(aName, *this);
}

bool OrkHandle::Lookup(OrkHandle& aScope, const char* aName)
{
  // A scope that a failed read left null holds nothing: the failure was said.
  if (aScope.IsNull() && OrkDatabase::ReadFailedInAny())
    return false;
  OrkAssertMsg(!aScope.IsNull(), "Call to null OrkHandle.");
  return aScope.Database()->Lookup(aScope, aName, *this);
}

void OrkHandle::Print()
{
  // Printing does not load anything: a private or unread handle shows as nil even when it has an
  // address.
  if (TheHandleRef != nullptr && TheHandleRef->IsLoaded())
    OrkIofPrintf("OrkHandle(%s) address: %6ld\n", TheHandleRef->Object()->ClassName(), Address());
  else
    OrkIofPrintf("OrkHandle(%s) nil\n", ClassName());
}

void OrkHandle::Activate()
{
  if (!IsPrivate())
    return;
  // Both values are copied first because Release clears them.
  long address = TheAddress;
  OrkDatabase* database = TheDatabase;
  Release();
  if (database->FindInCache(this, address))
    return;
  // Reached only when the cache has no reference for the address; a second one would allow two
  // objects for one record. The record itself is not read here but in Restore.
  OrkHandleRef* shared = new OrkHandleRef;
  shared->Init(address, database);
  shared->Attach(*this);
}
