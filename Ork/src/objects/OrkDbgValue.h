// One tagged value of a raw record: read from and written to the record
// buffer, handed to a save device, and turned into and parsed from the line
// of the raw text form.
#ifndef ORKDBGVALUE_H
#define ORKDBGVALUE_H

#include "OrkDString.h"

class OrkDatabase;
class OrkDynBuffer;
class OrkInStream;
class OrkSaveDevice;

class OrkDbgValue
{
public:
  OrkDbgValue() : TheTag(0), TheInteger(0), TheReal(0) {}

  // Reads the value at the buffer's cursor; false at the end.
  bool Read(OrkDynBuffer& aBuffer);
  void Write(OrkDynBuffer& aBuffer) const;
  // Hands the value to the device's typed Attribute with an empty name
  // (handles on the database); class names are left to BeginClass.
  void Pass(OrkSaveDevice& aDevice, OrkDatabase* aDatabase);
  OrkDString& Format(OrkDString& aLine) const;
  // Takes the tag and the value line; false when the line does not convert.
  bool Parse(int aTag, const OrkDString& aLine);

  int Tag() const { return TheTag; }
  long Integer() const { return static_cast<long>(TheInteger); }
  const OrkDString& Text() const { return TheText; }
  void SetInteger(long long aValue) { TheInteger = aValue; }
  // Reads the next tag line of the raw text form; false at the end. A line
  // that is not a number stops the program with aStopText.
  static bool NextTag(OrkInStream& aIn, long& aTag, const char* aStopText);

private:
  int TheTag;
  long long TheInteger;
  double TheReal;
  OrkDString TheText;
};

#endif
