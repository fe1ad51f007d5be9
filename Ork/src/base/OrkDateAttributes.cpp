// The stored form of a date, kept apart from the calendar code: a date is a
// persistent value nested in the records of the models that carry one.
#include "OrkDate.h"
#include "OrkHot.h"

#include "OrkSaveDevice.h"

#include <cstdint>

ORK_HOT void OrkDate::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkDate");
  OrkPersistent::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  // The record holds 32 bits; the stored time keeps its bit pattern.
  long stored = static_cast<int32_t>(StoredTime());
  aDevice.Attribute("TheDate", stored);
  if (aDevice.IsRestore())
    SetStoredTime(static_cast<uint32_t>(stored));
  aDevice.EndClass();
}
