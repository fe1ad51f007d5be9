// The root object of every database: it chains all stored objects (itself
// first) and, as a nameable, keeps the database-wide names.
#ifndef ORKMASTEROBJECT_H
#define ORKMASTEROBJECT_H

#include "OrkNameable.h"

class OrkDbgHandle;

class OrkMasterObject : public OrkNameable
{
  ORK_PERSISTENT_DECLARE;

public:
  OrkMasterObject();

  void AddObject(OrkHandle& aObject);
  // Unlinks the object; its own links stay (it is deleted right afterwards).
  void RemoveObject(OrkHandle& aObject);
  void FirstObject(OrkHandle& aHandle);
  // The object after the one the handle points at; null after the last.
  void NextObject(OrkHandle& aHandle);
  void FirstObject(OrkDbgHandle& aHandle);
  void NextObject(OrkDbgHandle& aHandle);
  long NumberOfObjects() const { return TheNumberOfObjs; }
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;

private:
  OrkHandle TheFirstObj;
  OrkHandle TheLastObj;
  long TheNumberOfObjs;
};

ORK_DECLARE_HANDLE(OrkMasterObject, OrkNameableOrkHandle);

#endif
