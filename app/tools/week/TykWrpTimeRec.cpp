#include "TykWrpTimeRec.h"

#include "TykDayHours.h"
#include "TykIdTimeRec.h"
#include "TykOwnerScope.h"
#include "TykUtil.h"

#include "OrkTransaction.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexProvider.h"
#include "WexToolManager.h"
#include "WexWidXmText.h"

#include <string>
#include <utility>

WEX_PROVIDER(TykWrpTimeRec)

namespace {
// The text behind a commented cell's mark, blanks before it included.
void WithoutCommentMark(OrkDString& aText)
{
  std::string text(aText);
  size_t first = text.find_first_not_of(" \t");
  if (first != std::string::npos && text[first] == '.')
    aText = text.substr(first + 1).c_str();
}
} // namespace

TykWrpTimeRec::TykWrpTimeRec() : TheKeyType(TykNormalTime)
{
  InitAttrProtocol();
  WEX_CALLBACKS(TykWrpTimeRec,
    WEX_ON("TykSetHours", SetHours),
    WEX_ON("TykHours", Hours),
    WEX_ON("TykPlainHours", PlainHours),
    WEX_ON("TykOpenTREditor", OpenTREditor),
    WEX_ON("TykHasTimeRec", HasTimeRec),
    WEX_ON("TykComment", Comment),
    WEX_ON("TykSetComment", SetComment),
    WEX_ON("TykDate", Date),
    WEX_ON("TykProject", Project));
}

void TykWrpTimeRec::SetRecordKey(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType,
                                 const OrkDString& aOwner)
{
  TheKeyProject = aProject;
  TheKeyDate = aDate;
  TheKeyType = aType;
  TheKeyOwner = aOwner;
}

void TykWrpTimeRec::RefreshAttributes()
{
  WexWrp::RefreshAttributes();
  NotifyChanged(TykIdAspectTRComment);
}

bool TykWrpTimeRec::Record(TykMdlTimeRecOrkHandle& aOut)
{
  return GetModelAs(aOut);
}

// A cell handed a record (a record's editor, a row built from its records)
// takes its key from it, so that a change to its hours is checked and
// stored as one typed into a cell of a row.
void TykWrpTimeRec::BindExisting()
{
  TykMdlTimeRecOrkHandle record;
  if (Record(record)) {
    if (TheKeyProject.IsNull())
      TakeKeyFrom(record);
    return;
  }
  if (TheKeyProject.IsNull())
    return;
  bool found = false;
  if (!TheKeyRow.IsNull()) {
    found = TheKeyRow->FindTimeRec(TheKeyDate.WeekDay(), TheKeyType, record);
  } else {
    TykOwnerScope owner(TheKeyOwner);
    found = TykMdlTimeRec::FindTimeRec(TheKeyProject, TheKeyDate, TheKeyType, record);
  }
  if (found)
    SetModel(record);
}

void TykWrpTimeRec::ShownText(TykMdlTimeRecOrkHandle& aRecord, OrkDString& aOut, bool aMarked)
{
  aOut = "";
  if (aRecord->Hours() <= 0)
    return;
  OrkDString hours;
  aRecord->HoursText(hours);
  if (aMarked && aRecord->HasComment())
    aOut = ".";
  aOut += hours;
}

// A focus loss sends the cell's text whether it was edited or not: a text
// that reads as the cell shows it (a commented record's ".7.5" included)
// changes nothing, so that tabbing through the sheet never writes. Any
// other text follows the one rule for a day's hours (TykDayHours): an
// emptied cell and zero remove the day's record. In a commented cell a
// leading "." is the mark the cell shows, not a decimal point: ".7.5"
// edited to ".8" gives 8 hours and keeps the comment. A refused text, and
// a change that cannot be stored, are answered in the error dialog, and
// the cell shows what is stored again.
void TykWrpTimeRec::SetHours(WexCBArgs& aArgs)
{
  OrkDString text;
  if (!aArgs.GetArgs(0, text) || text.IsEmpty())
    aArgs.GetValue(text);
  OrkTransaction transaction(&TykTimeDB);
  BindExisting();
  TykMdlTimeRecOrkHandle record;
  OrkDString shown;
  if (Record(record))
    ShownText(record, shown);
  if (text == shown || (record.IsNull() && TheKeyProject.IsNull()))
    return;
  if (!record.IsNull() && record->HasComment())
    WithoutCommentMark(text);
  TykDayHours hours;
  OrkRefusal refusal = hours.Read(text);
  TykOwnerScope owner(TheKeyOwner);
  if (refusal.IsOk())
    refusal = hours.Store(record, TheKeyProject, TheKeyDate, TheKeyType);
  if (refusal.IsRefused()) {
    ShowRefusal(refusal);
    return;
  }
  SetModel(record);
  CommitChange(transaction);
  if (hours.RegisteredNothing())
    ShowRefusal(TykDayHours::NothingRegistered());
}

void TykWrpTimeRec::Hours(WexCBArgs& aArgs)
{
  AnswerHours(aArgs, true);
}

void TykWrpTimeRec::PlainHours(WexCBArgs& aArgs)
{
  AnswerHours(aArgs, false);
}

void TykWrpTimeRec::AnswerHours(WexCBArgs& aArgs, bool aMarked)
{
  OrkTransaction transaction(&TykTimeDB);
  BindExisting();
  TykMdlTimeRecOrkHandle record;
  OrkDString text;
  if (Record(record))
    ShownText(record, text, aMarked);
  aArgs.SetValue(text);
}

void TykWrpTimeRec::TakeKeyFrom(TykMdlTimeRecOrkHandle& aRecord)
{
  aRecord->Project(TheKeyProject);
  // The record's date lies inside its day; the key is the day's start.
  OrkDate date;
  aRecord->Date(date);
  TheKeyDate.SetWeek(date.Week(), date.WeekYear());
  TheKeyDate.AddDays(date.WeekDay() - 1);
  TheKeyType = aRecord->Type();
  aRecord->UserId(TheKeyOwner);
}

// The record's window opens with the keyboard in its comment, which is what
// it is opened for, by the pointer or by a key.
void TykWrpTimeRec::OpenTREditor(WexCBArgs&)
{
  TykMdlTimeRecOrkHandle record;
  if (!Record(record))
    return;
  OrkTransaction transaction(record.Database());
  OrkHandle model = record;
  WexHandle none, opened;
  if (!WexToolMgr || !WexToolMgr->OpenToolOn(model, none))
    return;
  WexToolMgr->GetLastTool(opened);
  WexWidCoreWexHandle tool;
  tool.AssignIfOfType(opened);
  bool first = true;
  if (!tool.IsNull())
    WexForEachText(*tool.operator->(), [&first](WexWidXmTextCommon& aText) {
      if (std::exchange(first, false))
        aText.TakeFocus();
    });
}

void TykWrpTimeRec::HasTimeRec(WexCBArgs& aArgs)
{
  TykMdlTimeRecOrkHandle record;
  aArgs.SetBoolValue(Record(record));
}

void TykWrpTimeRec::Comment(WexCBArgs& aArgs)
{
  TykMdlTimeRecOrkHandle record;
  if (!Record(record))
    return;
  OrkTransaction transaction(record.Database());
  OrkDString comment;
  record->Comment(comment);
  aArgs.SetValue(comment);
}

void TykWrpTimeRec::SetComment(WexCBArgs& aArgs)
{
  TykMdlTimeRecOrkHandle record;
  if (!Record(record))
    return;
  OrkDString comment, old;
  aArgs.GetValue(comment);
  OrkTransaction transaction(record.Database());
  record->Comment(old);
  if (old == comment)
    return;
  if (Takes(record->SetComment(comment), aArgs, TykIdAspectTRComment))
    CommitChange(transaction);
}

void TykWrpTimeRec::Date(WexCBArgs& aArgs)
{
  TykMdlTimeRecOrkHandle record;
  if (!Record(record))
    return;
  OrkDString format;
  if (!aArgs.GetArgs(0, format) || format.IsEmpty())
    format = "${year}${month}${date}";
  OrkTransaction transaction(record.Database());
  OrkDate date;
  record->Date(date);
  OrkDString text;
  aArgs.SetValue(date.Format(text, format));
}

void TykWrpTimeRec::Project(WexCBArgs& aArgs)
{
  TykMdlTimeRecOrkHandle record;
  if (!Record(record))
    return;
  OrkTransaction transaction(record.Database());
  TykMdlProjectOrkHandle project;
  OrkDString id = "Internal error...";
  if (record->Project(project) && !project.IsNull())
    project->ProjectId(id);
  aArgs.SetValue(id);
}
