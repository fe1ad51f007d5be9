// A stored object that can carry names and serve as the scope of names.
// Every name is kept twice: in the scope's stored name table and in the
// named object's list of (scope, name) pairs, so that deleting either side
// cleans up the other. The database's name operations use these in pairs.
#ifndef ORKNAMEABLE_H
#define ORKNAMEABLE_H

#include "OrkHashTable.h"
#include "OrkObjNames.h"
#include "OrkStorable.h"

class OrkNameable : public OrkStorable
{
  ORK_PERSISTENT_DECLARE;

public:
  // As a scope. Empty names are refused.
  bool NameObject(const char* aName, OrkHandle& aObject);
  bool UnnameObject(const char* aName, OrkHandle& aObject);
  bool Lookup(const char* aName, OrkHandle& aOut);

  // As a named object.
  void AddName(OrkHandle& aScope, const char* aName);
  void RemoveName(OrkHandle& aScope, const char* aName);
  bool GetName(OrkHandle& aScope, OrkDString& aOut);
  int NumberOfNames() const { return TheNameTable.Size(); }
  // The names held in this object's own table, as a scope.
  int NumberOfScopeNames();

  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;
  // The stored fields, as OrkStorable::Fields.
  template <class Device>
  void Fields(Device& aDevice);

protected:
  // Layout version 1 of a class that cannot read version 0: true when the
  // version's attributes follow (a later version reads nothing further).
  static bool IsVersionOne(short aVersion);

private:
  OrkHashTableOrkHandle TheHashTable;
  OrkObjNames TheNameTable;
};

ORK_DECLARE_HANDLE(OrkNameable, OrkStorableOrkHandle);

#endif
