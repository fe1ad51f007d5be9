// The names an object carries in other scopes: pairs (scope, name), kept in
// two parallel arrays, so that deleting the object can clean up its scopes.
#ifndef ORKOBJNAMES_H
#define ORKOBJNAMES_H

#include "OrkPersArray.h"

class OrkObjNames : public OrkPersistent
{
  ORK_PERSISTENT_DECLARE;

public:
  void Add(OrkHandle& aScope, const char* aName);
  void Remove(OrkHandle& aScope, const char* aName);
  bool GetName(OrkHandle& aScope, OrkDString& aOut);
  // Every scope that names the object drops the name; the pairs stay.
  void RemoveFromScopes(OrkHandle& aSelf);
  int Size() const { return TheHandles.Size(); }
  void Attributes(OrkSaveDevice& aDevice) override;

private:
  OrkHandleOrkPersArray TheHandles;
  OrkDStringOrkPersArray TheNames;
};

#endif
