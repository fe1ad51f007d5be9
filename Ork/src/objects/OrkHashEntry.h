// One slot's entry of a name table: 12 (object, name) pairs and, when they
// are all taken, an overflow table for the names that follow. An entry read
// from its record keeps the pairs as the record's bytes until it is used:
// walks over all objects and commits load and drop entries by the thousand
// without asking them for a name.
#ifndef ORKHASHENTRY_H
#define ORKHASHENTRY_H

#include "OrkHashTable.h"

#include <vector>

class OrkHashEntry : public OrkStorable
{
  ORK_PERSISTENT_DECLARE;

public:
  enum { NumberOfSlots = 12 };

  // The pairs are made by Construct (a new entry) or read from the record.
  OrkHashEntry() = default;
  void Construct() override;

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
  // Reads the pairs and the overflow table from the kept bytes, once.
  void Settle() const;
  void PairAttributes(OrkSaveDevice& aDevice);

  OrkHandleOrkPersArray TheObjHandles;
  OrkDStringOrkPersArray TheObjNames;
  OrkHashTableOrkHandle TheOrkHashTable;
  // The rest of the record after the version while it is not read yet.
  std::vector<unsigned char> TheKeptBytes;
};

ORK_DECLARE_HANDLE(OrkHashEntry, OrkStorableOrkHandle);

#endif
