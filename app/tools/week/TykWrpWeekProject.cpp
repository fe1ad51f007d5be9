/*
 * Answers for one bound row, each request reaching its method through the names registered in the
 * constructor. Texts and sums go through two templates that find the row, open a transaction and
 * hand back the text, so the methods themselves only say what to read. A cell request splits its
 * key into day and kind and returns a new wrapper, bound to a record or holding just the key for
 * one. Deletion passes through a permission check, a question when hours would be lost, and then
 * the change itself.
 */
#include "TykWrpWeekProject.h"

#include "TykIdWeekTools.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykOwnerScope.h"
#include "TykUtil.h"
#include "TykWrpTimeRec.h"

#include "OrkTransaction.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexStatus.h"
#include "WexToolLink.h"

WEX_PROVIDER(TykWrpWeekProject)

TykWrpWeekProject::TykWrpWeekProject()
{
  InitAttrProtocol();
  WEX_CALLBACKS(TykWrpWeekProject,
    WEX_ON("TykTimeRec", TimeRecWrp),
    WEX_ON("TykProjectId", ProjectId),
    WEX_ON("TykProjectDescr", ProjectDescr),
    WEX_ON("TykSumNormalTime", SumNormalTime),
    WEX_ON("TykSumOverTime", SumOverTime),
    WEX_ON("TykSumPaidOverTime", SumPaidOverTime),
    WEX_ON("TykDeleteWP", DeleteWP));
}

bool TykWrpWeekProject::BoundRow(TykMdlWeekProjectOrkHandle& aOut)
{
  return GetModelAs(aOut);
}

void TykWrpWeekProject::SetModel(const OrkHandle& aModel)
{
  WexWrp::SetModel(aModel);
  TykMdlWeekProjectOrkHandle row;
  TykMdlProjectOrkHandle project;
  // The base has to bind the model first, because BoundRow reads the row from there.
  if (BoundRow(row) && row->Project(project))
    RegisterModel(project);
}

void TykWrpWeekProject::WeekStartDate(OrkDate& aOut)
{
  TykMdlWeekProjectOrkHandle row;
  TykMdlWeekOrkHandle week;
  if (!TheWeekStart.IsSet() && BoundRow(row) && row->Week(week))
    TheWeekStart.SetWeek(week->WeekNo(), week->Year());
  aOut = TheWeekStart;
}

// Answered while the row's widgets are built, inside the transaction in
// which the sheet is opened or refreshed. An unknown key gets no cell, so
// that no cell can make records outside the row's week.
void TykWrpWeekProject::TimeRecWrp(WexCBArgs& aArgs)
{
  TykMdlWeekProjectOrkHandle row;
  if (!BoundRow(row)) {
    WexError("TykWrpWeekProject::TimeRecWrp no model.");
    return;
  }
  OrkDString key;
  aArgs.GetArgs(0, key);
  int code = TykDayCode(key);
  if (code < 1) {
    WexError("TykWrpWeekProject::TimeRecWrp failed %s...", (const char*)key);
    return;
  }
  // The units of the code are the day and the tens the kind: 13 gives day 3 and kind 1. Day 1 is
  // the Monday itself, hence the day - 1 further down, which puts day 3 two days later, on
  // Wednesday.
  int day = code % 10;
  int kind = code / 10;
  TykMdlTimeRecOrkHandle record;
  TykWrpTimeRecWexHandle cell;
  cell.Create();
  cell->SetRow(row);
  if (row->FindTimeRec(day, kind, record)) {
    cell->SetModel(record);
  } else {
    // No record is made here. The cell gets what it needs to make one later, with the owner taken
    // from the row's week and not from whoever is current.
    TykMdlProjectOrkHandle project;
    TykMdlWeekOrkHandle week;
    row->Project(project);
    row->Week(week);
    OrkDString owner;
    TykOwnerScope::OwnerOf(week, owner);
    OrkDate date;
    WeekStartDate(date);
    date.AddDays(day - 1);
    cell->SetRecordKey(project, date, kind, owner);
  }
  aArgs.SetValue(cell);
}

template <class Read> void TykWrpWeekProject::WithProject(WexCBArgs& aArgs, Read aRead)
{
  TykMdlWeekProjectOrkHandle row;
  if (!BoundRow(row))
    return;
  OrkTransaction transaction(row.Database());
  TykMdlProjectOrkHandle project;
  OrkDString text;
  if (row->Project(project) && !project.IsNull())
    aRead(project, text);
  aArgs.SetValue(text);
}

void TykWrpWeekProject::ProjectId(WexCBArgs& aArgs)
{
  WithProject(aArgs, [](TykMdlProjectOrkHandle& aProject, OrkDString& aOut) { aProject->ProjectId(aOut); });
}

void TykWrpWeekProject::ProjectDescr(WexCBArgs& aArgs)
{
  WithProject(aArgs, [](TykMdlProjectOrkHandle& aProject, OrkDString& aOut) { aProject->Description(aOut); });
}

template <class Sum> void TykWrpWeekProject::AnswerSum(WexCBArgs& aArgs, Sum aSum)
{
  TykMdlWeekProjectOrkHandle row;
  if (!BoundRow(row))
    return;
  OrkTransaction transaction(row.Database());
  // 375 tenths give "37.5" and 75 give " 7.5", padded to four places.
  int tenths = aSum(row);
  OrkDString text;
  if (tenths > 0)
    text.Format("%4.1f", tenths / 10.0);
  aArgs.SetValue(text);
}

void TykWrpWeekProject::SumNormalTime(WexCBArgs& aArgs)
{
  AnswerSum(aArgs, [](TykMdlWeekProjectOrkHandle& aRow) { return aRow->SumNormalTime(); });
}

void TykWrpWeekProject::SumOverTime(WexCBArgs& aArgs)
{
  AnswerSum(aArgs, [](TykMdlWeekProjectOrkHandle& aRow) { return aRow->SumOverTime(); });
}

void TykWrpWeekProject::SumPaidOverTime(WexCBArgs& aArgs)
{
  AnswerSum(aArgs, [](TykMdlWeekProjectOrkHandle& aRow) { return aRow->SumPaidOverTime(); });
}

bool TykWrpWeekProject::MayDeleteRow(TykMdlWeekProjectOrkHandle& aRow)
{
  int tenths = 0;
  OrkDString id;
  {
    // The block ends this transaction before the question is put, so the hours and the id are
    // copied out to locals that outlive it.
    OrkTransaction reading(aRow.Database());
    tenths = aRow->SumNormalTime() + aRow->SumOverTime() + aRow->SumPaidOverTime();
    TykMdlProjectOrkHandle project;
    if (aRow->Project(project) && !project.IsNull())
      project->ProjectId(id);
  }
  if (tenths == 0)
    return true;
  // Asked outside any transaction: the question waits for the person.
  OrkDString hours;
  hours.Format("%.1f", tenths / 10.0);
  WexStatusWexHandle question;
  question.Create("WexStatus");
  question->SetId(TykIdQueryDeleteWP);
  question->AddParameter("ProjectId", id);
  question->AddParameter("Hours", hours);
  bool answer = false;
  // A question that could not be asked counts as a no, so the row stays.
  bool asked = WexAskQuestion(question, WexQueryOk::Loses, answer);
  question.Delete();
  return asked && answer;
}

void TykWrpWeekProject::DeleteWP(WexCBArgs& aArgs)
{
  TykMdlWeekProjectOrkHandle row;
  if (!BoundRow(row))
    return;
  OrkRefusal may;
  {
    OrkTransaction reading(row.Database());
    TykMdlWeekOrkHandle week;
    if (row->Week(week)) {
      // MayDelete is asked under the scope of the week's owner, who may be someone other than the
      // current person.
      TykOwnerScope owner(week);
      may = row->MayDelete();
    }
  }
  // A refusal is reported before the question, so that nobody is asked about a row that may not go
  // anyway.
  if (may.IsRefused()) {
    TykSetStatus(aArgs, may);
    return;
  }
  if (!MayDeleteRow(row))
    return;
  OrkTransaction transaction(row.Database());
  TykMdlWeekOrkHandle week;
  // The week is fetched again because the earlier handle went with its block. A row without a week
  // is left alone and nothing is committed.
  if (row->Week(week)) {
    week->DeleteWeekProject(row);
    CommitChange(transaction);
  }
}
