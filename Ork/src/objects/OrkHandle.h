// The only way to reach a stored object: a handle names the object by its
// database and record address. A handle is private while it holds only the
// address (as read from a record): it costs no allocation and sits in its
// database's list of private handles. Used, it attaches to the shared
// reference (OrkHandleRef) of the cache, which owns the loaded object.
#ifndef ORKHANDLE_H
#define ORKHANDLE_H

#include "OrkRecordLink.h"
#include "OrkSortArray.h"

class OrkDatabase;
class OrkHandleRef;
class OrkStorable;

class OrkHandle : public OrkRecordLink
{
public:
  OrkHandle();
  OrkHandle(const OrkHandle& aOther);
  virtual ~OrkHandle();

  virtual void Release();
  // Loads the object when it is not loaded yet.
  virtual void Restore();
  // The class whose objects this handle may reach.
  virtual const char* ClassName() const;

  // Shares the other handle's object; an object of the wrong class stops.
  OrkHandle& operator=(const OrkHandle& aOther);
  OrkHandle& operator|=(OrkHandle& aOther);
  // Whether both reach the same object (null and deleted handles are equal).
  bool operator==(const OrkHandle& aOther) const;
  bool operator!=(const OrkHandle& aOther) const { return !(*this == aOther); }

  // No reference, or the object was deleted.
  bool IsNull() const;
  long Address() const;
  long LinkAddress() const override { return Address(); }
  OrkDatabase* Database() const;
  void SetAddress(long aAddress, OrkDatabase* aDatabase);
  // The same for a handle read from a record: it stays private, without a
  // look into the cache, until it is used. A copy read again mostly holds a
  // private handle already: that case is inline.
  void SetReadAddress(long aAddress, OrkDatabase* aDatabase)
  {
    if (aAddress > 0 && IsPrivate() && TheDatabase == aDatabase)
      TheAddress = aAddress;
    else
      ResetReadAddress(aAddress, aDatabase);
  }
  // The record address given to a new object by its first write.
  void StoreAddress(long aAddress);

  OrkStorable* Object();
  OrkStorable* operator->() { return Object(); }
  OrkStorable& operator*() { return *Object(); }
  OrkStorable* LoadObject();
  void OrkReqTrans() const;
  void Update();

  void NewObject(const char* aType, OrkDatabase& aDatabase);
  void NewObject(const char* aType, OrkHandle& aCluster);
  void NewObject(OrkDatabase& aDatabase) { NewObject(nullptr, aDatabase); }
  void NewObject(OrkHandle& aCluster) { NewObject(nullptr, aCluster); }
  bool IsTypeDefined(const char* aType = nullptr) const;
  // The database-wide object of that name, made of aType and named when it
  // is missing; true when it was made. A database opened read-only makes
  // none: the handle stays null (after a failed read, a null handle gives
  // a stand-in until the transaction ends).
  bool LookupOrCreate(OrkDatabase& aDatabase, const char* aName, const char* aType);
  void DeleteObject();

  bool Save();
  bool Save(OrkDatabase* aDatabase, OrkStorable* aObject);
  void UpdateAndFree();
  // Frees the loaded object unless it has changes, for a walk that reads many
  // objects once: every handle of it turns private (used again, it loads the
  // object anew) and the cache forgets it. No pointer to the object may be in
  // use.
  void Unload();
  // Reads the record into aObject, an object of the record's class that
  // the caller owns (fresh, or filled by an earlier ReadCopy: a walk reads
  // one record after the other into the same object), for a walk that reads
  // each object once: no reference, no cache entry, no heap object. It
  // never joins the cache, so nothing may change it. False, with aObject untouched, when the cache
  // knows the address (the cached object may differ from the record) or the
  // record is of another class: the handle is then used as usual.
  bool ReadCopy(OrkStorable& aObject);

  bool NameObj(const char* aName);
  bool UnnameObj(const char* aName);
  bool NameObj(OrkHandle& aScope, const char* aName);
  bool UnnameObj(OrkHandle& aScope, const char* aName);
  bool GetName(OrkHandle& aScope, OrkDString& aName);
  bool Lookup(OrkDatabase* aDatabase, const char* aName);
  bool Lookup(OrkHandle& aScope, const char* aName);

  void Print();
  // Replaces a private reference by the shared one of the cache.
  void Activate();

protected:
  // Stops when a loaded object is not of ClassName.
  void CheckType() const;
  OrkStorable* Load(const char* aNullMessage, const char* aTransMessage);

private:
  friend class OrkHandleRef;
  friend class OrkDatabase;

  bool IsPrivate() const { return TheHandleRef == nullptr && TheDatabase != nullptr; }
  void AttachTo(OrkHandleRef* aRef);
  void MakePrivate(long aAddress, OrkDatabase* aDatabase);
  // SetReadAddress of a handle that is not yet private in the database.
  void ResetReadAddress(long aAddress, OrkDatabase* aDatabase);
  void RequireSameDatabase(OrkHandle& aScope, const char* aMessage) const;

  OrkHandleRef* TheHandleRef;
  // Address and database of a private handle (null database otherwise).
  long TheAddress;
  OrkDatabase* TheDatabase;
  // Links of the list the handle is in: its reference's handles, or the
  // private-handle list of its database.
  OrkHandle* TheNext;
  OrkHandle* ThePrev;
};

ORK_ARRAYS(OrkHandle);

// The typed handle <Class>OrkHandle of a stored class: it accepts only objects
// of Class or of a subclass and hands them out as Class. BaseHandle is the
// typed handle of Class's base; the class itself need not be complete here.
#define ORK_DECLARE_HANDLE(Class, BaseHandle)                                       \
  class Class;                                                                      \
  class Class##OrkHandle : public BaseHandle                                        \
  {                                                                                 \
  public:                                                                           \
    Class##OrkHandle() {}                                                           \
    Class##OrkHandle(const OrkHandle& aOther) { OrkHandle::operator=(aOther); }     \
    Class##OrkHandle(const Class##OrkHandle& aOther) : BaseHandle()                 \
    {                                                                               \
      OrkHandle::operator=(aOther);                                                 \
    }                                                                               \
    Class##OrkHandle& operator=(const OrkHandle& aOther)                            \
    {                                                                               \
      OrkHandle::operator=(aOther);                                                 \
      return *this;                                                                 \
    }                                                                               \
    Class##OrkHandle& operator=(const Class##OrkHandle& aOther)                     \
    {                                                                               \
      OrkHandle::operator=(aOther);                                                 \
      return *this;                                                                 \
    }                                                                               \
    const char* ClassName() const override { return #Class; }                       \
    template <class C = Class>                                                      \
    C* operator->()                                                                 \
    {                                                                               \
      return static_cast<C*>(LoadObject());                                         \
    }                                                                               \
    template <class C = Class>                                                      \
    C& operator*()                                                                  \
    {                                                                               \
      return *static_cast<C*>(LoadObject());                                        \
    }                                                                               \
  }

#endif
