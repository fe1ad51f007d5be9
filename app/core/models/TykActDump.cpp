#include "TykActDump.h"

#include "OrkAssert.h"
#include "OrkAssociable.h"
#include "OrkHandle.h"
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
  if (!aObj->IsOfType(TheType)) {
    OrkError("Illegal object in %s::Execute\n", TheClassName);
    return true;
  }
  Write(aObj);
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
