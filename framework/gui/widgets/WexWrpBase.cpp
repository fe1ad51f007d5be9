/*
 * Makes the object under a general handle first and deletes it again when the wrapper handle does
 * not take it.
 */
#include "WexWrpBase.h"

#include "WexMonitor.h"

bool WexCreateWrapper(const char* aType, WexWrpBaseWexHandle& aOut)
{
  aOut.Release();
  WexHandle made;
  if (made.CanCreate(aType)) {
    made.Create(aType);
    aOut.AssignIfOfType(made);
  }
  if (aOut.IsNull()) {
    made.Delete();
    WexError("Cannot create object of type %s", aType);
    return false;
  }
  return true;
}
