/*
 * Prints an object by letting it visit its own attributes. Simple values become one line through
 * Line; a nested value parks its name and calls its own Attributes, whose BeginClass prints the
 * class with that name and indents what follows until EndClass. Nothing is changed in the object
 * visited.
 */
#include "OrkTraceDevice.h"

#include "OrkIof.h"
#include "OrkPersistent.h"
#include "OrkRecordLink.h"

#include <cstdarg>
#include <cstdint>

namespace {
const int TheIndentPerLevel = 3;

unsigned PointerText(void*& aValue)
{
  return static_cast<unsigned>(reinterpret_cast<uintptr_t>(&aValue));
}
} // namespace

OrkTraceDevice::OrkTraceDevice() : TheLevel(0) {}

OrkTraceDevice::~OrkTraceDevice() {}

void OrkTraceDevice::Line(const char* aFormat, ...)
{
  OrkDString line;
  // The width pads an empty text: level 2 gives 6 blanks.
  line.Format("%*s", TheLevel * TheIndentPerLevel, "");
  va_list args;
  va_start(args, aFormat);
  // The finished line goes through "%s", so a percent sign in a stored text is not taken as a
  // format again.
  OrkIofPrintf("%s", static_cast<const char*>(line.AppendVFormat(aFormat, args)));
  va_end(args);
}

void OrkTraceDevice::BeginClass(const char* aClassName)
{
  Line("%s %s\n", aClassName, static_cast<const char*>(ThePendingName));
  // The name belongs to the first class begun after it; a further BeginClass then prints its class
  // name alone.
  ThePendingName = "";
  TheLevel++;
}

void OrkTraceDevice::EndClass()
{
  // Must pair with each BeginClass, or all later lines shift.
  TheLevel--;
}

void OrkTraceDevice::Attribute(const char* aName, OrkPersistent& aValue)
{
  // Kept for later, as the class name printed before it is known only when the value calls
  // BeginClass.
  ThePendingName = aName;
  aValue.Attributes(*this);
}

void OrkTraceDevice::Attribute(const char* aName, short& aValue) { Line("int16 %s = %d\n", aName, aValue); }
void OrkTraceDevice::Attribute(const char* aName, unsigned short& aValue) { Line("uint16 %s = %d\n", aName, aValue); }
void OrkTraceDevice::Attribute(const char* aName, int& aValue) { Line("int32 %s = %d\n", aName, aValue); }
void OrkTraceDevice::Attribute(const char* aName, unsigned int& aValue) { Line("uint32 %s = %d\n", aName, aValue); }
void OrkTraceDevice::Attribute(const char* aName, long& aValue) { Line("int32 %s = %ld\n", aName, aValue); }
void OrkTraceDevice::Attribute(const char* aName, float& aValue) { Line("float32 %s = %f\n", aName, aValue); }
void OrkTraceDevice::Attribute(const char* aName, double& aValue) { Line("float64 %s = %lf\n", aName, aValue); }
void OrkTraceDevice::Attribute(const char* aName, bool& aValue) { Line("bool %s = %d\n", aName, aValue); }

void OrkTraceDevice::Attribute(const char* aName, unsigned long& aValue)
{
  Line("uint32 %s = %ld\n", aName, static_cast<long>(aValue));
}

// Control characters print as a blank; the hexadecimal value is the
// sign-extended one, as the value is a signed char.
void OrkTraceDevice::Attribute(const char* aName, char& aValue)
{
  // 'A' prints as A (0x41); the byte 0xe4 is -28 here, so it prints a blank and 0xffffffe4.
  int value = static_cast<signed char>(aValue);
  Line("int8 %s = %c (0x%02x)\n", aName, value < 32 ? ' ' : value, static_cast<unsigned>(value));
}

void OrkTraceDevice::Attribute(const char* aName, unsigned char& aValue)
{
  // Unlike the signed case, bytes from 128 up print as themselves, and 0xe4 stays 0xe4.
  Line("uint8 %s = %c (0x%02x)\n", aName, aValue <= 32 ? ' ' : aValue, aValue);
}

void OrkTraceDevice::Attribute(const char* aName, void*& aValue)
{
  Line("void* %s = 0x%08x\n", aName, PointerText(aValue));
}

void OrkTraceDevice::Attribute(const char* aName, OrkDString& aValue)
{
  Line("OrkDString %s = \"%s\"\n", aName, static_cast<const char*>(aValue));
}

void OrkTraceDevice::Attribute(const char* aName, OrkRecordLink& aValue)
{
  // Prints the address and does not visit the object linked to, so a trace does not run along the
  // chain of stored objects.
  Line("OrkHandle %s = \"%ld\"\n", aName, aValue.LinkAddress());
}

void OrkTraceDevice::SetRestore()
{
  // Only reports: IsRestore stays false, and visits go on printing.
  OrkError("SetRestore not applicable for OrkTraceDevice...\n");
}

// The persistent value's own print is made here, with the device that prints
// handles: the value itself knows nothing of handles.
void OrkPersistent::Print()
{
  // A new device for each print starts at level 0 with no pending name.
  OrkTraceDevice device;
  Attributes(device);
}
