/*
 * Ties a persistent object to its record: SetStore gives it an address and database, This turns
 * these into a handle, and Update reports changes to the database.
 */
#include "OrkStorable.h"

#include "OrkAssert.h"
#include "OrkDatabase.h"
#include "OrkFileSave.h"
#include "OrkHot.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_PERSISTENT_NAMES(OrkStorable, OrkPersistent)

OrkStorable::OrkStorable() : TheAddress(0), TheDatabase(nullptr), TheUpdated(true) {}

void OrkStorable::This(OrkHandle& aHandle)
{
  // A stand-in for a null handle (a read failed) stands for no record.
  if (TheAddress <= 0 && TheDatabase != nullptr && TheDatabase->IsStandIn(this)) {
    aHandle.Release();
    return;
  }
  OrkAssertMsg(TheAddress > 0, "Cannot call This( OrkHandle&) on object not stored in db.\\n");
  aHandle.SetAddress(TheAddress, TheDatabase);
}

void OrkStorable::Update()
{
  // Set for an object without a record too; only the note to the database needs an address.
  TheUpdated = true;
  // The database writes only the objects it was told about.
  if (TheDatabase != nullptr && TheAddress > 0)
    TheDatabase->NoteUpdated(TheAddress);
}

void OrkStorable::SetStore(long aAddress, OrkDatabase* aDatabase)
{
  TheAddress = aAddress;
  TheDatabase = aDatabase;
}

void OrkStorable::Attributes(OrkSaveDevice& aDevice)
{
  Fields(aDevice);
}

template <class Device>
ORK_HOT void OrkStorable::Fields(Device& aDevice)
{
  aDevice.BeginClass("OrkStorable");
  OrkPersistent::Fields(aDevice);
  // A local: writing stores 0, and a value read is dropped.
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  // The order of these calls is the order in the record, not that of the members.
  aDevice.Attribute("ThePrevObj", ThePrevObj);
  aDevice.Attribute("TheNextObj", TheNextObj);
  aDevice.EndClass();
}

// The template's body is only in this source, so another device type needs its own line here.
template void OrkStorable::Fields(OrkSaveDevice&);
template void OrkStorable::Fields(OrkFileSave&);
