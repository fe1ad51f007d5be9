// The address catalogue of one load of a raw dump into another database:
// the record addresses found in the dump and the new records they become.
#ifndef ORKADDRCAT_H
#define ORKADDRCAT_H

#include "OrkTmpArray.h"

#include <unordered_map>

class OrkInStream;
class OrkFileStorage;

class OrkAddrCat
{
public:
  explicit OrkAddrCat(OrkFileStorage* aStorage);

  // Collects the address of every object of the dump.
  bool Initialize(OrkInStream& aIn);
  // The new address of an old one; the first request makes its record.
  bool Translate(long aOldAddress, long& aNewAddress);
  bool SetNewAddress(long aOldAddress, long aNewAddress);
  int NumberOfAddresses() const { return TheOldAddresses.Size(); }

private:
  int IndexOf(long aOldAddress) const;

  longOrkTmpArray TheOldAddresses;
  longOrkTmpArray TheNewAddresses;
  OrkFileStorage* TheStorage;
  std::unordered_map<long, int> TheIndex;
};

#endif
