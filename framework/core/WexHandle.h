// Counted references to transient framework objects. A handle registers
// itself on its object, which keeps its handles in a dense list where each
// handle knows its place: registering and letting go cost the same however
// many handles the object has (a container's children all hold one to it); when the last handle lets go, the object is queued
// and deleted by a later deletion pass (DeletePendingObjects), never at once,
// so that an object may drop the last handle to itself while one of its own
// methods still runs.
#ifndef WEXHANDLE_H
#define WEXHANDLE_H

class WexObject;

class WexHandle
{
public:
  WexHandle();
  WexHandle(const WexHandle& aOther);
  virtual ~WexHandle();

  virtual void Release();
  // The class name this handle accepts.
  virtual const char* Type() const;

  // Type-tested assignment: an object of another type is a programming error.
  WexHandle& operator=(const WexHandle& aOther);
  // Like the assignment, but an object of the wrong type leaves this handle null.
  WexHandle& AssignIfOfType(const WexHandle& aOther);

  bool operator==(const WexHandle& aOther) const { return TheObject == aOther.TheObject; }
  bool operator!=(const WexHandle& aOther) const { return TheObject != aOther.TheObject; }
  bool IsNull() const { return TheObject == nullptr; }

  // Nulls every handle of the object and queues it; false for a null handle.
  bool Delete();
  // A new object of the named class (null: the class named by Type).
  void Create(const char* aClassName = nullptr);
  bool CanCreate(const char* aClassName = nullptr) const;
  void SetObject(WexObject* aObject);

  WexObject* operator->() const { return Deref(); }

protected:
  // The object; a null handle reports its type and stops the program.
  WexObject* Deref() const;

private:
  friend class WexObject;
  void Attach(WexObject* aObject);

  WexObject* TheObject;
  // The handle's place in its object's list of handles.
  int TheSlot = -1;
};

// The typed handle <Class>WexHandle of a framework class: it accepts only
// objects of Class or of a subclass and hands them out as Class. Use it after
// the definition of Class; BaseHandle is the typed handle of Class's base.
#define WEX_DECLARE_HANDLE(Class, BaseHandle)                                          \
  class Class##WexHandle : public BaseHandle                                           \
  {                                                                                    \
  public:                                                                              \
    Class##WexHandle() {}                                                              \
    Class##WexHandle(const WexHandle& aOther) { WexHandle::operator=(aOther); }        \
    Class##WexHandle(const Class##WexHandle& aOther) : BaseHandle()                    \
    {                                                                                  \
      WexHandle::operator=(aOther);                                                    \
    }                                                                                  \
    ~Class##WexHandle() override { Release(); }                                        \
    Class##WexHandle& operator=(const WexHandle& aOther)                               \
    {                                                                                  \
      WexHandle::operator=(aOther);                                                    \
      return *this;                                                                    \
    }                                                                                  \
    Class##WexHandle& operator=(const Class##WexHandle& aOther)                        \
    {                                                                                  \
      WexHandle::operator=(aOther);                                                    \
      return *this;                                                                    \
    }                                                                                  \
    Class##WexHandle& AssignIfOfType(const WexHandle& aOther)                          \
    {                                                                                  \
      WexHandle::AssignIfOfType(aOther);                                               \
      return *this;                                                                    \
    }                                                                                  \
    const char* Type() const override { return #Class; }                               \
    Class* operator->() const { return static_cast<Class*>(Deref()); }                 \
  }

#endif
