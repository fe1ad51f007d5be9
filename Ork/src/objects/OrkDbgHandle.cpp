/*
 * Gives raw access to one stored record: an address and a database are held first, and the object
 * is read from the data file on first use. Object loads through Restore and keeps the result until
 * Release, Set or another Restore deletes it. Save writes that same object back through a save
 * device borrowed from the database. Copies take only address and database, so each handle loads
 * and deletes its own object.
 */
#include "OrkDbgHandle.h"

#include "OrkAssert.h"
#include "OrkDatabase.h"
#include "OrkFileSave.h"
#include "OrkMonitor.h"
#include "OrkPersDbgObj.h"
#include "OrkPersProvider.h"

OrkDbgHandle::OrkDbgHandle() : TheObject(nullptr), TheAddress(0), TheDatabase(nullptr) {}

OrkDbgHandle::OrkDbgHandle(const OrkDbgHandle& aOther)
    : TheObject(nullptr), TheAddress(aOther.TheAddress), TheDatabase(aOther.TheDatabase)
{
}

OrkDbgHandle::OrkDbgHandle(const OrkHandle& aHandle)
    : TheObject(nullptr), TheAddress(aHandle.Address()), TheDatabase(aHandle.Database())
{
}

OrkDbgHandle::~OrkDbgHandle()
{
  OrkDbgHandle::Release();
}

OrkDbgHandle& OrkDbgHandle::operator=(const OrkDbgHandle& aOther)
{
  // Set would delete the loaded object, and unsaved changes with it, even though the address
  // survives.
  if (this != &aOther)
    Set(aOther.TheAddress, aOther.TheDatabase);
  return *this;
}

OrkDbgHandle& OrkDbgHandle::operator=(const OrkHandle& aHandle)
{
  Set(aHandle.Address(), aHandle.Database());
  return *this;
}

void OrkDbgHandle::Set(long aAddress, OrkDatabase* aDatabase)
{
  Release();
  TheAddress = aAddress;
  TheDatabase = aDatabase;
}

void OrkDbgHandle::Release()
{
  delete TheObject;
  TheObject = nullptr;
  TheAddress = 0;
  TheDatabase = nullptr;
}

OrkPersDbgObj* OrkDbgHandle::Object()
{
  // After a failed load the pointer stays null, so null is returned and the next call tries again.
  if (TheObject == nullptr)
    Restore();
  return TheObject;
}

bool OrkDbgHandle::Restore()
{
  OrkAssertText(TheDatabase != nullptr, "TheDatabase");
  // Dropped before reading, so a failed restore leaves no stale object behind.
  delete TheObject;
  TheObject = nullptr;
  if (TheAddress == 0) {
    OrkError("Address not valid...\n");
    OrkAssertText(false, "TheAddress != 0");
  }
  OrkDatabase::HeldSaveDevice device = TheDatabase->HoldSaveDevice();
  device->SetRestore();
  char className[OrkClassNameRoom];
  bool restored = device->Restore(*this, className);
  if (restored) {
    TheObject = static_cast<OrkPersDbgObj*>(OrkObjProvider_New("OrkPersDbgObj"));
    TheObject->SetClassName(className);
    TheObject->Attributes(*device);
    TheObject->SetStore(TheAddress, TheDatabase);
    TheObject->SetBufferSize(device->BufferSize());
    TheObject->SetRecordSize(device->RecordSize(*this));
    // Without this mark cleared, a Save straight after loading could write an unchanged record.
    TheObject->ClearUpdate();
  } else {
    OrkError("Cannot restore object...\n");
  }
  return restored;
}

bool OrkDbgHandle::Save()
{
  OrkAssertText(TheObject != nullptr, "TheObject != NULL");
  // False here means nothing was written: the object is unchanged or the database refuses writes.
  if (!TheObject->IsUpdated() || !TheDatabase->CheckWritable("save a raw object"))
    return false;
  OrkDatabase::HeldSaveDevice device = TheDatabase->HoldSaveDevice();
  device->SetSave();
  TheObject->Attributes(*device);
  bool saved = device->Save(*this);
  if (saved)
    TheObject->SetStore(TheAddress, TheDatabase);
  TheObject->ClearUpdate();
  return saved;
}

void OrkDbgHandle::NewObject(long aAddress, OrkDatabase* aDatabase)
{
  OrkAssertText(aAddress >= 0L, "Address >= 0L");
  OrkAssertText(aDatabase != nullptr, "aDB");
  Release();
  TheObject = static_cast<OrkPersDbgObj*>(OrkObjProvider_New("OrkPersDbgObj"));
  TheDatabase = aDatabase;
  TheAddress = aAddress;
  TheObject->SetStore(aAddress, aDatabase);
  if (aAddress == 0)
    Save();
  // Repeated because Save may have replaced address 0 with that of the new record.
  TheObject->SetStore(TheAddress, aDatabase);
}
