// Finds, among the week-projects it is run over, the one of a project; a
// later match replaces an earlier one.
#ifndef TYKACTLOOKUPWP_H
#define TYKACTLOOKUPWP_H

#include "OrkAction.h"
#include "TykMdlProject.h"
#include "TykMdlWeekProject.h"

class TykActLookupWP : public OrkAction
{
public:
  TykActLookupWP();
  ~TykActLookupWP() override;
  bool Execute(OrkHandle& aObj) override;

  void SetProject(const OrkHandle& aProject) { TheProject = aProject; }
  bool Found() const { return TheFound; }
  void GetWP(OrkHandle& aOut) { aOut = TheWP; }

private:
  TykMdlProjectOrkHandle TheProject;
  TykMdlWeekProjectOrkHandle TheWP;
  bool TheFound;
};

#endif
