// The attribute visitor handed to every Attributes routine: the same routine
// writes an object, reads it back or prints it, depending on the device.
// Attributes are visited positionally; a reader must visit exactly what the
// writer visited, in the same order.
#ifndef ORKSAVEDEVICE_H
#define ORKSAVEDEVICE_H

class OrkDatabase;
class OrkDbgHandle;
class OrkDString;
class OrkDynBuffer;
class OrkHandle;
class OrkPersistent;
class OrkStorage;

// Room of the area into which Restore copies a record's class name.
const int OrkClassNameRoom = 128;

class OrkSaveDevice
{
public:
  OrkSaveDevice();
  OrkSaveDevice(const OrkSaveDevice&) = delete;
  OrkSaveDevice& operator=(const OrkSaveDevice&) = delete;
  virtual ~OrkSaveDevice();

  virtual void BeginClass(const char* aClassName) = 0;
  virtual void EndClass() = 0;
  // A nested persistent value: its attributes follow inline.
  virtual void Attribute(const char* aName, OrkPersistent& aValue) = 0;
  virtual void Attribute(const char* aName, short& aValue) = 0;
  virtual void Attribute(const char* aName, unsigned short& aValue) = 0;
  virtual void Attribute(const char* aName, int& aValue) = 0;
  virtual void Attribute(const char* aName, unsigned int& aValue) = 0;
  virtual void Attribute(const char* aName, long& aValue) = 0;
  virtual void Attribute(const char* aName, unsigned long& aValue) = 0;
  virtual void Attribute(const char* aName, float& aValue) = 0;
  virtual void Attribute(const char* aName, double& aValue) = 0;
  virtual void Attribute(const char* aName, char& aValue) = 0;
  virtual void Attribute(const char* aName, unsigned char& aValue) = 0;
  virtual void Attribute(const char* aName, bool& aValue) = 0;
  // Transient pointers are never stored.
  virtual void Attribute(const char* aName, void*& aValue) = 0;
  virtual void Attribute(const char* aName, OrkDString& aValue) = 0;
  virtual void Attribute(const char* aName, OrkHandle& aValue) = 0;

  virtual bool IsSave() = 0;
  virtual bool IsRestore() = 0;
  virtual void SetSave() = 0;
  virtual int BufferSize() = 0;
  // Number of blocks of the handle's record; -1 when the device cannot tell.
  virtual int RecordSize(OrkHandle& aHandle);
  virtual int RecordSize(OrkDbgHandle& aHandle);
  // Stores the buffer as the handle's record (a new one without address).
  virtual bool Save(OrkHandle& aHandle) = 0;
  virtual bool Save(OrkDbgHandle& aHandle);
  virtual void SetRestore() = 0;
  // Loads the handle's record and copies its class name into aClassName,
  // an area of OrkClassNameRoom bytes.
  virtual bool Restore(OrkHandle& aHandle, char* aClassName) = 0;
  virtual bool Restore(OrkDbgHandle& aHandle, char* aClassName);
  virtual OrkDynBuffer* Buffer();

  void SetStorage(OrkStorage* aStorage) { TheStorage = aStorage; }
  void SetDatabase(OrkDatabase* aDatabase) { TheDatabase = aDatabase; }
  OrkStorage* Storage() const { return TheStorage; }
  OrkDatabase* Database() const { return TheDatabase; }

protected:
  OrkStorage* TheStorage;
  OrkDatabase* TheDatabase;
};

#endif
