// The reference that every used handle of one stored object shares. It owns
// the loaded object. A reference is active (in the database's cache, shared,
// maybe loaded) or deleted (its object was deleted; it leaves the cache at
// the next purge). Handles that were never used hold no reference.
#ifndef ORKHANDLEREF_H
#define ORKHANDLEREF_H

#include <cstddef>

class OrkDatabase;
class OrkHandle;
class OrkStorable;

class OrkHandleRef
{
public:
  OrkHandleRef();
  OrkHandleRef(const OrkHandleRef&) = delete;
  OrkHandleRef& operator=(const OrkHandleRef&) = delete;
  virtual ~OrkHandleRef();

  // References live in the cache's buckets, not one allocation each.
  static void* operator new(size_t aSize);
  static void operator delete(void* aPlace);

  // Address and database of a shared reference: marks it active and adds it to the cache.
  void Init(long aAddress, OrkDatabase* aDatabase);
  void SetAddress(long aAddress, OrkDatabase* aDatabase = nullptr);
  // Creates a new stored object of the type for NewObject: it gets its
  // address now and is written at the commit.
  void Create(const char* aType, OrkHandle& aHandle, OrkDatabase* aDatabase);
  void Attach(OrkHandle& aHandle);
  // True when no handle is left.
  bool Detach(OrkHandle& aHandle);
  bool HasHandles() const { return TheFirst != nullptr; }
  bool IsLoaded() const { return TheObject != nullptr; }
  void Delete();
  // Writes the object when changed; false when its record could not be
  // written (the object stays changed, and its transaction cannot commit).
  bool Save(OrkHandle& aHandle);
  bool Flush();
  // Writes the object back when changed and unloads it; the address stays.
  void Drop();
  // Unloads the object without writing it (a transaction that is abandoned).
  void Discard();
  // Turns every handle back into a private one of the address (used again,
  // it loads the object anew), so that the reference can go.
  void ReleaseHandles();
  // Leaves the cache without touching it (the cache is being torn down).
  void Forget() { TheActive = false; TheDeleted = false; }

  bool IsDeleted() const { return TheDeleted; }
  bool IsActive() const { return TheActive; }
  long Address() const { return TheAddress; }
  OrkDatabase* Database() const { return TheDatabase; }
  OrkStorable* Object() const { return TheObject; }
  void SetObject(OrkStorable* aObject) { TheObject = aObject; }
  // Kept by the cache: the reference is among the changes the next commit writes.
  bool IsNotedChanged() const { return TheNotedChanged; }
  void SetNotedChanged(bool aNoted) { TheNotedChanged = aNoted; }
  // The size of the object's record when it was last read or written (0: not yet).
  int RecordBytes() const { return TheRecordBytes; }
  void SetRecordBytes(int aBytes) { TheRecordBytes = aBytes; }

private:
  void DetachAll();

  OrkHandle* TheFirst;
  OrkHandle* TheLast;
  OrkDatabase* TheDatabase;
  long TheAddress;
  OrkStorable* TheObject;
  bool TheActive;
  bool TheDeleted;
  bool TheNotedChanged;
  int TheRecordBytes;
};

#endif
