/*
 * Moves records between an object's Attributes visit and the file storage by way of one buffer. To
 * save, SetSave empties the state, the visit appends tagged values and Save hands the buffer to
 * the storage. To load, SetRestore comes first, Restore or RestoreOf fills the buffer, and the
 * visit takes the values out in the order they were written. Mode, nesting level and the
 * class-checked flag carry over between these calls, so their order matters. Ordinary and debug
 * handles share the same record functions and differ in how the address is taken and given back.
 */
#include "OrkFileSave.h"

#include "OrkAssert.h"
#include "OrkDate.h"
#include "OrkDbgHandle.h"
#include "OrkDString.h"
#include "OrkDynBuffer.h"
#include "OrkFileStorage.h"
#include "OrkHandle.h"
#include "OrkHot.h"
#include "OrkObjNames.h"
#include "OrkPersistent.h"
#include "OrkRecordLink.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {
// Class names must fit the reader's area with room to spare.
const int TheMaxClassNameLength = 63;
// A record is read in parts when it is longer: a few blocks past its
// start hold the values before any long table.
const long TheFirstPartBytes = 4096;
} // namespace

// A new device is idle: until SetSave or SetRestore is called, Value neither reads nor writes.
OrkFileSave::OrkFileSave()
    : TheStorage(nullptr), TheDatabase(nullptr), TheLevel(0), TheMode(Mode_Idle), TheBuffer(new OrkDynBuffer)
{
  OrkAssertExp(TheBuffer != nullptr);
}

OrkFileSave::~OrkFileSave()
{
  delete TheBuffer;
}

const char* OrkFileSave::TypeName(int aTag)
{
  // Indexed by tag, so the order must follow OrkRecordTag: entry 7 is the handle. Tags 0 and 9
  // have no type and only hold their places.
  static const char* const names[] = {"unknown",    "short int",  "long int", "float",          "double",
                                      "char",       "OrkDString", "OrkHandle", "class",         "unknown",
                                      "bool",       "unsigned short", "unsigned long", "unsigned char", "int",
                                      "unsigned int"};
  if (aTag < 0 || aTag >= static_cast<int>(sizeof names / sizeof names[0]))
    return "unknown";
  return names[aTag];
}

void OrkFileSave::WrongType(int aExpectedTag, int aFound, const char* aName)
{
  OrkError("Type '%s' expexted but type '%s' found (%d)...\n", TypeName(aExpectedTag), TypeName(aFound), aFound);
  // The name is null when a class tag was checked while loading, before any attribute was visited.
  if (aName)
    OrkError("Attribute name: %s\n", aName);
  OrkAssert_Failed("Record does not fit the attributes of its class", __FILE__, __LINE__, __PRETTY_FUNCTION__);
}

// Only the outermost class of a record is stored: a record read visits a
// dozen nested ones.
void OrkFileSave::BeginRecord(const char* aClassName)
{
  if (TheMode == Mode_Write) {
    OrkAssertMsg(strlen(aClassName) <= TheMaxClassNameLength, "Class name too long for a record");
    TheBuffer->Put(static_cast<unsigned char>(OrkTag_Class));
    TheBuffer->Put(aClassName);
  } else if (TheMode == Mode_Read && !TheClassChecked) {
    // The stored name is passed over, not compared; aClassName only serves the message when the
    // tag is wrong.
    CheckType(OrkTag_Class, aClassName);
    TheBuffer->SkipText(OrkClassNameRoom);
  }
  // The check made by RestoreOf counts for one visit, so the flag ends with the first outermost
  // class.
  TheClassChecked = false;
}

void OrkFileSave::Attribute(const char*, OrkPersistent& aValue)
{
  // The nested value's fields go through this same device and buffer. A class it opens inside
  // another only raises the level and adds no class tag.
  aValue.Attributes(*this);
}

ORK_HOT void OrkFileSave::Attribute(const char*, OrkDate& aValue)
{
  aValue.Fields(*this);
}

ORK_HOT void OrkFileSave::Attribute(const char*, OrkObjNames& aValue)
{
  aValue.Fields(*this);
}

void OrkFileSave::Attribute(const char* aName, unsigned short& aValue) { Value(OrkTag_UShort, aName, aValue); }
void OrkFileSave::Attribute(const char* aName, int& aValue) { Value(OrkTag_Int, aName, aValue); }
void OrkFileSave::Attribute(const char* aName, unsigned int& aValue) { Value(OrkTag_UInt, aName, aValue); }
void OrkFileSave::Attribute(const char* aName, unsigned long& aValue) { Value(OrkTag_ULong, aName, aValue); }
void OrkFileSave::Attribute(const char* aName, float& aValue) { Value(OrkTag_Float, aName, aValue); }
void OrkFileSave::Attribute(const char* aName, double& aValue) { Value(OrkTag_Double, aName, aValue); }
void OrkFileSave::Attribute(const char* aName, char& aValue) { Value(OrkTag_Char, aName, aValue); }
void OrkFileSave::Attribute(const char* aName, unsigned char& aValue) { Value(OrkTag_UChar, aName, aValue); }
void OrkFileSave::Attribute(const char* aName, bool& aValue) { Value(OrkTag_Bool, aName, aValue); }

// Warns in every mode and leaves the buffer alone, so the record holds no trace of such a member
// and a restore does not change it.
void OrkFileSave::Attribute(const char* aName, void*& aValue)
{
  OrkWarning("Pointer to transient data not saved: void* %s 0x%08x\n", aName,
             static_cast<unsigned>(reinterpret_cast<uintptr_t>(&aValue)));
}

// Handles are the only record links: one read takes the address with the
// database of the records this device reads.
void OrkFileSave::ReadLink(OrkRecordLink& aLink, long aAddress)
{
  static_cast<OrkHandle&>(aLink).SetReadAddress(aAddress, TheDatabase);
}

void OrkFileSave::SetSave()
{
  TheClassChecked = false;
  TheBuffer->Clear();
  ThePart.Reset();
  // SaveRecord does not clear the runs. Kept past this point, they would be applied to the next
  // record written.
  TheRunsAsStored.clear();
  TheMode = Mode_Write;
}

void OrkFileSave::SetRestore()
{
  TheClassChecked = false;
  TheBuffer->Clear();
  ThePart.Reset();
  TheRunsAsStored.clear();
  TheMode = Mode_Read;
}

void OrkFileSave::Reset()
{
  TheClassChecked = false;
  TheMode = Mode_Idle;
  // SetSave and SetRestore leave the level alone. After a visit broken off inside a class, this
  // makes the next class count as outermost again.
  TheLevel = 0;
  TheBuffer->Clear();
  ThePart.Reset();
  TheRunsAsStored.clear();
}

void OrkFileSave::RestoreNested(const unsigned char* aBytes, int aLength)
{
  SetRestore();
  // SetRestore empties the buffer, so the bytes can only go in after it.
  TheBuffer->Append(aBytes, aLength);
  // At level 1 the first BeginClass counts as nested and does not look for a class tag, which
  // these bytes do not start with.
  TheLevel = 1;
}

void OrkFileSave::ReadKept(std::vector<unsigned char>& aKept, OrkDatabase* aDatabase,
                           const std::function<void(OrkSaveDevice&)>& aVisit)
{
  OrkFileSave device;
  device.SetDatabase(aDatabase);
  device.RestoreNested(aKept.data(), static_cast<int>(aKept.size()));
  // Swapping with an empty vector frees the memory, which clear alone need not do. It has to
  // follow RestoreNested, which still reads the bytes, and it precedes the visit, so aKept is
  // already empty when aVisit runs.
  std::vector<unsigned char>().swap(aKept);
  aVisit(device);
}

int OrkFileSave::BufferSize()
{
  // A record read in part counts whole.
  return TheMode == Mode_Read && ThePart.Address() != 0 ? static_cast<int>(ThePart.Length()) : TheBuffer->Size();
}

OrkDynBuffer* OrkFileSave::Buffer()
{
  return TheBuffer;
}

OrkRecordPart* OrkFileSave::PartBeingRead()
{
  return TheMode == Mode_Read && TheBuffer->IsPart() ? &ThePart : nullptr;
}

int OrkFileSave::RecordSize(OrkHandle& aHandle)
{
  // TheStorage starts out null: SetStorage must be called before a record is sized, read or saved.
  return TheStorage->Size(aHandle.Address());
}

bool OrkFileSave::Save(OrkHandle& aHandle)
{
  long address = aHandle.Address();
  long saved = SaveRecord(address);
  // Only a record stored for the first time gives the handle an address; an update keeps the one
  // it has.
  if (saved > 0 && address <= 0)
    aHandle.StoreAddress(saved);
  return saved > 0;
}

void OrkFileSave::LeaveAsStored(long aAddress, const OrkRecordRun& aRun)
{
  // The runs of one record must all come from the same stored record, since only one address is
  // remembered for them.
  OrkAssertExp(TheRunsAsStored.empty() || TheStoredRecord == aAddress);
  TheStoredRecord = aAddress;
  TheRunsAsStored.push_back(aRun);
}

// Runs left as another record holds them are read from it.
long OrkFileSave::SaveRecord(long aAddress)
{
  // Runs can stay in place only when the record that holds them is itself updated. With runs from
  // 500, saving to 500 updates around them, while saving to 700 or to a new record first fills
  // them into the buffer from 500 and then stores it whole.
  if (!TheRunsAsStored.empty() && aAddress == TheStoredRecord)
    return TheStorage->UpdateAround(aAddress, *TheBuffer, TheRunsAsStored) ? aAddress : 0;
  if (!TheRunsAsStored.empty() && !TheStorage->ReadRunsInto(TheStoredRecord, *TheBuffer, TheRunsAsStored))
    return 0;
  if (aAddress > 0)
    return TheStorage->Update(aAddress, *TheBuffer) ? aAddress : 0;
  return TheStorage->Save(*TheBuffer);
}

bool OrkFileSave::Restore(OrkHandle& aHandle, char* aClassName)
{
  return RestoreRecord(aHandle.Address(), aClassName);
}

ORK_HOT bool OrkFileSave::ReadRecord(long aAddress)
{
  // With parts allowed, a record of 10000 bytes is asked for only up to 4096 here; otherwise
  // LONG_MAX sets no limit.
  long most = TheStorage->MayReadInParts() ? TheFirstPartBytes : LONG_MAX;
  long length = 0;
  // A record loaded by RestoreOf but never visited leaves the flag set, and BeginRecord would then
  // not step over the class tag of this one.
  TheClassChecked = false;
  TheBuffer->Clear();
  // The buffer is already empty here, so a failed read leaves no values of the previous record
  // behind.
  if (aAddress <= 0 || !TheStorage->ReadRecord(aAddress, 0, most, *TheBuffer, length))
    return false;
  ThePart.Start(TheStorage, aAddress, length, *TheBuffer);
  TheBuffer->SetPos(0);
  return true;
}

ORK_HOT bool OrkFileSave::RestoreRecord(long aAddress, char* aClassName)
{
  if (!ReadRecord(aAddress))
    return false;
  CheckType(OrkTag_Class, nullptr);
  TheBuffer->Get(aClassName, OrkClassNameRoom);
  // The Attributes visit that follows starts at the class tag again.
  TheBuffer->SetPos(0);
  return true;
}

ORK_HOT bool OrkFileSave::RestoreOf(OrkHandle& aHandle, const char* aClassName, bool& aOfClass)
{
  // The result tells whether the record was read, and aOfClass whether it is of the class; on
  // failure aOfClass is not set.
  if (!ReadRecord(aHandle.Address()))
    return false;
  CheckType(OrkTag_Class, nullptr);
  std::string_view name(aClassName);
  aOfClass = TheBuffer->TextIs(name);
  // A record of the class is visited from past its name, checked here.
  TheClassChecked = aOfClass;
  // The 2 counts the tag byte and the one byte the stored name takes beyond its letters: after an
  // 8-letter name the visit starts at 10. For another class the position returns to the tag.
  TheBuffer->SetPos(aOfClass ? static_cast<int>(name.size()) + 2 : 0);
  return true;
}

int OrkFileSave::RecordSize(OrkDbgHandle& aHandle)
{
  return TheStorage->Size(aHandle.GetAddress());
}

bool OrkFileSave::Save(OrkDbgHandle& aHandle)
{
  long saved = SaveRecord(aHandle.GetAddress());
  if (saved > 0)
    aHandle.SetAddress(saved);
  return saved > 0;
}

bool OrkFileSave::Restore(OrkDbgHandle& aHandle, char* aClassName)
{
  return RestoreRecord(aHandle.GetAddress(), aClassName);
}
