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
  // Walks the chain: every object's links agree with its neighbours, the
  // last one is TheLastObj and the count is right. False with the problem.
  bool CheckChain(OrkDString& aProblem);
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;

private:
  OrkHandle TheFirstObj;
  OrkHandle TheLastObj;
  long TheNumberOfObjs;
};

ORK_DECLARE_HANDLE(OrkMasterObject, OrkNameableOrkHandle);

#endif
