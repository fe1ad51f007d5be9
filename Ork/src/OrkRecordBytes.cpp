/*
 * Reads texts out of a record's bytes and reports a record that ends too early or holds another
 * type than expected.
 */
#include "OrkRecordBytes.h"

#include "OrkAssert.h"
#include "OrkMonitor.h"

void OrkRecordBytes::BeyondEnd() const
{
  OrkAssert_Failed("OrkRecordBytes: read beyond the end of the record (damaged record)", __FILE__, __LINE__,
                   __PRETTY_FUNCTION__);
}

void OrkRecordBytes::WrongType(int aTag) const
{
  int found = TheData[ThePosition];
  OrkError("Type '%s' expexted but type '%s' found (%d)...\n", OrkFileSave::TypeName(aTag),
           OrkFileSave::TypeName(found), found);
  OrkAssert_Failed("Record does not fit the attributes of its class", __FILE__, __LINE__, __PRETTY_FUNCTION__);
}

std::string_view OrkRecordBytes::String()
{
  // The stored length counts the ending NUL: "abc" has 4 and gives a view of 3, an empty text has
  // 1. Lengths above 32767 turn negative here and fail the check below.
  int stored = static_cast<int16_t>(Value(OrkTag_String, 2));
  if (stored < 1 || stored > TheSize - ThePosition)
    BeyondEnd();
  const char* text = reinterpret_cast<const char*>(TheData + ThePosition);
  OrkAssertMsg(text[stored - 1] == '\0', "OrkRecordBytes: text without end (damaged record)");
  ThePosition += stored;
  // The program writes texts without NUL bytes inside: the stored length
  // is the text's.
  return std::string_view(text, stored - 1);
}
