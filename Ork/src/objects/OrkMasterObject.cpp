/*
 * Keeps stored objects in one doubly linked chain whose links lie in the objects themselves, while
 * the master holds both ends and the count. AddObject appends at the end, RemoveObject closes the
 * gap, and a walk starts with FirstObject and calls NextObject until the handle is null.
 * CheckChain tests that links, ends and count agree.
 */
#include "OrkMasterObject.h"

#include "OrkAssert.h"
#include "OrkDbgHandle.h"
#include "OrkPersDbgObj.h"
#include "OrkMonitor.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(OrkMasterObject, OrkNameable);

OrkMasterObject::OrkMasterObject() : TheNumberOfObjs(0) {}

void OrkMasterObject::AddObject(OrkHandle& aObject)
{
  TheNumberOfObjs++;
  OrkStorableOrkHandle object(aObject);
  object->Update();
  // Both links are set afresh here, whatever the object held before, since RemoveObject leaves
  // them as they were.
  object->TheNextObj.Release();
  if (TheFirstObj.IsNull()) {
    TheFirstObj = aObject;
    object->ThePrevObj.Release();
  } else {
    object->ThePrevObj = TheLastObj;
    OrkStorableOrkHandle last(TheLastObj);
    last->Update();
    last->TheNextObj = aObject;
  }
  TheLastObj = aObject;
  Update();
}

void OrkMasterObject::RemoveObject(OrkHandle& aObject)
{
  TheNumberOfObjs--;
  OrkStorableOrkHandle object(aObject);
  OrkHandle previous = object->ThePrevObj;
  OrkHandle next = object->TheNextObj;
  if (!previous.IsNull()) {
    OrkStorableOrkHandle before(previous);
    before->TheNextObj = next;
    before->Update();
  }
  if (!next.IsNull()) {
    OrkStorableOrkHandle after(next);
    after->ThePrevObj = previous;
    after->Update();
  }
  // For the only object in the chain both neighbours are null, so both ends become null and the
  // chain is empty.
  if (TheFirstObj == aObject)
    TheFirstObj = next;
  if (TheLastObj == aObject)
    TheLastObj = previous;
  Update();
}

void OrkMasterObject::FirstObject(OrkHandle& aHandle)
{
  aHandle = TheFirstObj;
}

void OrkMasterObject::NextObject(OrkHandle& aHandle)
{
  OrkStorableOrkHandle object(aHandle);
  OrkHandle next = object->TheNextObj;
  aHandle = next;
}

bool OrkMasterObject::CheckChain(OrkDString& aProblem)
{
  OrkHandle previous;
  OrkHandle object = TheFirstObj;
  long count = 0;
  // The count bounds the walk, so that a chain running in a circle still ends: with 3 counted
  // objects it stops after the 4th, and the mismatch is reported below.
  while (!object.IsNull() && count <= TheNumberOfObjs) {
    OrkStorableOrkHandle storable(object);
    // The first object is compared with a null handle, as nothing may precede it.
    if (!(storable->ThePrevObj == previous)) {
      aProblem.Format("Object %ld does not link back to object %ld", object.Address(), previous.Address());
      return false;
    }
    previous = object;
    object = storable->TheNextObj;
    count++;
  }
  if (count != TheNumberOfObjs) {
    aProblem.Format("Chain holds %ld objects, the master counts %ld", count, TheNumberOfObjs);
    return false;
  }
  if (!(previous == TheLastObj)) {
    aProblem.Format("Chain ends at %ld, the master's last object is %ld", previous.Address(), TheLastObj.Address());
    return false;
  }
  return true;
}

void OrkMasterObject::FirstObject(OrkDbgHandle& aHandle)
{
  aHandle.Set(TheFirstObj.Address(), Database());
}

void OrkMasterObject::NextObject(OrkDbgHandle& aHandle)
{
  OrkDatabase* database = aHandle.Database();
  OrkStorable* object = aHandle.Object();
  // Address 0 ends the walk, after the last object or when the handle gives no object.
  aHandle.Set(object != nullptr ? object->TheNextObj.Address() : 0, database);
}

void OrkMasterObject::Destruct()
{
  // The call itself is the error, so it is not passed on to the base class.
  OrkError("Master object should never be deleted...\n");
  OrkAssertText(false, "FALSE");
}

void OrkMasterObject::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkMasterObject");
  OrkNameable::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheFirstObj", TheFirstObj);
  aDevice.Attribute("TheLastObj", TheLastObj);
  aDevice.Attribute("TheNumberOfObjs", TheNumberOfObjs);
  aDevice.EndClass();
}
