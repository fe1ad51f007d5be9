// The project report: run over a project's time records, it sums the hours
// of each person in the period, one row per person in the order in which
// their first record is met, priced at the person's rates on the project,
// and writes them as an 80-column text with the project's data.
#ifndef TYKACTCOLLECTTR_H
#define TYKACTCOLLECTTR_H

#include "JupPageHeads.h"
#include "OrkAction.h"
#include "OrkDate.h"
#include "TykRptPersonSum.h"

class TykMdlProjectOrkHandle;

class TykActCollectTR : public OrkAction
{
public:
  TykActCollectTR();
  ~TykActCollectTR() override;
  bool Execute(OrkHandle& aObj) override;

  void SetDateFrom(const OrkDate& aDate) { TheDateFrom = aDate; }
  void SetDateTo(const OrkDate& aDate) { TheDateTo = aDate; }
  bool IsEmpty() const { return ThePersonSums.Size() == 0; }
  int FindPersonSum(const OrkDString& aPersonId) const;
  int Count() const { return ThePersonSums.Size(); }
  // The index-th row; a bad index stops the program.
  TykRptPersonSum& PersonSum(int aIndex) { return *ThePersonSums[aIndex]; }

  // Collects the project's hours of the period and writes the report; a
  // null project stops the program. Needs a transaction.
  void CreateReport(const TykMdlProjectOrkHandle& aProject);
  void GetReport(OrkDString& aOut) const { aOut = TheReport; }
  // The headers of its two tables, for every page of the printed report.
  void GetPageHeads(JupPageHeads& aOut) const { aOut = TheHeads; }
  // The rows between two rules and the line of totals.
  void WriteSums(OrkDString& aText);

private:
  TykActCollectTR(const TykActCollectTR&) = delete;
  TykActCollectTR& operator=(const TykActCollectTR&) = delete;

  // A new row for the person, with the rates of the person's resource.
  TykRptPersonSum* NewPersonSum(const OrkDString& aPersonId, OrkHandle& aRecord);
  void WriteHeader(TykMdlProjectOrkHandle& aProject, const OrkDString& aProjectId);

  TykRptPersonSumPtrOrkTmpArray ThePersonSums;
  OrkDate TheDateFrom;
  OrkDate TheDateTo;
  OrkDString TheReport;
  JupPageHeads TheHeads;
};

#endif
