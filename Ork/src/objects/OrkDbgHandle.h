// A handle on the raw object of a record (OrkPersDbgObj) at an address. It
// owns the raw object it loaded; the object cache is not involved.
#ifndef ORKDBGHANDLE_H
#define ORKDBGHANDLE_H

class OrkDatabase;
class OrkHandle;
class OrkPersDbgObj;

class OrkDbgHandle
{
public:
  OrkDbgHandle();
  OrkDbgHandle(const OrkDbgHandle& aOther);
  explicit OrkDbgHandle(const OrkHandle& aHandle);
  virtual ~OrkDbgHandle();

  virtual void Release();
  // Reads the raw object of the record; false when it cannot be read.
  virtual bool Restore();

  OrkDbgHandle& operator=(const OrkDbgHandle& aOther);
  OrkDbgHandle& operator=(const OrkHandle& aHandle);
  void Set(long aAddress, OrkDatabase* aDatabase);
  bool IsNull() const { return TheAddress == 0; }
  long GetAddress() const { return TheAddress; }
  void SetAddress(long aAddress) { TheAddress = aAddress; }
  OrkDatabase* Database() const { return TheDatabase; }

  OrkPersDbgObj* Object();
  OrkPersDbgObj* operator->() { return Object(); }
  OrkPersDbgObj& operator*() { return *Object(); }

  // Writes a changed raw object to its record (a new one without address).
  bool Save();
  // A new empty raw object at the address (0: a new record).
  void NewObject(long aAddress, OrkDatabase* aDatabase);

private:
  OrkPersDbgObj* TheObject;
  long TheAddress;
  OrkDatabase* TheDatabase;
};

#endif
