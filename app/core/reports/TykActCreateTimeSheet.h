// The weekly time report of one person: a text of 102 columns with a
// header, a block of lines per project of the week that has hours, the
// week's sums per weekday and two signature lines. Run over the
// week-projects of one week, then AddFooter once.
#ifndef TYKACTCREATETIMESHEET_H
#define TYKACTCREATETIMESHEET_H

#include "OrkAction.h"
#include "JupPageHeads.h"
#include "OrkDString.h"
#include "TykActSumWeekTime.h"

class TykMdlWeekProjectOrkHandle;

class TykActCreateTimeSheet : public OrkAction
{
public:
  TykActCreateTimeSheet();
  ~TykActCreateTimeSheet() override;
  bool Execute(OrkHandle& aObj) override;

  // The sums and the signature lines; appended again on a second call.
  void AddFooter();
  void GetReport(OrkDString& aOut) const { aOut = TheReport; }
  // The column header, for every page of the printed report.
  void GetPageHeads(JupPageHeads& aOut) const { aOut = TheHeads; }
  // No hours of any type on any day of the week.
  bool IsEmpty() const;

  // The organisation named in the first line: the first line of the file
  // "organisation" in the data directory, empty when there is none.
  static void OrganisationName(OrkDString& aOut);

private:
  void WriteHeader(TykMdlWeekProjectOrkHandle& aWeekProject);
  void AddTimes(TykMdlWeekProjectOrkHandle& aWeekProject);
  void WriteRow(TykMdlWeekProjectOrkHandle& aWeekProject);
  void WriteRowCells(int aType);
  // Seven cells: "%6.1f" of the hours, six blanks below a tenth.
  void AppendCells(const int* aTenths);
  // The title, the week's cells of the type and its total in aTotalWidth columns.
  void WriteFooterLine(const char* aTitle, int aType, int aTotalWidth);
  void AppendRule(char aCharacter);
  bool HasNormalTime() const { return TheRow.Sum(TykNormalTime) > 0; }
  bool HasOverTime() const { return TheRow.Sum(TykOvertime) > 0; }
  bool HasPaidOverTime() const { return TheRow.Sum(TykPaidOvertime) > 0; }

  OrkDString TheReport;
  JupPageHeads TheHeads;
  TykWeekHours TheWeekSums;
  TykWeekHours TheRow;
  bool TheHeaderWritten;
};

#endif
