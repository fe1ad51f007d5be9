/*
 * Looks up callbacks through a wrapper's family.
 */
#include "WexWrp.h"

#include "WexProvider.h"

WEX_PROVIDER(WexWrp)

WexWrp::WexWrp() : TheLookupRunning(false) {}

WexCallback* WexWrp::FindCallback(const OrkDString& aName)
{
  if (TheLookupRunning)
    return nullptr;
  TheLookupRunning = true;
  WexCallback* found = WexObject::FindCallback(aName);
  for (int i = 0; !found && i < NumberOfChildren(); i++) {
    WexHandle child;
    GetChild(i, child);
    found = child->FindCallback(aName);
  }
  // Must be reached after every search, found or not, or later lookups would return null.
  TheLookupRunning = false;
  return found;
}
