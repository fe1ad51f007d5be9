/*
 * Stores a week sheet and leads from a date to the records kept in it. A date becomes a text key,
 * the key finds or creates the week in the current user's library, and the week finds or creates
 * the row for a project, which files the time record. Notices travel the other way: a row tells
 * its week, which may rename the aspect before passing it on. Day comments lie in the week itself,
 * and both the reader and the setter of a day go through CheckDay first.
 */
#include "TykMdlWeek.h"

#include "OrkAction.h"
#include "OrkDate.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "OrkTypedText.h"
#include "TykActLookupWP.h"
#include "TykAssocDefs.h"
#include "TykDumpFormat.h"
#include "TykIdWeek.h"
#include "TykIdWeekProject.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeekProject.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"
#include "WexIdDefs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

ORK_STORED_CLASS(TykMdlWeek, WexModel);

namespace {
// A field added to the stored form needs a higher number here and a matching version test in
// Attributes; otherwise older records would be read as if they held it.
const short TheWeekVersion = 1;
const int TheDaysPerWeek = 7;
} // namespace

TykMdlWeek::TykMdlWeek() : TheWeekNo(0), TheYear(0), TheComments(TheDaysPerWeek) {}

TykMdlWeek::~TykMdlWeek() {}

void TykMdlWeek::Destruct()
{
  // TykDeleteLinked walks the links from the week to its rows, so it has to run before the base
  // class takes the week down.
  TykDeleteLinked(*this, TykAssocWeekProject, false);
  WexModel::Destruct();
}

// Version 0 had no day comments: such a week keeps its 7 empty ones.
void TykMdlWeek::Attributes(OrkSaveDevice& aDevice)
{
  // On writing, the version handed in is the current one, so all three fields go out. A version 0
  // record skips the comments and is then marked for writing as version 1.
  TykVersionedAttributes(*this, "TykMdlWeek", TheWeekVersion, aDevice, [&](short aVersion) {
    aDevice.Attribute("TheYear", TheYear);
    aDevice.Attribute("TheWeekNo", TheWeekNo);
    if (aVersion >= 1)
      aDevice.Attribute("TheComments", TheComments);
  });
}

void TykMdlWeek::NotifyChanged(const WexId& aAspect)
{
  // A row reports its sum to the week under the row's aspect; passed on unchanged, it would not
  // reach those who watch the week's sum.
  WexModel::NotifyChanged(aAspect == TykIdAspectWeekProjectSum ? TykIdAspectWeekSum : aAspect);
}

void TykMdlWeek::GetWeekLib(WexModelOrkHandle& aOut)
{
  // FindWeek takes a null handle to mean that there is no library, so whatever the caller had in
  // it must be gone before the look-up.
  aOut.Release();
  OrkDString id;
  TykCurrentUser(id);
  WexModelOrkHandle persons;
  TykMdlPerson::GetPersonLib(persons);
  persons->GetLibItemQuiet(id, aOut);
}

void TykMdlWeek::WeekKey(const OrkDate& aDate, OrkDString& aOut)
{
  // Both numbers belong to the week, not to the calendar year: the last days of 2069 give 70-01.
  aOut.Format("%02d-%02d", aDate.WeekYear(), aDate.Week());
}

namespace {
// Each text is taken apart once before the sort, not in every comparison. The time counts only
// when isKey is true; otherwise it is a pair of zeros.
struct WeekEntry {
  bool isKey;
  std::pair<int, int> time; // the full year and the week
  OrkDString text;
};

WeekEntry EntryOf(const OrkDString& aText)
{
  const char* text = aText;
  // The length is tested first, and a failed test stops the later ones, so no character beyond a
  // short text is read.
  bool isKey = aText.Length() == 5 && text[2] == '-';
  for (int i : {0, 1, 3, 4})
    isKey = isKey && isdigit(static_cast<unsigned char>(text[i]));
  if (!isKey)
    return {false, {0, 0}, aText};
  // "99-12" becomes the pair 1999 and 12. Only the shape was tested, so a week number no year has
  // still sorts by its value.
  return {true, {OrkDate::FullYear((text[0] - '0') * 10 + text[1] - '0'), (text[3] - '0') * 10 + text[4] - '0'}, aText};
}
} // namespace

void TykMdlWeek::SortKeys(OrkDStringOrkTmpArray& aKeys, bool aLatestFirst)
{
  std::vector<WeekEntry> entries;
  for (int i = 0; i < aKeys.Size(); i++)
    entries.push_back(EntryOf(aKeys[i]));
  // For 00-01, abc, 99-52 the result is 99-52, 00-01, abc; with aLatestFirst it is 00-01, 99-52,
  // abc. Texts that are no keys stay last and ascending either way.
  std::stable_sort(entries.begin(), entries.end(), [aLatestFirst](const WeekEntry& aFirst, const WeekEntry& aSecond) {
    if (aFirst.isKey != aSecond.isKey)
      return aFirst.isKey;
    if (!aFirst.isKey)
      return strcmp(aFirst.text, aSecond.text) < 0;
    // The reverse order swaps the operands instead of negating the result: a negated "less" would
    // be true for equal keys, which std::stable_sort does not allow.
    return aLatestFirst ? aSecond.time < aFirst.time : aFirst.time < aSecond.time;
  });
  for (int i = 0; i < aKeys.Size(); i++)
    aKeys[i] = entries[static_cast<size_t>(i)].text;
}

OrkRefusal TykMdlWeek::MayKeepWeekOf(const OrkDate& aDate)
{
  OrkDate monday;
  // The week is built again from the two numbers its key would hold. A day at the end of 2069
  // gives week 1 of year 70, which reads as 1970, so the way back does not lead to the same week
  // and the date is refused.
  if (aDate.IsSet() && monday.SetWeek(aDate.Week(), aDate.WeekYear()) && monday.WeekYear() == aDate.WeekYear())
    return OrkRefusal();
  OrkDString key;
  WeekKey(aDate, key);
  return NoWeek(key);
}

OrkRefusal TykMdlWeek::NoWeek(const OrkDString& aKey)
{
  return OrkRefusal::Format("%s names no week Zemtra keeps: a week is written as year and week (99-12), a week "
                            "of that year, from 70-02 to 69-52.",
                            static_cast<const char*>(aKey));
}

bool TykMdlWeek::FindWeek(const OrkDate& aDate, TykMdlWeekOrkHandle& aOut, bool aCreate)
{
  aOut.Release();
  WexModelOrkHandle lib;
  GetWeekLib(lib);
  if (lib.IsNull())
    return false;
  OrkDString key;
  WeekKey(aDate, key);
  // A week already filed is returned without asking MayKeepWeekOf; that rule only guards creation.
  // When nothing was found and nothing may be made, the handle is null and the answer is false.
  if (lib->GetLibItemQuiet(key, aOut) || !aCreate || MayKeepWeekOf(aDate).IsRefused())
    return !aOut.IsNull();
  aOut.NewObject(TykTimeDB);
  // Year and week come from the same date as the key, so the sheet agrees with the key it is filed
  // under. Days and DumpAnnotations work out their dates from these two numbers.
  aOut->TheYear = aDate.WeekYear();
  aOut->TheWeekNo = aDate.Week();
  aOut->Update();
  return lib->AddLibItemQuiet(key, aOut);
}

bool TykMdlWeek::FindWeekProject(const TykMdlProjectOrkHandle& aProject,
                                 TykMdlWeekProjectOrkHandle& aOut, bool aCreate)
{
  aOut.Release();
  TykActLookupWP lookup;
  lookup.SetProject(aProject);
  // The rows are not keyed by project, so the action is taken past them to pick out the one that
  // matches.
  ForEachWeekProject(lookup);
  if (lookup.Found()) {
    lookup.GetWP(aOut);
    return true;
  }
  if (!aCreate)
    return false;
  TykMdlProjectOrkHandle project = aProject;
  aOut.NewObject(project);
  // The project is linked before the week, because AddWeekProject sends a notice and whoever
  // reacts to it should find a row that has its project.
  if (aOut->SetProject(project) && AddWeekProject(aOut))
    return true;
  // If either link fails, the new row is deleted so that none stays half linked, and the handle is
  // emptied so that the caller does not keep a deleted object.
  aOut.DeleteObject();
  aOut.Release();
  return false;
}

bool TykMdlWeek::AddWeekProject(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  if (!AddAssoc(TykAssocWeekProject, aWeekProject))
    return false;
  NotifyChanged(TykIdAspectWeek);
  return true;
}

void TykMdlWeek::DeleteWeekProject(TykMdlWeekProjectOrkHandle& aWeekProject)
{
  if (aWeekProject.IsNull())
    return;
  TykMdlProjectOrkHandle project;
  aWeekProject->Project(project);
  TykMdlWeekProjectOrkHandle own;
  // The look-up sees only this week's rows, so a row of another week yields either nothing or a
  // different row, and nothing is deleted.
  if (!FindWeekProject(project, own, false) || own != aWeekProject)
    return;
  own.DeleteObject();
  // Sent after the deletion, so that a window reading the rows again no longer meets this one.
  NotifyChanged(WexIdAspectInitialize);
}

bool TykMdlWeek::AddTimeRec(TykMdlTimeRecOrkHandle& aRec)
{
  // The record must already have its project, date and type: the project picks the row, the other
  // two make the key. The caller must choose the week that holds the date, since the row files by
  // weekday alone.
  TykMdlProjectOrkHandle project;
  aRec->Project(project);
  TykMdlWeekProjectOrkHandle weekProject;
  return FindWeekProject(project, weekProject, true) && weekProject->AddTimeRec(aRec);
}

void TykMdlWeek::ForEachWeekProject(OrkAction& aAction)
{
  ForEachAssoc(aAction, TykAssocWeekProject);
}

bool TykMdlWeek::CanDelete()
{
  // Counts rows, not hours: a row without any records still keeps the week from being deleted.
  return NumberOfAssocs(TykAssocWeekProject) == 0;
}

bool TykMdlWeek::Person(TykMdlPersonOrkHandle& aOut)
{
  OrkAssociableOrkHandle owner;
  GetOnIndex(0, WexAssocParent, owner);
  aOut = owner;
  return !aOut.IsNull();
}

void TykMdlWeek::DayComment(int aDay, OrkDString& aOut)
{
  // CheckDay may grow the array, which is why this reader is not const. Day 1 is element 0.
  CheckDay(aDay);
  aOut = TheComments[aDay - 1];
}

// Looked at in place: a dump asks it of every week. Days a short array
// lacks have no comment.
bool TykMdlWeek::HasDayComment() const
{
  int days = std::min(TheComments.Size(), TheDaysPerWeek);
  for (int day = 0; day < days; day++)
    if (!TheComments[day].IsEmpty())
      return true;
  return false;
}

OrkRefusal TykMdlWeek::SetDayComment(int aDay, const OrkDString& aComment)
{
  CheckDay(aDay);
  // The text kind is that of the entry DumpAnnotations writes, so a note is checked by the rule of
  // the dump it will appear in.
  return TykSetText(*this, TheComments[aDay - 1], aComment, TykIdAspectWeekDayComment,
                    TykDumpFormat::TextKind(TykDumpRow::AnnotationRemark));
}

OrkRefusal TykMdlWeek::CheckDayComment(const OrkDString& aComment)
{
  // Has to name the same kind as SetDayComment; otherwise a text could pass here and be refused
  // when it is set.
  return OrkCheckKeptText(aComment, TykDumpFormat::TextKind(TykDumpRow::AnnotationRemark));
}

// A day outside the week is a programming error; a comment array that is
// short (a damaged record) is grown to the seven days first.
void TykMdlWeek::CheckDay(int aDay)
{
  OrkAssertText(aDay >= 1 && aDay <= 7, "Day >= 1 && Day <= 7");
  if (TheComments.Size() < TheDaysPerWeek)
    TheComments.SetSize(TheDaysPerWeek);
}

void TykMdlWeek::Days(OrkDate& aMonday, OrkDate& aSunday) const
{
  aMonday.SetWeek(TheWeekNo, TheYear);
  // Sunday is Monday plus 6, since both ends belong to the week.
  aSunday = aMonday;
  aSunday.AddDays(6);
}

void TykMdlWeek::DumpAnnotations(QamSaveStream& aStream, const OrkDate& aFrom, const OrkDate& aTo)
{
  OrkDate day;
  day.SetWeek(TheWeekNo, TheYear);
  // The date advances in the loop header, so that a skipped day still moves it on and it stays in
  // step with weekDay.
  for (int weekDay = 1; weekDay <= 7; weekDay++, day.AddDays(1)) {
    // Both bounds are included: from Wednesday to Thursday leaves days 3 and 4. An unset bound is
    // never compared.
    if ((aFrom.IsSet() && day < aFrom) || (aTo.IsSet() && day > aTo))
      continue;
    OrkDString comment;
    DayComment(weekDay, comment);
    if (comment.IsEmpty())
      continue;
    OrkDString date;
    day.Format(date, "${year}${month}${date}");
    TykDumpFormat::Begin(aStream, TykDumpRow::Annotation, date);
    TykDumpFormat::AddText(aStream, TykDumpRow::AnnotationRemark, comment);
    TykDumpFormat::End(aStream);
  }
}
