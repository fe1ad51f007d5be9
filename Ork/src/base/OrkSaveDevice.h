// The attribute visitor handed to every Attributes routine: the same routine
// writes an object, reads it back or prints it, depending on the device.
// Attributes are visited positionally; a reader must visit exactly what the
// writer visited, in the same order.
#ifndef ORKSAVEDEVICE_H
#define ORKSAVEDEVICE_H

class OrkDString;
class OrkDynBuffer;
class OrkPersistent;
class OrkRecordLink;

// The attribute operations of a save device, in slot order, for the device
// interface and each device: ORK_DEVICE_ATTRIBUTES(virtual, = 0) declares
// them pure, ORK_DEVICE_ATTRIBUTES(, override) overrides them.
#define ORK_DEVICE_ATTRIBUTES(Prefix, Suffix)                              \
  Prefix void Attribute(const char* aName, OrkPersistent& aValue) Suffix;  \
  Prefix void Attribute(const char* aName, short& aValue) Suffix;          \
  Prefix void Attribute(const char* aName, unsigned short& aValue) Suffix; \
  Prefix void Attribute(const char* aName, int& aValue) Suffix;            \
  Prefix void Attribute(const char* aName, unsigned int& aValue) Suffix;   \
  Prefix void Attribute(const char* aName, long& aValue) Suffix;           \
  Prefix void Attribute(const char* aName, unsigned long& aValue) Suffix;  \
  Prefix void Attribute(const char* aName, float& aValue) Suffix;          \
  Prefix void Attribute(const char* aName, double& aValue) Suffix;         \
  Prefix void Attribute(const char* aName, char& aValue) Suffix;           \
  Prefix void Attribute(const char* aName, unsigned char& aValue) Suffix;  \
  Prefix void Attribute(const char* aName, bool& aValue) Suffix;           \
  Prefix void Attribute(const char* aName, void*& aValue) Suffix;          \
  Prefix void Attribute(const char* aName, OrkDString& aValue) Suffix;     \
  Prefix void Attribute(const char* aName, OrkRecordLink& aValue) Suffix;

class OrkSaveDevice
{
public:
  OrkSaveDevice() = default;
  OrkSaveDevice(const OrkSaveDevice&) = delete;
  OrkSaveDevice& operator=(const OrkSaveDevice&) = delete;
  virtual ~OrkSaveDevice();

  virtual void BeginClass(const char* aClassName) = 0;
  virtual void EndClass() = 0;
  // A nested persistent value (its attributes follow inline), the values of
  // the record's types, transient pointers, which are never stored, and
  // links to other records.
  ORK_DEVICE_ATTRIBUTES(virtual, = 0)

  virtual bool IsSave() = 0;
  virtual bool IsRestore() = 0;
  virtual void SetSave() = 0;
  virtual int BufferSize() = 0;
  virtual void SetRestore() = 0;
  // The record being read (a large one may be held in part: see
  // OrkDynBuffer); only the data file's device hands it out.
  virtual OrkDynBuffer* Buffer();
};

#endif
