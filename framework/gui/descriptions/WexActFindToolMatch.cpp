/*
 * Tests one library object at a time against the model set beforehand and appends the names of
 * those that match; scope, name list and one of the two models must be set before Execute.
 */
#include "WexActFindToolMatch.h"

#include "WexDescrToolMatch.h"

#include "OrkMonitor.h"

bool WexActFindToolMatch::Execute(OrkHandle& aObject)
{
  OrkRequire(!aObject.IsNull(), "!anAssocObj.IsNull( )");
  OrkRequire(!TheScope.IsNull(), "!TheScope.IsNull( )");
  OrkRequire(TheNameList != nullptr, "TheNameList");
  OrkRequire(!TheModel.IsNull() || !TheTModel.IsNull(), "!TheModel.IsNull( ) || !TheTModel.IsNull( )");
  WexDescrToolMatchOrkHandle match;
  // Objects of other types are passed over, not treated as errors.
  if (!WexOrkAssignIfOfType(match, aObject))
    return true;
  bool exact = false;
  // If both models are set, the stored one decides.
  if (TheModel.IsNull() ? match->MatchesTModel(TheTModel, exact) : match->Matches(TheModel, exact))
    AppendName(aObject);
  return true;
}
