// A scope's stored name table: 20 slots hashed by name, each holding an
// entry of 12 names; a full entry overflows into a table one level deeper,
// whose level salts the hash so that the names spread anew.
#ifndef ORKHASHTABLE_H
#define ORKHASHTABLE_H

#include "OrkPersArray.h"
#include "OrkStorable.h"

class OrkHashTable : public OrkStorable
{
  ORK_PERSISTENT_DECLARE;

public:
  enum { NumberOfSlots = 20 };

  OrkHashTable();

  bool Add(const char* aName, OrkHandle& aObject);
  bool Lookup(const char* aName, OrkHandle& aOut);
  // Removes the name when aObject holds it.
  bool Remove(const char* aName, OrkHandle& aObject);
  // Every object named here forgets the name it has in the scope.
  int ForgetScope(OrkHandle& aScope);
  void SetLevel(int aLevel);
  int Level() const { return TheLevel; }
  int NumberOfItems() const { return static_cast<int>(TheNumberOfItems); }
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;

private:
  int Slot(const char* aName) const;

  OrkHandleOrkPersArray TheArray;
  short TheLevel;
  long TheNumberOfItems;
};

ORK_DECLARE_HANDLE(OrkHashTable, OrkStorableOrkHandle);

#endif
