/*
 * Appends each object handed to Execute to the caller's list, which SetList must supply first.
 */
#include "WexActCollectObjects.h"

#include "OrkMonitor.h"

bool WexActCollectObjects::Execute(OrkHandle& aObject)
{
  OrkRequire(!aObject.IsNull(), "!anAssocObj.IsNull( )");
  OrkRequire(TheList != nullptr, "TheList");
  TheList->Append(aObject);
  return true;
}
