/*
 * Carries a record of any class as a class name and a buffer of tagged values, without needing
 * that class's code. Attributes fills the buffer on restore and replays it on save, while Dump and
 * Load turn it into lines of text and back.
 */
#include "OrkPersDbgObj.h"

#include "OrkAddrCat.h"
#include "OrkAssert.h"
#include "OrkDbgValue.h"
#include "OrkFileSave.h"
#include "OrkInStream.h"
#include "OrkMonitor.h"
#include "OrkOutStream.h"
#include "OrkPersProvider.h"

ORK_STORED_CLASS(OrkPersDbgObj, OrkStorable);

OrkPersDbgObj::OrkPersDbgObj() : TheBufferSize(-1), TheRecordSize(-1) {}

// Reading copies the whole record, the stored chain links included; writing
// gives every value back in order, so that the record comes out as it was.
void OrkPersDbgObj::Attributes(OrkSaveDevice& aDevice)
{
  if (aDevice.IsRestore()) {
    aDevice.BeginClass(TheClass);
    OrkStorable::Attributes(aDevice);
    aDevice.Buffer()->HoldAll();
    TheBuffer.Assign(*aDevice.Buffer());
  } else {
    aDevice.BeginClass(TheClass);
    SaveValues(aDevice);
  }
  aDevice.EndClass();
}

void OrkPersDbgObj::SaveValues(OrkSaveDevice& aDevice)
{
  // Reading moves the buffer's position, so each walk has to start from the front again.
  TheBuffer.SetPos(0);
  OrkDbgValue value;
  while (value.Read(TheBuffer))
    value.Pass(aDevice, Database());
}

bool OrkPersDbgObj::Dump(OrkOutStream& aOut)
{
  if (TheBuffer.Size() == 0) {
    OrkError("Buffer empty in Dump...\n");
    return false;
  }
  OrkDString line;
  aOut.PutLine("0");
  line.Format("%ld", Address());
  aOut.PutLine(line);
  TheBuffer.SetPos(0);
  OrkDbgValue value;
  while (value.Read(TheBuffer)) {
    line.Format("%d", value.Tag());
    aOut.PutLine(line);
    aOut.PutLine(value.Format(line));
  }
  aOut.PutLine("9");
  return true;
}

bool OrkPersDbgObj::Load(OrkInStream& aIn, OrkAddrCat& aCatalogue)
{
  TheBuffer.Clear();
  OrkDString line;
  long tag;
  while (OrkDbgValue::NextTag(aIn, tag, "Line.Convert( Type)")) {
    // Tag 9 closes the object. Input that ends before it also returns true, with the values read
    // so far.
    if (tag == 9)
      return true;
    OrkAssertText(tag <= 15, "FALSE");
    if (!aIn.ReadLine())
      return true;
    aIn.GetLine(line);
    // Tag 0 comes with the address the object had when dumped; that line is read but not stored.
    if (tag != 0)
      OrkAssertText(LoadValue(static_cast<int>(tag), line, aCatalogue), "Line.Convert( Value)");
  }
  return true;
}

bool OrkPersDbgObj::LoadValue(int aTag, OrkDString& aLine, OrkAddrCat& aCatalogue)
{
  OrkDbgValue value;
  if (!value.Parse(aTag, aLine))
    return false;
  // The class name stays out of the buffer because Attributes passes it to BeginClass when saving.
  if (aTag == OrkTag_Class) {
    TheClass = value.Text();
    return true;
  }
  // A dumped handle holds an address of the source database, so the catalogue's translation is
  // stored in its place.
  if (aTag == OrkTag_Handle) {
    long address = 0;
    aCatalogue.Translate(value.Integer(), address);
    value.SetInteger(address);
  }
  value.Write(TheBuffer);
  return true;
}
