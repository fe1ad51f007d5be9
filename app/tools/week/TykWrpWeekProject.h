// One project row of the week sheet: the project's id and description, its
// sums per kind of time, its deletion, and a cell wrapper for each of its
// 21 cells (seven days times normal time, overtime and paid overtime).
#ifndef TYKWRPWEEKPROJECT_H
#define TYKWRPWEEKPROJECT_H

#include "TykMdlWeekProject.h"
#include "WexWrp.h"

#include "OrkDate.h"

class TykWrpWeekProject : public WexWrp
{
public:
  TykWrpWeekProject();
  WEX_TYPE_NAMES(TykWrpWeekProject, WexWrp)

  // Also hears the row's project, whose id and description the row shows.
  void SetModel(const OrkHandle& aModel) override;
  // Monday 00:00 of the row's week, computed once.
  void WeekStartDate(OrkDate& aOut);

  void TimeRecWrp(WexCBArgs& aArgs);
  void ProjectId(WexCBArgs& aArgs);
  void ProjectDescr(WexCBArgs& aArgs);
  void SumNormalTime(WexCBArgs& aArgs);
  void SumOverTime(WexCBArgs& aArgs);
  void SumPaidOverTime(WexCBArgs& aArgs);
  void DeleteWP(WexCBArgs& aArgs);

private:
  bool BoundRow(TykMdlWeekProjectOrkHandle& aOut);
  // A row without hours may go; one with hours only when the person says
  // so in the question, as its hours go with it.
  static bool MayDeleteRow(TykMdlWeekProjectOrkHandle& aRow);
  // Reads from the row's project inside a transaction; an empty text when
  // the row has none.
  template <class Read> void WithProject(WexCBArgs& aArgs, Read aRead);
  // "%4.1f" of the sum, blank when not above zero, so empty rows stay blank.
  template <class Sum> void AnswerSum(WexCBArgs& aArgs, Sum aSum);

  OrkDate TheWeekStart;
};

WEX_DECLARE_HANDLE(TykWrpWeekProject, WexWrpWexHandle);

#endif
