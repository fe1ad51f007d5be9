// The names an object carries in other scopes: pairs (scope, name), kept in
// two parallel arrays, so that deleting the object can clean up its scopes.
// Pairs read from a record stay the record's bytes until they are used:
// most reads of an object never ask for its names.
#ifndef ORKOBJNAMES_H
#define ORKOBJNAMES_H

#include "OrkPersArray.h"

#include <vector>

class OrkObjNames final : public OrkPersistent
{
  ORK_PERSISTENT_DECLARE;

public:
  void Add(OrkHandle& aScope, const char* aName);
  void Remove(OrkHandle& aScope, const char* aName);
  bool GetName(OrkHandle& aScope, OrkDString& aOut);
  // Every scope that names the object drops the name; the pairs stay.
  void RemoveFromScopes(OrkHandle& aSelf);
  int Size() const;
  void Attributes(OrkSaveDevice& aDevice) override;
  // The same by the device's own type: the data file's device reads the
  // pairs of every record it reads (see OrkFileSave).
  template <class Device>
  void Fields(Device& aDevice);

private:
  // Reads the pairs from the kept bytes, once; that changes no stored
  // state, so the const methods may do it.
  void Settle() const;
  void PairAttributes(OrkSaveDevice& aDevice);

  OrkHandleOrkPersArray TheHandles;
  OrkDStringOrkPersArray TheNames;
  // The pairs as the record holds them while they are not read yet, and the
  // database their handles lead into.
  std::vector<unsigned char> TheKeptPairs;
  OrkDatabase* TheKeptDatabase = nullptr;
};

#endif
