// The stored form of a date, kept apart from the calendar code: a date is a
// persistent value nested in the records of the models that carry one.
#include "OrkDate.h"

#include "OrkSaveDevice.h"

void OrkDate::Attributes(OrkSaveDevice& aDevice)
{
  Fields(aDevice);
}
