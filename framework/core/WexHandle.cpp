/*
 * Moves a handle from one object to another by a fixed sequence: Release lets go of the old
 * object, then Attach registers with the new one. Assignment, Create and SetObject are built from
 * these two steps. Release and Delete clear TheObject before calling into the object, so the
 * handle is already null while the object works.
 */
#include "WexHandle.h"

#include "WexObject.h"
#include "WexProvider.h"
#include "WexToolLink.h"

#include "OrkMonitor.h"

WexHandle::WexHandle() : TheObject(nullptr) {}

WexHandle::WexHandle(const WexHandle& aOther) : TheObject(nullptr)
{
  // The type test inside runs against "WexObject", because a virtual call in a base constructor
  // does not reach the typed handle's Type.
  operator=(aOther);
}

WexHandle::~WexHandle()
{
  Release();
}

const char* WexHandle::Type() const
{
  return "WexObject";
}

void WexHandle::Release()
{
  if (!TheObject)
    return;
  WexObject* object = TheObject;
  // Cleared first, so a nested Release of this handle finds null and returns.
  TheObject = nullptr;
  object->RemoveRefHandle(this);
  if (object->NumberOfRefHandles() == 0)
    object->QueueForDeletion(WexObject::QueuedReleased);
}

void WexHandle::Attach(WexObject* aObject)
{
  TheObject = aObject;
  aObject->AddRefHandle(this);
}

WexHandle& WexHandle::operator=(const WexHandle& aOther)
{
  if (this == &aOther)
    return *this;
  // Hold the object while this handle lets go: it may be this handle's last one.
  WexObject* object = aOther.TheObject;
  Release();
  if (!object)
    return *this;
  if (!object->IsOfType(Type())) {
    OrkError("Assignment of WexHandle(%s) with object of type '%s'\n", Type(), object->ClassName());
    OrkError("This implies erroneous casting.\n");
    OrkRequireFailed("Obj.TheObject->IsOfType( Type( ))", __FILE__, __LINE__);
  }
  Attach(object);
  return *this;
}

WexHandle& WexHandle::AssignIfOfType(const WexHandle& aOther)
{
  if (this == &aOther)
    return *this;
  WexObject* object = aOther.TheObject;
  // The old object is let go even when the new one fails the type test.
  Release();
  if (object && object->IsOfType(Type()))
    Attach(object);
  return *this;
}

bool WexHandle::Delete()
{
  WexScheduleDeletion();
  if (!TheObject)
    return false;
  WexObject* object = TheObject;
  TheObject = nullptr;
  object->RemoveRefHandle(this);
  // This handle has left the list already; the call nulls the remaining ones.
  object->NullRefHandles();
  object->QueueForDeletion(WexObject::QueuedDeleted);
  return true;
}

void WexHandle::Create(const char* aClassName)
{
  Release();
  Attach(WexObjProvider_New(aClassName ? aClassName : Type()));
}

bool WexHandle::CanCreate(const char* aClassName) const
{
  return WexObjProvider_Exists(aClassName ? aClassName : Type());
}

void WexHandle::SetObject(WexObject* aObject)
{
  Release();
  if (aObject)
    Attach(aObject);
}

WexObject* WexHandle::Deref() const
{
  if (!TheObject) {
    OrkError("Call to null handle (%s).\n", Type());
    OrkRequireFailed("TheObject", __FILE__, __LINE__);
  }
  return TheObject;
}
