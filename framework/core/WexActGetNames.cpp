/*
 * Asks each object handed to Execute for its name relative to TheScope and appends it to the
 * caller's list; the scope and the list must both be set before the run.
 */
#include "WexActGetNames.h"

#include "WexMonitor.h"

#include "OrkMonitor.h"

bool WexActGetNames::Execute(OrkHandle& aObject)
{
  OrkRequire(!aObject.IsNull(), "!anAssocObj.IsNull( )");
  OrkRequire(!TheScope.IsNull(), "!TheScope.IsNull( )");
  if (!TheNameList) {
    WexError("WexActGetNames::Execute TheNameList is nil.");
    return false;
  }
  AppendName(aObject);
  return true;
}

void WexActGetNames::AppendName(OrkHandle& aObject)
{
  OrkDString name;
  aObject.GetName(TheScope, name);
  TheNameList->Append(name);
}
