/*
 * Callbacks registered by name in the constructor act on one bound week and answer through their
 * argument object. SetModel takes in the week and keeps its Monday, from which the neighbour weeks
 * are reckoned. Sums, row list and reports share one pattern: an action runs over the week's rows,
 * and what it gathered is read afterwards. Searches for another week run in a transaction and
 * under a TykOwnerScope of the week shown, so that they concern its owner. Rows added here are
 * kept only through CommitChange.
 */
#include "TykWrpWeek.h"

#include "TykActCollectWP.h"
#include "TykActCreateDiary.h"
#include "TykActCreateTimeSheet.h"
#include "TykDayHours.h"
#include "TykIdWeek.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlWeekProject.h"
#include "TykOwnerScope.h"
#include "TykUtil.h"
#include "TykWrpDayComment.h"

#include "OrkTransaction.h"
#include "WexActCollectObjects.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexTMdlTextFile.h"
#include "WexToolManager.h"

WEX_PROVIDER(TykWrpWeek)

namespace {
const char* const TheDefaultDateFormat = "${year}${month}${date}";

void AnswerSum(WexCBArgs& aArgs, int aTenths)
{
  OrkDString text;
  // The sums come in tenths of an hour, so 75 becomes " 7.5" and 400 becomes "40.0". Zero is shown
  // as " 0.0", not left blank.
  text.Format("%4.1f", aTenths / 10.0);
  aArgs.SetValue(text);
}
} // namespace

TykWrpWeek::TykWrpWeek()
{
  InitAttrProtocol();
  WEX_CALLBACKS(TykWrpWeek,
    WEX_ON("TykWeekId", WeekId),
    WEX_ON("TykSumTimeWeekDay", SumTime),
    WEX_ON("TykSumNormalTime", SumNormalTime),
    WEX_ON("TykSumOverTime", SumOverTime),
    WEX_ON("TykSumPaidOverTime", SumPaidOverTime),
    WEX_ON("TykAddProject", AddWeekProject),
    WEX_ON("TykWeekProjects", WeekProjects),
    WEX_ON("TykWeekUserName", UserName),
    WEX_ON("TykWeekFromDate", FromDate),
    WEX_ON("TykWeekToDate", ToDate),
    WEX_ON("TykGenerateWeekReport", GenerateReport),
    WEX_ON("TykGenerateWeekDiary", GenerateDiary),
    WEX_ON("TykHasPreviousWeek", HasPreviousWeek),
    WEX_ON("TykHasNextWeek", HasNextWeek),
    WEX_ON("TykGetPreviousWeek", GetPreviousWeek),
    WEX_ON("TykGetNextWeek", GetNextWeek),
    WEX_ON("TykWeekDayComment", WeekDayComment),
    WEX_ON("TykSetWeekDayComment", SetWeekDayComment),
    WEX_ON("TykEditDayComment", EditDayComment),
    WEX_ON("TykDefineNextWeek", DefineNextWeek),
    WEX_ON("TykAddableProjects", AddableProjects));
}

void TykWrpWeek::SetModel(const OrkHandle& aModel)
{
  TykMdlWeekOrkHandle week;
  week = aModel;
  // A null model leaves the last Monday standing, so the methods that count from TheWeekStart
  // check for a bound week first.
  if (!week.IsNull())
    TheWeekStart.SetWeek(week->WeekNo(), week->Year());
  WexWrp::SetModel(aModel);
  WexModelOrkHandle lib;
  TykMdlPersonOrkHandle owner;
  if (!week.IsNull() && week->Person(owner))
    lib = owner;
  // Moving between weeks of one person ends here with the registration untouched; going on would
  // remove and add the same dependency at every step.
  if (lib == TheOwnerLib)
    return;
  WexHandle self;
  // The old owner has to be let go while TheOwnerLib still names it; after the assignment below,
  // nothing here would know which dependency to remove.
  if (WexToolMgr && !TheOwnerLib.IsNull())
    WexToolMgr->RemoveMdlWrpDependency(This(self), TheOwnerLib);
  TheOwnerLib = lib;
  if (!lib.IsNull())
    RegisterModel(lib);
}

bool TykWrpWeek::BoundWeek(TykMdlWeekOrkHandle& aOut, const char* aMethod)
{
  if (GetModelAs(aOut))
    return true;
  if (aMethod != nullptr)
    WexError("TykWrpWeek::%s no model.", aMethod);
  return false;
}

void TykWrpWeek::IterateWP(OrkAction& aAction)
{
  TykMdlWeekOrkHandle week;
  if (BoundWeek(week, "IterateWP"))
    week->ForEachWeekProject(aAction);
}

void TykWrpWeek::WeekId(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "WeekId"))
    return;
  OrkTransaction transaction(week.Database());
  OrkDString text;
  text.Format("%d, %d", week->WeekNo(), OrkDate::FullYear(week->Year()));
  aArgs.SetValue(text);
}

void TykWrpWeek::RunSums()
{
  // TheWeekSums lives as long as the wrapper, so it is emptied before each run; otherwise the
  // hours of the last request would be counted again.
  TheWeekSums.Reset();
  IterateWP(TheWeekSums);
}

void TykWrpWeek::SumTime(WexCBArgs& aArgs)
{
  OrkDString key;
  aArgs.GetArgs(0, key);
  int code = TykDayCode(key);
  if (code < 1) {
    WexError("TykWrpWeek::SumTime failed...");
    aArgs.SetValue("");
    return;
  }
  RunSums();
  // The code holds the kind in the tens and the day in the units: 23 gives day 3 and kind 2. A
  // kind that is neither normal time nor overtime is answered as paid overtime.
  int day = code % 10;
  int kind = code / 10;
  AnswerSum(aArgs, kind == TykNormalTime ? TheWeekSums.NormalTime(day)
                   : kind == TykOvertime ? TheWeekSums.OverTime(day)
                                         : TheWeekSums.PaidOverTime(day));
}

void TykWrpWeek::SumNormalTime(WexCBArgs& aArgs)
{
  RunSums();
  AnswerSum(aArgs, TheWeekSums.SumNormalTime());
}

void TykWrpWeek::SumOverTime(WexCBArgs& aArgs)
{
  RunSums();
  AnswerSum(aArgs, TheWeekSums.SumOverTime());
}

void TykWrpWeek::SumPaidOverTime(WexCBArgs& aArgs)
{
  RunSums();
  AnswerSum(aArgs, TheWeekSums.SumPaidOverTime());
}

// The row goes to the week shown, so the owner of that week, not whoever
// the list has switched to, must be admitted to the project.
void TykWrpWeek::AddWeekProject(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "AddWeekProject"))
    return;
  OrkDString id;
  aArgs.GetTrimmedValue(id);
  OrkTransaction transaction(week.Database());
  TykMdlProjectOrkHandle project;
  TykMdlWeekProjectOrkHandle row;
  // FindWeekProject with false only looks for the row; with true it also makes one. A project
  // already in the week is reported as such even when booking on it is refused, and the row is
  // made only after all three tests. MayBook is asked only when the id was found, as it needs the
  // project.
  OrkRefusal found = TykMdlProject::Find(id, project);
  OrkRefusal booking = found.IsOk() ? TykDayHours::MayBook(project, week) : found;
  if (found.IsRefused())
    TykSetStatus(aArgs, found);
  else if (week->FindWeekProject(project, row, false))
    TykSetStatus(aArgs, TykIdErrProjectIncluded, WexSeverity::Error, "ProjectId", id);
  else if (booking.IsRefused())
    TykSetStatus(aArgs, booking);
  else if (week->FindWeekProject(project, row, true))
    CommitChange(transaction);
}

void TykWrpWeek::AddableProjects(WexCBArgs& aArgs)
{
  OrkDStringOrkTmpArray ids;
  TykMdlWeekOrkHandle week;
  if (BoundWeek(week, "AddableProjects")) {
    OrkTransaction transaction(week.Database());
    WexModelOrkHandle library;
    TykMdlProject::GetProjectLib(library);
    OrkHandleOrkTmpArray projects;
    WexActCollectObjects collect;
    collect.SetList(projects);
    if (!library.IsNull())
      library->ForEachLibItem(collect);
    for (int i = 0; i < projects.Size(); i++) {
      TykMdlProjectOrkHandle project = projects[i];
      TykMdlWeekProjectOrkHandle row;
      // These are the tests of AddWeekProject, with false so that listing makes no row. A rule
      // changed there has to change here too, or the list would offer ids that are then refused.
      if (TykDayHours::MayBook(project, week).IsRefused() || week->FindWeekProject(project, row, false))
        continue;
      OrkDString id;
      project->ProjectId(id);
      ids.Append(id);
    }
  }
  aArgs.SetValueList(ids);
}

void TykWrpWeek::WeekProjects(WexCBArgs& aArgs)
{
  TykActCollectWP rows;
  IterateWP(rows);
  OrkHandleOrkTmpArray handles;
  rows.GetWPs(handles);
  aArgs.SetObjects(handles);
}

void TykWrpWeek::UserName(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "UserName"))
    return;
  OrkTransaction transaction(week.Database());
  TykMdlPersonOrkHandle person;
  if (!week->Person(person) || person.IsNull()) {
    WexError("No user defined for week, you are in deep shit.");
    aArgs.SetValue("");
    return;
  }
  OrkDString name, login, text;
  person->FullName(name);
  person->UserId(login);
  text.Format("%s (%s)", (const char*)name, (const char*)login);
  aArgs.SetValue(text);
}

void TykWrpWeek::DateOf(int aOffset, WexCBArgs& aArgs, const char* aMethod)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, aMethod))
    return;
  OrkDString format;
  if (!aArgs.GetArgs(0, format) || format.IsEmpty())
    format = TheDefaultDateFormat;
  OrkTransaction transaction(week.Database());
  OrkDate day;
  // SetWeek gives the Monday, so offset 0 is the first day of the week and offset 6 its Sunday.
  day.SetWeek(week->WeekNo(), week->Year());
  day.AddDays(aOffset);
  OrkDString text;
  aArgs.SetValue(day.Format(text, format));
}

void TykWrpWeek::FromDate(WexCBArgs& aArgs)
{
  DateOf(0, aArgs, "FromDate");
}

void TykWrpWeek::ToDate(WexCBArgs& aArgs)
{
  DateOf(6, aArgs, "ToDate");
}

void TykWrpWeek::ReportFileName(const char* aBaseFormat, int aYear, int aWeek, OrkDString& aOut)
{
  OrkDString base;
  // With "Week_%02d-%02d", year 24 and week 7 give "Week_24-07". The year is passed first, so a
  // format must place it first.
  base.Format(aBaseFormat, aYear, aWeek);
  TykReportFileName(base, "rpt", aOut);
}

void TykWrpWeek::ShowReport(WexCBArgs& aArgs, OrkAction& aAction,
                            const std::function<bool(OrkDString&, JupPageHeads&)>& aText,
                            const WexId& aNothing, const char* aBaseFormat)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, nullptr))
    return;
  OrkTransaction transaction(week.Database());
  // aAction and aText work on the same object: the run over the rows fills it, and aText then
  // turns what was gathered into text. Calling aText sooner would find nothing and end in the
  // warning.
  week->ForEachWeekProject(aAction);
  OrkDString text;
  JupPageHeads heads;
  if (!aText(text, heads)) {
    TykSetStatus(aArgs, aNothing, WexSeverity::Warning);
    return;
  }
  OrkDString name;
  ReportFileName(aBaseFormat, week->Year(), week->WeekNo(), name);
  WexTMdlTextFileWexHandle file;
  file.Create();
  file->SetGeneratedText(text, heads);
  file->SetNewFileName(name);
  WexHandle model = file;
  if (WexToolMgr)
    WexToolMgr->OpenToolOnTModel(model);
}

void TykWrpWeek::GenerateReport(WexCBArgs& aArgs)
{
  TykActCreateTimeSheet sheet;
  auto text = [&sheet](OrkDString& aOut, JupPageHeads& aHeads) {
    if (sheet.IsEmpty())
      return false;
    // The footer is added before the text is fetched, so that it is part of the report.
    sheet.AddFooter();
    sheet.GetReport(aOut);
    sheet.GetPageHeads(aHeads);
    return true;
  };
  ShowReport(aArgs, sheet, text, TykIdErrNoWeekData, "Week_%02d-%02d");
}

void TykWrpWeek::GenerateDiary(WexCBArgs& aArgs)
{
  TykActCreateDiary diary;
  // The diary has no columns.
  auto text = [&diary](OrkDString& aOut, JupPageHeads&) {
    if (diary.IsEmpty())
      return false;
    diary.GetDiary(aOut);
    return true;
  };
  ShowReport(aArgs, diary, text, TykIdErrNoDiaryData, "Diary_%02d-%02d");
}

bool TykWrpWeek::NeighbourWeek(int aDays, TykMdlWeekOrkHandle& aOut)
{
  aOut.Release();
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, nullptr))
    return false;
  // FindWeek is given no person, so the scope names the owner of the week shown until this method
  // returns. Seven days from a Monday land on a Monday across the end of a year too: 30 December
  // 2024 plus 7 is 6 January 2025. The false keeps a mere look from making a week. Callers have
  // the transaction open already.
  TykOwnerScope owner(week);
  OrkDate day = TheWeekStart;
  day.AddDays(aDays);
  return TykMdlWeek::FindWeek(day, aOut, false);
}

void TykWrpWeek::HasNeighbourWeek(WexCBArgs& aArgs, int aDays)
{
  // Opened on the time database itself, since there may be no bound week to ask for its database;
  // the answer is then false.
  OrkTransaction transaction(&TykTimeDB);
  TykMdlWeekOrkHandle week;
  aArgs.SetBoolValue(NeighbourWeek(aDays, week));
}

void TykWrpWeek::HasPreviousWeek(WexCBArgs& aArgs)
{
  HasNeighbourWeek(aArgs, -7);
}

void TykWrpWeek::HasNextWeek(WexCBArgs& aArgs)
{
  HasNeighbourWeek(aArgs, 7);
}

void TykWrpWeek::GoToNeighbourWeek(WexCBArgs& aArgs, int aDays, bool aReportMissing)
{
  WexModelOrkHandle model;
  GetModel(model);
  if (model.IsNull())
    return;
  OrkTransaction transaction(&TykTimeDB);
  TykMdlWeekOrkHandle week;
  // SetModel reads the new week's number, year and person, so it runs inside the transaction. It
  // also moves TheWeekStart, and the next step counts from there.
  if (NeighbourWeek(aDays, week))
    SetModel(week);
  else if (aReportMissing)
    TykSetStatus(aArgs, TykIdErrWeekDoesNotExists, WexSeverity::Error);
  UpdateAll(aArgs);
}

void TykWrpWeek::GetPreviousWeek(WexCBArgs& aArgs)
{
  GoToNeighbourWeek(aArgs, -7, false);
}

void TykWrpWeek::GetNextWeek(WexCBArgs& aArgs)
{
  GoToNeighbourWeek(aArgs, 7, true);
}

int TykWrpWeek::CommentDay(const OrkDString& aKey, const char* aMethod)
{
  int day = TykDayCode(aKey);
  // Codes with a kind in the tens lie above 7, so the key of a single cell, such as code 13, is
  // turned away here.
  if (day >= 1 && day <= 7)
    return day;
  WexError("TykWrpWeek::%s: %s is not a day of the week.", aMethod, (const char*)aKey);
  return -1;
}

void TykWrpWeek::WeekDayComment(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "WeekDayComment"))
    return;
  OrkDString key;
  aArgs.GetArgs(0, key);
  int day = CommentDay(key, "WeekDayComment");
  if (day >= 0)
    TykWrpDayComment::GiveComment(week, day, aArgs);
}

void TykWrpWeek::SetWeekDayComment(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "SetWeekDayComment"))
    return;
  OrkDString key, comment;
  aArgs.GetArgs(0, key);
  aArgs.GetValue(comment);
  int day = CommentDay(key, "SetWeekDayComment");
  if (day >= 0)
    TykWrpDayComment::StoreComment(*this, week, day, comment);
}

void TykWrpWeek::EditDayComment(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "EditDayComment"))
    return;
  OrkDString tool, key;
  aArgs.GetArgs(0, tool);
  aArgs.GetArgs(1, key);
  // The day is checked before the editor is created, so a bad key leaves no wrapper behind.
  int day = CommentDay(key, "EditDayComment");
  if (day < 0)
    return;
  TykWrpDayCommentWexHandle editor;
  editor.Create();
  OrkTransaction transaction(week.Database());
  editor->SetModel(week);
  editor->SetDay(day);
  WexHandle wrapper = editor;
  OpenToolOn(tool, wrapper);
}

// A week that did not exist, or exists without a project, gets the rows of
// the week shown; one with projects is just shown. Both belong to the owner
// of the week shown.
void TykWrpWeek::DefineNextWeek(WexCBArgs& aArgs)
{
  TykMdlWeekOrkHandle week;
  if (!BoundWeek(week, "DefineNextWeek"))
    return;
  OrkTransaction transaction(week.Database());
  TykOwnerScope owner(week);
  OrkDate day = TheWeekStart;
  day.AddDays(7);
  // Asked before the search that may make the week, so a refusal leaves nothing made.
  OrkRefusal kept = TykMdlWeek::MayKeepWeekOf(day);
  if (kept.IsRefused()) {
    TykSetStatus(aArgs, kept);
    return;
  }
  TykMdlWeekOrkHandle next;
  bool existed = TykMdlWeek::FindWeek(day, next, false);
  if (!existed && !TykMdlWeek::FindWeek(day, next, true))
    return;
  TykActCollectWP nextRows;
  next->ForEachWeekProject(nextRows);
  if (nextRows.Count() == 0) {
    TykActCollectWP rows;
    week->ForEachWeekProject(rows);
    for (int i = 0; i < rows.Count(); i++) {
      TykMdlWeekProjectOrkHandle row, copy;
      rows.GetWP(i, row);
      TykMdlProjectOrkHandle project;
      // Only the project is handed over, so the new row starts without the hours of the old one. A
      // row whose project cannot be had is passed over.
      if (row->Project(project))
        next->FindWeekProject(project, copy, true);
    }
  }
  // The sheet moves only to a week that is stored: after a failed commit
  // the new week is dropped, and the sheet stays on the week it showed.
  if (!CommitChange(transaction))
    return;
  // The first transaction has done its work with the commit, so SetModel, which reads the new
  // week, gets one of its own.
  OrkTransaction reading(week.Database());
  SetModel(next);
  UpdateAll(aArgs);
}
