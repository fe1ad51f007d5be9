// The person reports of every person with hours in the period, joined.
#ifndef TYKACTPERSONREPORTS_H
#define TYKACTPERSONREPORTS_H

#include "TykActPersonReport.h"
#include "TykActReportsOf.h"
#include "TykMdlPerson.h"

class TykActPersonReports : public TykActReportsOf<TykActPersonReport, TykMdlPersonOrkHandle>
{
public:
  TykActPersonReports();
  ~TykActPersonReports() override;
};

#endif
