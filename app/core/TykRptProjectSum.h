// One project's hours of one person, a row of the person report.
#ifndef TYKRPTPROJECTSUM_H
#define TYKRPTPROJECTSUM_H

#include "OrkSortArray.h"
#include "TykRptSum.h"

class TykRptProjectSum : public TykRptSum
{
public:
  explicit TykRptProjectSum(const OrkDString& aProjectId);
  ~TykRptProjectSum() override;

  void ProjectId(OrkDString& aOut) const { aOut = TheId; }
};

ORK_PTR_ARRAYS(TykRptProjectSum);

#endif
