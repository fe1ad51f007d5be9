// One person's week sheet, stored in the person under the week id "YY-WW".
// It lists one week-project per project worked on and one comment per day.
#ifndef TYKMDLWEEK_H
#define TYKMDLWEEK_H

#include "OrkPersArray.h"
#include "OrkRefusal.h"
#include "WexModel.h"

ORK_DECLARE_HANDLE(TykMdlWeek, WexModelOrkHandle);
class OrkAction;
class OrkDate;
class QamSaveStream;
class TykMdlPersonOrkHandle;
class TykMdlProjectOrkHandle;
class TykMdlTimeRecOrkHandle;
class TykMdlWeekProjectOrkHandle;

class TykMdlWeek : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  TykMdlWeek();
  ~TykMdlWeek() override;
  // Deletes the week's week-projects (with their time records) first.
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;
  // A change of a week-project's sum is a change of the week's sum.
  void NotifyChanged(const WexId& aAspect) override;

  // The current user's person, the library of the weeks; never creates one.
  static void GetWeekLib(WexModelOrkHandle& aOut);
  // "YY-WW": the week year and week number of the date.
  static void WeekKey(const OrkDate& aDate, OrkDString& aOut);
  // Puts week keys in the order of time, the earliest first (the latest
  // first with aLatestFirst), not of their text: the two-digit years name
  // 1970 to 2069, so that 99-52 comes before 00-01. A text that is no week
  // key goes after the keys, in the order of its text. Every list of weeks
  // that a person reads is put in order here.
  static void SortKeys(OrkDStringOrkTmpArray& aKeys, bool aLatestFirst = false);
  // Whether the date lies in a week that is kept: one its two-digit key
  // names (70-02 to 69-52; week 1 of 1970 begins before the first storable
  // day, and the last days of 2069 lie in week 1 of 2070, whose key names
  // 1970). Refused, naming the week's key, when not.
  static OrkRefusal MayKeepWeekOf(const OrkDate& aDate);
  // The one wording of a week refused, in every front end: the text names
  // no week that is kept.
  static OrkRefusal NoWeek(const OrkDString& aKey);
  // The current user's week of the date, created when asked to and when
  // MayKeepWeekOf takes it.
  static bool FindWeek(const OrkDate& aDate, TykMdlWeekOrkHandle& aOut, bool aCreate);

  bool FindWeekProject(const TykMdlProjectOrkHandle& aProject, TykMdlWeekProjectOrkHandle& aOut,
                       bool aCreate);
  bool AddWeekProject(TykMdlWeekProjectOrkHandle& aWeekProject);
  // Deletes the week-project when it is this week's one for its project.
  void DeleteWeekProject(TykMdlWeekProjectOrkHandle& aWeekProject);
  bool AddTimeRec(TykMdlTimeRecOrkHandle& aRec);
  void ForEachWeekProject(OrkAction& aAction);
  int WeekNo() const { return TheWeekNo; }
  int Year() const { return TheYear; }
  // The first (Monday) and the last day (Sunday) of the week, at 00:00.
  void Days(OrkDate& aMonday, OrkDate& aSunday) const;
  bool CanDelete();
  bool Person(TykMdlPersonOrkHandle& aOut);
  // Day 1 (Monday) to 7 (Sunday).
  void DayComment(int aDay, OrkDString& aOut);
  // Whether a day of the week has a comment.
  bool HasDayComment() const;
  // A text of lines by the rule of kept text; a refused one changes nothing.
  OrkRefusal SetDayComment(int aDay, const OrkDString& aComment);
  // The rule of a day note, which SetDayComment keeps.
  static OrkRefusal CheckDayComment(const OrkDString& aComment);

  // One block "TykMdlAnnotation" per day of the period with a comment, the
  // day's date (YYMMDD) as its text; unset dates are open bounds.
  void DumpAnnotations(QamSaveStream& aStream, const OrkDate& aFrom, const OrkDate& aTo);

private:
  void CheckDay(int aDay);

  int TheWeekNo;
  int TheYear;
  OrkDStringOrkPersArray TheComments;
};

#endif
