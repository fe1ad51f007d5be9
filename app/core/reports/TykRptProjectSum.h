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
  // The report row: the id cut to 15 characters, the description cut to
  // 25, the hours and their sum; needs a transaction.
  void AppendLine(OrkDString& aText);
};

ORK_PTR_ARRAYS(TykRptProjectSum);

#endif
