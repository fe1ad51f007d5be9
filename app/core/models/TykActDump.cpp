#include "TykActDump.h"

#include "OrkAssert.h"
#include "OrkAssociable.h"
#include "OrkDatabase.h"
#include "OrkHandle.h"
#include "OrkHandleRef.h"
#include "OrkStorable.h"
#include "WexMonitor.h"

TykActDump::TykActDump(const char* aClassName, const char* aType)
    : TheStream(nullptr), TheClassName(aClassName), TheType(aType)
{
}

TykActDump::~TykActDump() {}

bool TykActDump::Execute(OrkHandle& aObj)
{
  OrkAssertText(!aObj.IsNull(), "!anAssocObj.IsNull( )");
  if (!TheStream) {
    WexError("%s::Execute stream is nil.", TheClassName);
    return false;
  }
  // What the dump loads it lets go of once written: a project's kept tables
  // list all its records, and a whole database's projects, resources and
  // persons would otherwise stay loaded together. What was loaded before
  // (a window's) stays.
  OrkDatabase* database = aObj.Database();
  OrkHandleRef* held = database != nullptr ? database->FindRef(aObj.Address()) : nullptr;
  bool wasLoaded = held != nullptr && held->IsLoaded();
  if (!aObj->IsOfType(TheType))
    OrkError("Illegal object in %s::Execute\n", TheClassName);
  else
    Write(aObj);
  if (!wasLoaded)
    aObj.Unload();
  return true;
}

void TykActDump::ExecuteOnPartners(const OrkAssociable& aOwner, const OrkAssocDescr& aDescr)
{
  aOwner.GetAssocAddresses(aDescr, ThePartners);
  OrkHandle partner;
  for (long address : ThePartners) {
    // As a handle read from a record: the cache is asked when it is used.
    partner.SetReadAddress(address, aOwner.Database());
    Execute(partner);
  }
}
