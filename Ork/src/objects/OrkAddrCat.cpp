/*
 * Maps the record addresses of a dump to records in the target storage. Initialize has to run
 * first: it numbers the addresses in dump order, and that number indexes both address arrays.
 * Translate saves a record the first time an address is asked for, so a reference can be resolved
 * before the object it points to is loaded.
 */
#include "OrkAddrCat.h"

#include "OrkAssert.h"
#include "OrkDbgValue.h"
#include "OrkDynBuffer.h"
#include "OrkInStream.h"
#include "OrkMonitor.h"
#include "OrkFileStorage.h"

OrkAddrCat::OrkAddrCat(OrkFileStorage* aStorage) : TheStorage(aStorage)
{
  OrkAssertText(aStorage != nullptr, "aStorage != NULL");
}

bool OrkAddrCat::Initialize(OrkInStream& aIn)
{
  aIn.Rewind();
  OrkDString line;
  long tag;
  while (OrkDbgValue::NextTag(aIn, tag, "StrValue.Convert( Value)")) {
    // "9" stands alone; every other tag line is followed by its value,
    // which for "0" is the object's address.
    if (tag == 9 || !aIn.ReadLine() || tag != 0)
      continue;
    aIn.GetLine(line);
    long address;
    OrkAssertText(line.ToLong(address), "StrValue.Convert( Value)");
    // An address met twice takes two slots, but lookups reach only the later one.
    TheIndex[address] = TheOldAddresses.Size();
    TheOldAddresses.Append(address);
    // 0 marks an address that has no new record yet; Translate tests for it.
    TheNewAddresses.Append(0);
  }
  return true;
}

int OrkAddrCat::IndexOf(long aOldAddress) const
{
  auto at = TheIndex.find(aOldAddress);
  return at == TheIndex.end() ? -1 : at->second;
}

bool OrkAddrCat::Translate(long aOldAddress, long& aNewAddress)
{
  aNewAddress = 0;
  if (aOldAddress == 0)
    return true;
  int index = IndexOf(aOldAddress);
  if (index < 0) {
    OrkError("Error in address catalogue (#%ld)...\n", aOldAddress);
    return false;
  }
  if (TheNewAddresses[index] == 0) {
    // An empty record holds the place until the object is loaded into it.
    OrkDynBuffer empty;
    TheNewAddresses[index] = TheStorage->Save(empty);
  }
  aNewAddress = TheNewAddresses[index];
  return true;
}

bool OrkAddrCat::SetNewAddress(long aOldAddress, long aNewAddress)
{
  int index = IndexOf(aOldAddress);
  if (index < 0)
    return false;
  TheNewAddresses[index] = aNewAddress;
  return true;
}
