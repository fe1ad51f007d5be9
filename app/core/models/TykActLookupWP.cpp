/*
 * Compares each week-project's project with the one set beforehand and keeps the match.
 */
#include "TykActLookupWP.h"

#include "TykActUtil.h"

TykActLookupWP::TykActLookupWP() : TheFound(false) {}

TykActLookupWP::~TykActLookupWP() {}

bool TykActLookupWP::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlWeekProject", "Illegal object-type in TykActLookupWP::Execute.",
                     TykActWexError))
    return true;
  TykMdlWeekProjectOrkHandle weekProject = aObj;
  TykMdlProjectOrkHandle project;
  weekProject->Project(project);
  if (project == TheProject) {
    // Nothing clears this again, so a search for another project needs a new action.
    TheFound = true;
    TheWP = weekProject;
  }
  return true;
}
