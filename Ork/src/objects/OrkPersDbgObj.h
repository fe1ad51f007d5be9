// Raw access to any stored record without knowing its class: the record's
// class name and its tagged values, as read from the data file. Debug
// handles read and write such raw objects; dumps of them move records
// between databases.
#ifndef ORKPERSDBGOBJ_H
#define ORKPERSDBGOBJ_H

#include "OrkDynBuffer.h"
#include "OrkStorable.h"

class OrkAddrCat;
class OrkInStream;
class OrkOutStream;

class OrkPersDbgObj : public OrkStorable
{
  ORK_PERSISTENT_DECLARE;

public:
  OrkPersDbgObj();

  // Writes the raw text form: "0", the address, a tag and a value line per
  // value, "9". False for an empty buffer.
  bool Dump(OrkOutStream& aOut);
  // Reads one object of the raw text form, translating its handles.
  bool Load(OrkInStream& aIn, OrkAddrCat& aCatalogue);
  void Attributes(OrkSaveDevice& aDevice) override;

  void SetClassName(const char* aName) { TheClass = aName; }
  void GetClassName(OrkDString& aName) const { aName = TheClass; }
  int BufferSize() const { return TheBufferSize; }
  void SetBufferSize(int aSize) { TheBufferSize = aSize; }
  int RecordSize() const { return TheRecordSize; }
  void SetRecordSize(int aSize) { TheRecordSize = aSize; }

private:
  void SaveValues(OrkSaveDevice& aDevice);
  bool LoadValue(int aTag, OrkDString& aLine, OrkAddrCat& aCatalogue);

  OrkDString TheClass;
  OrkDynBuffer TheBuffer;
  int TheBufferSize;
  int TheRecordSize;
};

ORK_DECLARE_HANDLE(OrkPersDbgObj, OrkStorableOrkHandle);

#endif
