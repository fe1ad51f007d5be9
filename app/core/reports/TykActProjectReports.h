// The project reports of every project with hours in the period, joined.
#ifndef TYKACTPROJECTREPORTS_H
#define TYKACTPROJECTREPORTS_H

#include "TykActCollectTR.h"
#include "TykActReportsOf.h"
#include "TykMdlProject.h"

class TykActProjectReports : public TykActReportsOf<TykActCollectTR, TykMdlProjectOrkHandle>
{
public:
  TykActProjectReports();
  ~TykActProjectReports() override;
};

#endif
