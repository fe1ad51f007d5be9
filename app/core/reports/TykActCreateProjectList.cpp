/*
 * Turns each project it is run over into one line of text, kept in the order of the calls, and
 * reports an object of another type as an error.
 */
#include "TykActCreateProjectList.h"

#include "TykActUtil.h"
#include "TykMdlProject.h"

TykActCreateProjectList::TykActCreateProjectList() {}

TykActCreateProjectList::~TykActCreateProjectList() {}

bool TykActCreateProjectList::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlProject", "Illegal object in TykActCreateProjectList::Execute\n",
                     TykActOrkError))
    return true;
  TykMdlProjectOrkHandle project = aObj;
  OrkDString id, description;
  project->ProjectId(id);
  project->Description(description);
  bool billable = false;
  project->IsBillable(billable);
  OrkDString line;
  // The star and the blank take the same column, so an id of up to 15 characters puts the tab
  // after 18 characters either way.
  line.AppendFormat(billable ? "%c %-15s*\t%s" : "%c %-15s \t%s",
                  project->ClosedFlag() ? 'C' : ' ', (const char*)id, (const char*)description);
  TheLines.Append(line);
  return true;
}
