/*
 * Appends the aspect id of each attribute handed to Execute to the caller's list; without a list
 * it reports an error and returns false.
 */
#include "WexActGetAspects.h"

#include "WexAttribute.h"
#include "WexMonitor.h"

#include "OrkMonitor.h"

bool WexActGetAspects::Execute(OrkHandle& aObject)
{
  OrkRequire(!aObject.IsNull(), "!anAssocObj.IsNull( )");
  if (!TheIdList) {
    WexError("WexActGetAspects::Execute TheIdList is nil.");
    return false;
  }
  WexAttributeOrkHandle attribute = aObject;
  WexId aspect;
  TheIdList->Append(attribute->GetAspect(aspect));
  return true;
}
