/*
 * The fatal ends of the cursor's checks: each reports what did not fit and does not return, so the
 * inline reads go on only with bytes they have checked.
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
  // Take compares the width before the tag, so a byte exists at ThePosition here.
  int found = TheData[ThePosition];
  OrkError("Type '%s' expexted but type '%s' found (%d)...\n", OrkFileSave::TypeName(aTag),
           OrkFileSave::TypeName(found), found);
  OrkAssert_Failed("Record does not fit the attributes of its class", __FILE__, __LINE__, __PRETTY_FUNCTION__);
}

void OrkRecordBytes::WithoutEnd() const
{
  OrkAssert_Failed("OrkRecordBytes: text without end (damaged record)", __FILE__, __LINE__, __PRETTY_FUNCTION__);
}
