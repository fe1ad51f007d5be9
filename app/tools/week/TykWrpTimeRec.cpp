#include "TykWrpTimeRec.h"

#include "TykIdTimeRec.h"
#include "TykOwnerScope.h"
#include "TykUtil.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexToolManager.h"
#include "WexTransaction.h"

WEX_PROVIDER(TykWrpTimeRec)
WEX_CALLBACK(TykWrpTimeRec, SetHours);
WEX_CALLBACK(TykWrpTimeRec, Hours);
WEX_CALLBACK(TykWrpTimeRec, OpenTREditor);
WEX_CALLBACK(TykWrpTimeRec, HasTimeRec);
WEX_CALLBACK(TykWrpTimeRec, Comment);
WEX_CALLBACK(TykWrpTimeRec, SetComment);
WEX_CALLBACK(TykWrpTimeRec, Date);
WEX_CALLBACK(TykWrpTimeRec, Project);

TykWrpTimeRec::TykWrpTimeRec() : TheKeyType(0)
{
  InitAttrProtocol();
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpTimeRecSetHours(self, "TykSetHours"));
  AddCallback(new CBTykWrpTimeRecHours(self, "TykHours"));
  AddCallback(new CBTykWrpTimeRecOpenTREditor(self, "TykOpenTREditor"));
  AddCallback(new CBTykWrpTimeRecHasTimeRec(self, "TykHasTimeRec"));
  AddCallback(new CBTykWrpTimeRecComment(self, "TykComment"));
  AddCallback(new CBTykWrpTimeRecSetComment(self, "TykSetComment"));
  AddCallback(new CBTykWrpTimeRecDate(self, "TykDate"));
  AddCallback(new CBTykWrpTimeRecProject(self, "TykProject"));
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
  WexModelOrkHandle model;
  GetModel(model);
  aOut = model;
  return !aOut.IsNull();
}

void TykWrpTimeRec::BindExisting()
{
  TykMdlTimeRecOrkHandle record;
  if (Record(record) || TheKeyProject.IsNull())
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

void TykWrpTimeRec::ShownText(TykMdlTimeRecOrkHandle& aRecord, OrkDString& aOut)
{
  aOut = "";
  if (aRecord->Hours() <= 0)
    return;
  OrkDString hours;
  aRecord->HoursText(hours);
  if (aRecord->HasComment())
    aOut = ".";
  aOut += hours;
}

bool TykWrpTimeRec::CreateRecord(const OrkDString& aText)
{
  TykOwnerScope owner(TheKeyOwner);
  TykMdlTimeRecOrkHandle record;
  record.NewObject(TykTimeDB);
  if (!record->Init(TheKeyProject, TheKeyDate, TheKeyType)) {
    record.DeleteObject();
    return false;
  }
  record->SetHours(aText);
  SetModel(record);
  return true;
}

// A focus loss sends the cell's text whether it was edited or not: a text
// that reads as the cell shows it (a commented record's ".7.5" included)
// changes nothing, and an empty cell makes a record only for hours above
// zero, so that tabbing through the sheet never writes.
void TykWrpTimeRec::SetHours(WexCBArgs& aArgs)
{
  OrkDString text;
  if (!aArgs.GetArgs(0, text) || text.IsEmpty())
    aArgs.GetValue(text);
  WexTransaction transaction(&TykTimeDB);
  BindExisting();
  TykMdlTimeRecOrkHandle record;
  int tenths = 0;
  if (!Record(record)) {
    if (!TheKeyProject.IsNull() && TykMdlTimeRec::TextToTenths(text, tenths) && tenths > 0)
      CreateRecord(text);
    return;
  }
  OrkDString shown;
  ShownText(record, shown);
  if (text == shown || !record->SetHours(text) || record->Hours() > 0)
    return;
  SetModel(OrkHandle());
  record.DeleteObject();
}

void TykWrpTimeRec::Hours(WexCBArgs& aArgs)
{
  WexTransaction transaction(&TykTimeDB);
  BindExisting();
  TykMdlTimeRecOrkHandle record;
  OrkDString text;
  if (Record(record)) {
    ShownText(record, text);
    if (TheKeyProject.IsNull()) {
      record->Project(TheKeyProject);
      // The record's date lies inside its day; the key is the day's start.
      OrkDate date;
      record->Date(date);
      TheKeyDate.SetWeek(date.Week(), date.WeekYear());
      TheKeyDate.AddDays(date.WeekDay() - 1);
      TheKeyType = record->Type();
      record->UserId(TheKeyOwner);
    }
  }
  aArgs.SetValue(text);
}

void TykWrpTimeRec::OpenTREditor(WexCBArgs&)
{
  TykMdlTimeRecOrkHandle record;
  if (!Record(record))
    return;
  WexTransaction transaction(record.Database());
  OrkHandle model = record;
  WexHandle none;
  if (WexToolMgr)
    WexToolMgr->OpenToolOn(model, none);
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
  WexTransaction transaction(record.Database());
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
  WexTransaction transaction(record.Database());
  record->Comment(old);
  if (old != comment)
    record->SetComment(comment);
}

void TykWrpTimeRec::Date(WexCBArgs& aArgs)
{
  TykMdlTimeRecOrkHandle record;
  if (!Record(record))
    return;
  OrkDString format;
  if (!aArgs.GetArgs(0, format) || format.IsEmpty())
    format = "${year}${month}${date}";
  WexTransaction transaction(record.Database());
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
  WexTransaction transaction(record.Database());
  TykMdlProjectOrkHandle project;
  OrkDString id = "Internal error...";
  if (record->Project(project) && !project.IsNull())
    project->ProjectId(id);
  aArgs.SetValue(id);
}
