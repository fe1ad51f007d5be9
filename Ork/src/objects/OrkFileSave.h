// The save device of the data file: turns an Attributes visit into the
// binary record (a class tag and name, then a type tag and value per
// attribute) and reads it back.
#ifndef ORKFILESAVE_H
#define ORKFILESAVE_H

#include "OrkDynBuffer.h"
#include "OrkRecordLink.h"
#include "OrkRecordRun.h"
#include "OrkRecordPart.h"
#include "OrkSaveDevice.h"

#include <functional>
#include <typeinfo>
#include <vector>

class OrkDatabase;
class OrkDate;
class OrkDbgHandle;
class OrkFileStorage;
class OrkHandle;
class OrkObjNames;

// Room of the area into which Restore copies a record's class name.
const int OrkClassNameRoom = 128;

// The type tags of a record; the numbers are part of the file format.
enum OrkRecordTag {
  OrkTag_Short = 1,
  OrkTag_Long = 2,
  OrkTag_Float = 3,
  OrkTag_Double = 4,
  OrkTag_Char = 5,
  OrkTag_String = 6,
  OrkTag_Handle = 7,
  OrkTag_Class = 8,
  OrkTag_Bool = 10,
  OrkTag_UShort = 11,
  OrkTag_ULong = 12,
  OrkTag_UChar = 13,
  OrkTag_Int = 14,
  OrkTag_UInt = 15
};

class OrkFileSave final : public OrkSaveDevice
{
public:
  OrkFileSave();
  OrkFileSave(const OrkFileSave&) = delete;
  OrkFileSave& operator=(const OrkFileSave&) = delete;
  ~OrkFileSave() override;

  // The visits that read a record mostly call these by the device's own
  // type (see OrkStorable::Fields): they are inline for those calls.
  void BeginClass(const char* aClassName) override
  {
    if (TheLevel++ == 0)
      BeginRecord(aClassName);
  }
  void EndClass() override { TheLevel--; }
  ORK_DEVICE_ATTRIBUTES(, override)
  // The nested values every record holds, visited by this device's type
  // rather than through their Attributes: the same fields, without a call
  // through the table of virtual functions for each.
  void Attribute(const char* aName, OrkDate& aValue);
  void Attribute(const char* aName, OrkObjNames& aValue);

  bool IsSave() override { return TheMode == Mode_Write; }
  bool IsRestore() override { return TheMode == Mode_Read; }
  void SetSave() override;
  void SetRestore() override;
  void Reset();
  // Reads values nested in a record from bytes an object kept aside to read
  // later: the visit starts inside the record's class.
  void RestoreNested(const unsigned char* aBytes, int aLength);
  // Reads the bytes an object kept with a device of their own, then lets
  // them go: the values are the object's from then on.
  static void ReadKept(std::vector<unsigned char>& aKept, OrkDatabase* aDatabase,
                       const std::function<void(OrkSaveDevice&)>& aVisit);
  int BufferSize() override;
  OrkDynBuffer* Buffer() override;

  // The storage whose records the device reads and writes, and the
  // database given to the handles it reads.
  void SetStorage(OrkFileStorage* aStorage) { TheStorage = aStorage; }
  void SetDatabase(OrkDatabase* aDatabase) { TheDatabase = aDatabase; }
  OrkDatabase* Database() const { return TheDatabase; }
  // The data file's device when aDevice is one reading a record, for a
  // stored class that reads its record's bytes itself; null otherwise.
  // Asked at every object read: the class has no subclasses, so its type
  // alone tells, which costs less than a dynamic_cast.
  static OrkFileSave* Reading(OrkSaveDevice& aDevice)
  {
    return aDevice.IsRestore() && typeid(aDevice) == typeid(OrkFileSave) ? static_cast<OrkFileSave*>(&aDevice)
                                                                         : nullptr;
  }
  static OrkFileSave* Reading(OrkFileSave& aDevice) { return aDevice.IsRestore() ? &aDevice : nullptr; }

  // The data file's device when aDevice is one writing a record; null
  // otherwise.
  static OrkFileSave* Writing(OrkSaveDevice& aDevice)
  {
    return aDevice.IsSave() && typeid(aDevice) == typeid(OrkFileSave) ? static_cast<OrkFileSave*>(&aDevice)
                                                                      : nullptr;
  }
  // While writing: the buffer's bytes in aRun, after those written so far,
  // are those the record at aAddress holds there (see
  // OrkFileStorage::UpdateAround); the buffer holds anything in them.
  void LeaveAsStored(long aAddress, const OrkRecordRun& aRun);

  // Number of blocks of the handle's record.
  int RecordSize(OrkHandle& aHandle);
  // Stores the buffer as the handle's record (a new one without address).
  bool Save(OrkHandle& aHandle);
  // Loads the handle's record and copies its class name into aClassName,
  // an area of OrkClassNameRoom bytes.
  bool Restore(OrkHandle& aHandle, char* aClassName);
  // Loads the handle's record and tells whether it is one of the class,
  // without a copy of its class name: a dump asks it of every record. The
  // visit of a record of the class that follows starts past the name.
  bool RestoreOf(OrkHandle& aHandle, const char* aClassName, bool& aOfClass);
  // The same for the raw records of debug handles.
  int RecordSize(OrkDbgHandle& aHandle);
  bool Save(OrkDbgHandle& aHandle);
  bool Restore(OrkDbgHandle& aHandle, char* aClassName);
  // The large record being read while the buffer holds only a part of it
  // (see OrkRecordPart); null when the record is whole or not read.
  OrkRecordPart* PartBeingRead();

  // Reads one tag and stops the program when it is not the expected one:
  // a record that does not fit its class's Attributes cannot be read. Put
  // inline into every value read, which the compiler would not do by itself:
  // a record read checks a few dozen tags.
  __attribute__((always_inline)) void CheckType(int aExpectedTag, const char* aName)
  {
    unsigned char found;
    TheBuffer->Get(found);
    if (found != aExpectedTag && !TheBuffer->IsDry())
      WrongType(aExpectedTag, found, aName);
  }
  // The type name of a tag, as used in messages.
  static const char* TypeName(int aTag);

private:
  [[noreturn]] void WrongType(int aExpectedTag, int aFoundTag, const char* aName);
  // The class tag and name that start a record, by mode.
  void BeginRecord(const char* aClassName);
  // Gives a link read from a record its address.
  void ReadLink(OrkRecordLink& aLink, long aAddress);

  enum Mode { Mode_Idle = 0, Mode_Write = 1, Mode_Read = 2 };

  // Reads the record into the buffer, its position at the start.
  bool ReadRecord(long aAddress);
  bool RestoreRecord(long aAddress, char* aClassName);
  // Updates the record at the address, or stores a new one without address:
  // the record's address, 0 when it failed.
  long SaveRecord(long aAddress);

  // Writes or reads one tagged value, by mode. Inlined into each
  // attribute's reader: a record read takes a dozen values.
  template <class T>
  __attribute__((always_inline)) void Value(int aTag, const char* aName, T& aValue)
  {
    if (TheMode == Mode_Read) {
      CheckType(aTag, aName);
      TheBuffer->Get(aValue);
    } else if (TheMode == Mode_Write) {
      TheBuffer->Put(static_cast<unsigned char>(aTag));
      TheBuffer->Put(aValue);
    }
  }

  OrkFileStorage* TheStorage;
  OrkDatabase* TheDatabase;
  int TheLevel;
  Mode TheMode;
  // RestoreOf found the record's class: its visit starts past the name.
  bool TheClassChecked = false;
  OrkDynBuffer* TheBuffer;
  // The record being read, when it is large (see OrkRecordPart).
  OrkRecordPart ThePart;
  // The runs of the record being written left as stored (LeaveAsStored),
  // and the record that holds them.
  std::vector<OrkRecordRun> TheRunsAsStored;
  long TheStoredRecord = 0;
};

// The values every record holds (versions, dates, links, texts), put
// inline into the visits by the device's own type: the compiler would keep
// them apart, a call each.
__attribute__((always_inline)) inline void OrkFileSave::Attribute(const char* aName, short& aValue)
{
  Value(OrkTag_Short, aName, aValue);
}

__attribute__((always_inline)) inline void OrkFileSave::Attribute(const char* aName, long& aValue)
{
  Value(OrkTag_Long, aName, aValue);
}

__attribute__((always_inline)) inline void OrkFileSave::Attribute(const char* aName, OrkDString& aValue)
{
  Value(OrkTag_String, aName, aValue);
}

__attribute__((always_inline)) inline void OrkFileSave::Attribute(const char* aName, OrkRecordLink& aValue)
{
  long address = TheMode == Mode_Read ? 0 : aValue.LinkAddress();
  Value(OrkTag_Handle, aName, address);
  if (TheMode == Mode_Read)
    ReadLink(aValue, address);
}

#endif
