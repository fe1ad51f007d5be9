// One slot's entry of a name table: 12 (object, name) pairs and, when they
// are all taken, an overflow table for the names that follow.
#ifndef ORKHASHENTRY_H
#define ORKHASHENTRY_H

#include "OrkHashTable.h"

class OrkHashEntry : public OrkStorable
{
  ORK_PERSISTENT_DECLARE;

public:
  enum { NumberOfSlots = 12 };

  OrkHashEntry();

  // Index of the slot holding the name, -1 when none.
  int IndexOf(const char* aName) const;
  // Refuses a name held anywhere on its lookup path, overflow tables included.
  bool Add(const char* aName, OrkHandle& aObject, int aLevel);
  bool Lookup(const char* aName, OrkHandle& aOut);
  // Removes the name when aObject holds it.
  bool Remove(const char* aName, OrkHandle& aObject);
  int ForgetScope(OrkHandle& aScope);
  bool IsEmpty() const;
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;

private:
  bool IsTaken(const char* aName);

  OrkHandleOrkPersArray TheObjHandles;
  OrkDStringOrkPersArray TheObjNames;
  OrkHashTableOrkHandle TheOrkHashTable;
};

ORK_DECLARE_HANDLE(OrkHashEntry, OrkStorableOrkHandle);

#endif
