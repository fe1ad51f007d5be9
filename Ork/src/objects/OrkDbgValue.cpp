/*
 * Converts one tagged value between its binary form in a record buffer, a typed call on a save
 * device and a line of text. The tag set by Read or Parse decides which member counts: integers,
 * characters, booleans and handle addresses share one long long, both floating types share the
 * double, and strings and class names share the text. Read, Write and Pass must agree on the C++
 * type behind each tag, because the buffer stores the value in that type. A record can go to text
 * through Read and Format, and back through NextTag, Parse and Write.
 */
#include "OrkDbgValue.h"

#include "OrkAssert.h"
#include "OrkDynBuffer.h"
#include "OrkFileSave.h"
#include "OrkHandle.h"
#include "OrkInStream.h"
#include "OrkSaveDevice.h"

namespace {

// Reads a value of type T into the integer.
template <class T> long long ReadAs(OrkDynBuffer& aBuffer)
{
  // T decides how much Get takes from the buffer. Widening keeps the value: a short of -2 stays
  // -2, an unsigned short of 65534 stays 65534.
  T value;
  aBuffer.Get(value);
  return static_cast<long long>(value);
}

// Hands an integer to the device as a T.
template <class T> void PassAs(OrkSaveDevice& aDevice, long long aValue)
{
  // Attribute takes a reference, so the converted value needs a variable of exactly type T.
  T value = static_cast<T>(aValue);
  aDevice.Attribute("", value);
}

// The smaller unsigned types are left out because they widen into long long without turning
// negative, so Format can print them as signed.
bool IsUnsigned(int aTag)
{
  return aTag == OrkTag_ULong || aTag == OrkTag_UInt;
}

} // namespace

bool OrkDbgValue::NextTag(OrkInStream& aIn, long& aTag, const char* aStopText)
{
  if (!aIn.ReadLine())
    return false;
  OrkDString line;
  aIn.GetLine(line);
  OrkAssertText(line.ToLong(aTag), aStopText);
  return true;
}

bool OrkDbgValue::Read(OrkDynBuffer& aBuffer)
{
  if (aBuffer.AtEnd())
    return false;
  unsigned char tag;
  aBuffer.Get(tag);
  // Only the member that belongs to this tag is set below; the others keep what an earlier value
  // left in them.
  TheTag = tag;
  switch (TheTag) {
    case OrkTag_Short: TheInteger = ReadAs<short>(aBuffer); break;
    case OrkTag_UShort: TheInteger = ReadAs<unsigned short>(aBuffer); break;
    case OrkTag_Long:
    // A handle is stored as its bare address, so no database is needed before Pass.
    case OrkTag_Handle: TheInteger = ReadAs<long>(aBuffer); break;
    case OrkTag_ULong: TheInteger = ReadAs<unsigned long>(aBuffer); break;
    case OrkTag_Int: TheInteger = ReadAs<int>(aBuffer); break;
    case OrkTag_UInt: TheInteger = ReadAs<unsigned int>(aBuffer); break;
    case OrkTag_Char: TheInteger = ReadAs<char>(aBuffer); break;
    case OrkTag_UChar: TheInteger = ReadAs<unsigned char>(aBuffer); break;
    case OrkTag_Bool: TheInteger = ReadAs<bool>(aBuffer); break;
    case OrkTag_Float: {
      float value;
      aBuffer.Get(value);
      TheReal = value;
      break;
    }
    case OrkTag_Double: aBuffer.Get(TheReal); break;
    case OrkTag_String: aBuffer.Get(TheText); break;
    case OrkTag_Class: {
      char name[OrkClassNameRoom];
      aBuffer.Get(name, OrkClassNameRoom);
      TheText = name;
      break;
    }
    // A tag without a case, such as 0 or 9, gives no length, so the values after it could not be
    // found either.
    default: OrkAssertMsg(false, "Unknown base type.");
  }
  return true;
}

void OrkDbgValue::Write(OrkDynBuffer& aBuffer) const
{
  aBuffer.Put(static_cast<unsigned char>(TheTag));
  switch (TheTag) {
    case OrkTag_Short: aBuffer.Put(static_cast<short>(TheInteger)); break;
    case OrkTag_UShort: aBuffer.Put(static_cast<unsigned short>(TheInteger)); break;
    case OrkTag_Long:
    case OrkTag_Handle: aBuffer.Put(static_cast<long>(TheInteger)); break;
    case OrkTag_ULong: aBuffer.Put(static_cast<unsigned long>(TheInteger)); break;
    case OrkTag_Int: aBuffer.Put(static_cast<int>(TheInteger)); break;
    case OrkTag_UInt: aBuffer.Put(static_cast<unsigned int>(TheInteger)); break;
    case OrkTag_Char: aBuffer.Put(static_cast<char>(TheInteger)); break;
    case OrkTag_UChar: aBuffer.Put(static_cast<unsigned char>(TheInteger)); break;
    // A parsed line may hold any number here; all but 0 are stored as true.
    case OrkTag_Bool: aBuffer.Put(TheInteger != 0); break;
    case OrkTag_Float: aBuffer.Put(static_cast<float>(TheReal)); break;
    case OrkTag_Double: aBuffer.Put(TheReal); break;
    case OrkTag_String: aBuffer.Put(TheText); break;
    // The cast selects the plain text form of Put, the one BeginRecord uses for a class name.
    case OrkTag_Class: aBuffer.Put(static_cast<const char*>(TheText)); break;
    default: OrkAssertMsg(false, "Unknown base type.");
  }
}

void OrkDbgValue::Pass(OrkSaveDevice& aDevice, OrkDatabase* aDatabase)
{
  switch (TheTag) {
    case OrkTag_Short: PassAs<short>(aDevice, TheInteger); break;
    case OrkTag_UShort: PassAs<unsigned short>(aDevice, TheInteger); break;
    case OrkTag_Long: PassAs<long>(aDevice, TheInteger); break;
    case OrkTag_ULong: PassAs<unsigned long>(aDevice, TheInteger); break;
    case OrkTag_Int: PassAs<int>(aDevice, TheInteger); break;
    case OrkTag_UInt: PassAs<unsigned int>(aDevice, TheInteger); break;
    case OrkTag_Char: PassAs<char>(aDevice, TheInteger); break;
    case OrkTag_UChar: PassAs<unsigned char>(aDevice, TheInteger); break;
    case OrkTag_Bool: PassAs<bool>(aDevice, TheInteger); break;
    case OrkTag_Float: {
      float value = static_cast<float>(TheReal);
      aDevice.Attribute("", value);
      break;
    }
    case OrkTag_Double: aDevice.Attribute("", TheReal); break;
    case OrkTag_String: aDevice.Attribute("", TheText); break;
    case OrkTag_Handle: {
      OrkHandle handle;
      // An address of 0 or less leaves the handle empty, and aDatabase is then not used.
      handle.SetAddress(static_cast<long>(TheInteger), aDatabase);
      aDevice.Attribute("", handle);
      break;
    }
    case OrkTag_Class: break;
    default: OrkAssertMsg(false, "Unknown base type.");
  }
}

OrkDString& OrkDbgValue::Format(OrkDString& aLine) const
{
  switch (TheTag) {
    case OrkTag_Float: aLine.Format("%f", TheReal); break;
    case OrkTag_Double: aLine.Format("%lf", TheReal); break;
    case OrkTag_Class: aLine = TheText; break;
    case OrkTag_String:
      aLine = TheText;
      // Parse undoes this with Unescape, so the two must stay a pair.
      aLine.Escape();
      break;
    default:
      // Large unsigned values are held as negative numbers: with 64 bits, 18446744073709551615 is
      // kept as -1, and the cast brings it back for printing.
      if (IsUnsigned(TheTag))
        aLine.Format("%llu", static_cast<unsigned long long>(TheInteger));
      else
        aLine.Format("%lld", TheInteger);
  }
  return aLine;
}

bool OrkDbgValue::Parse(int aTag, const OrkDString& aLine)
{
  // Tag and text change before the conversion is tried, so after a false result the object has the
  // new tag but still the old TheInteger.
  TheTag = aTag;
  TheText = aLine;
  switch (aTag) {
    case OrkTag_Float:
    case OrkTag_Double: return aLine.ToDouble(TheReal);
    case OrkTag_Class: return true;
    case OrkTag_String: TheText.Unescape(); return true;
    default: {
      long value;
      if (!aLine.ToLong(value))
        return false;
      TheInteger = value;
      return true;
    }
  }
}
