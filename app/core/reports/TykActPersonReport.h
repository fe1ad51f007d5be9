// The person report: started at a person and run over its weeks, their
// week-projects and their time records, it sums the hours of the period per
// project, one row per project in the order in which the walk first meets
// it, and writes them as an 80-column text with the balance of overtime
// taken as time off. Weeks, rows and time records that are not loaded
// are read into copies of its own, one after the other: a year of a whole
// staff costs no object, cache entry or reference per record.
#ifndef TYKACTPERSONREPORT_H
#define TYKACTPERSONREPORT_H

#include "JupPageHeads.h"
#include "OrkAction.h"
#include "OrkDate.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykRptProjectSum.h"

#include <unordered_map>
#include <vector>

class TykMdlPersonOrkHandle;

class TykActPersonReport : public OrkAction
{
public:
  TykActPersonReport();
  ~TykActPersonReport() override;
  // A week: walks its week-projects; a time record: counts it; any other
  // model (a week-project): walks its library items.
  bool Execute(OrkHandle& aObj) override;

  void SetDateFrom(const OrkDate& aDate) { TheDateFrom = aDate; }
  void SetDateTo(const OrkDate& aDate) { TheDateTo = aDate; }
  bool IsEmpty() const { return TheProjectSums.Size() == 0; }
  int FindProjectSum(const OrkDString& aProjectId) const;
  int Count() const { return TheProjectSums.Size(); }
  // The index-th row; a bad index stops the program.
  TykRptProjectSum& ProjectSum(int aIndex) { return *TheProjectSums[aIndex]; }

  // Collects the person's hours of the period and writes the report, also
  // when nothing was collected. Needs a transaction.
  void CreateReport(const TykMdlPersonOrkHandle& aPerson);
  void GetReport(OrkDString& aOut) const { aOut = TheReport; }
  // The column header, for every page of the printed report.
  void GetPageHeads(JupPageHeads& aOut) const { aOut = TheHeads; }
  // The rows between two rules, the totals and the time-off balance.
  void WriteSums(OrkDString& aText);

private:
  TykActPersonReport(const TykActPersonReport&) = delete;
  TykActPersonReport& operator=(const TykActPersonReport&) = delete;

  void CountWeek(const TykMdlWeek& aWeek);
  void CountRow(const TykMdlWeekProject& aRow);
  void CountRecord(const TykMdlTimeRec& aRecord);
  // The id of the record's project, looked up once per project.
  const OrkDString& ProjectIdOf(const TykMdlTimeRec& aRecord);
  void WriteBalance(OrkDString& aText, int aOverTime);

  TykRptProjectSumPtrOrkTmpArray TheProjectSums;
  TykMdlWeek TheWeek;
  TykMdlWeekProject TheRow;
  TykMdlTimeRec TheRecord;
  std::vector<long> TheRows;
  std::vector<long> TheRecords;
  std::vector<long> TheProjects;
  std::unordered_map<long, OrkDString> TheProjectIds;
  OrkDate TheDateFrom;
  OrkDate TheDateTo;
  OrkDString TheReport;
  JupPageHeads TheHeads;
};

#endif
