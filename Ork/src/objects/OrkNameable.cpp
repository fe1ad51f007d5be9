/*
 * Lets a stored object hand out names as a scope and carry names of its own. The names it hands
 * out live in a separate hash table object behind a handle, those it carries in a table among its
 * own fields. NameObject and AddName each change one side only, as do UnnameObject and RemoveName,
 * so callers pair them.
 */
#include "OrkNameable.h"

#include "OrkAssert.h"
#include "OrkFileSave.h"
#include "OrkHot.h"
#include "OrkMonitor.h"
#include "OrkSaveDevice.h"

ORK_PERSISTENT_NAMES(OrkNameable, OrkStorable)

namespace {
// An empty name would match every free slot of a name table.
bool IsUsableName(const char* aName)
{
  return aName != nullptr && *aName != '\0';
}
} // namespace

bool OrkNameable::NameObject(const char* aName, OrkHandle& aObject)
{
  if (!IsUsableName(aName)) {
    OrkError("Cannot name object: empty name...\n");
    return false;
  }
  // The table is made at the first name, so an object that never serves as a scope has none. The
  // new handle is a stored field of this object, hence the Update.
  if (TheHashTable.IsNull()) {
    TheHashTable.NewObject(*Database());
    if (TheHashTable.IsNull())
      return false;
    Update();
  }
  return TheHashTable->Add(aName, aObject);
}

bool OrkNameable::UnnameObject(const char* aName, OrkHandle& aObject)
{
  if (TheHashTable.IsNull() || !IsUsableName(aName))
    return false;
  return TheHashTable->Remove(aName, aObject);
}

bool OrkNameable::Lookup(const char* aName, OrkHandle& aOut)
{
  if (TheHashTable.IsNull() || !IsUsableName(aName))
    return false;
  return TheHashTable->Lookup(aName, aOut);
}

int OrkNameable::NumberOfScopeNames()
{
  return TheHashTable.IsNull() ? 0 : TheHashTable->NumberOfItems();
}

void OrkNameable::AddName(OrkHandle& aScope, const char* aName)
{
  TheNameTable.Add(aScope, aName);
  Update();
}

void OrkNameable::RemoveName(OrkHandle& aScope, const char* aName)
{
  TheNameTable.Remove(aScope, aName);
  Update();
}

bool OrkNameable::GetName(OrkHandle& aScope, OrkDString& aOut)
{
  return TheNameTable.GetName(aScope, aOut);
}

void OrkNameable::Destruct()
{
  OrkHandle self;
  This(self);
  // An object can be named in its own scope, so its names leave the scopes while its own table
  // still exists.
  TheNameTable.RemoveFromScopes(self);
  if (!TheHashTable.IsNull()) {
    TheHashTable->ForgetScope(self);
    TheHashTable.DeleteObject();
  }
  OrkStorable::Destruct();
}

void OrkNameable::Attributes(OrkSaveDevice& aDevice)
{
  Fields(aDevice);
}

template <class Device>
ORK_HOT void OrkNameable::Fields(Device& aDevice)
{
  aDevice.BeginClass("OrkNameable");
  OrkStorable::Fields(aDevice);
  short version = 1;
  aDevice.Attribute("_theVersion", version);
  if (IsVersionOne(version)) {
    aDevice.Attribute("*TheHashTable", TheHashTable);
    aDevice.Attribute("TheNameTable", TheNameTable);
  }
  aDevice.EndClass();
}

template void OrkNameable::Fields(OrkSaveDevice&);
template void OrkNameable::Fields(OrkFileSave&);

bool OrkNameable::IsVersionOne(short aVersion)
{
  // Version 0 fails the assertion, 1 returns true, and 2 returns false, which takes Fields
  // straight to EndClass.
  OrkAssertMsg(aVersion != 0, "\"Object version not compatible\"");
  return aVersion == 1;
}
