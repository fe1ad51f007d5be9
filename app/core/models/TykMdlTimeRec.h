// The hours of one person on one project, day and type (TykTimeType), in
// whole tenths of an hour, with a comment. It is an item of its
// week-project and linked to its project.
#ifndef TYKMDLTIMEREC_H
#define TYKMDLTIMEREC_H

#include "OrkDate.h"
#include "OrkRefusal.h"
#include "WexModel.h"

ORK_DECLARE_HANDLE(TykMdlTimeRec, WexModelOrkHandle);
class QamSaveStream;
class TykMdlPersonOrkHandle;
class TykMdlProjectOrkHandle;
class TykMdlWeekProjectOrkHandle;

// The types of time a record holds, with the letters n, o and p. The
// values are the ones stored in the record's TheType: stored files must
// stay readable, so they never change.
enum TykTimeType { TykNormalTime = 0, TykOvertime = 1, TykPaidOvertime = 2 };
// The size of a table by type.
constexpr int TykTimeTypeCount = 3;

inline bool TykIsTimeType(int aType)
{
  return aType >= TykNormalTime && aType <= TykPaidOvertime;
}

class TykMdlTimeRec : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  TykMdlTimeRec();
  ~TykMdlTimeRec() override;
  // A dump reads every record: read from the data file, the fields are
  // visited by the device's own type.
  void Attributes(OrkSaveDevice& aDevice) override;
  // Hours and resets travel up to the week-project's and the week's sums.
  void NotifyChanged(const WexId& aAspect) override;
  // A record that goes takes its hours out of those sums as well.
  void Destruct() override;

  // The current user's record of project, date and type.
  static bool FindTimeRec(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType,
                          TykMdlTimeRecOrkHandle& aOut);
  // Hours text to tenths, wherever hours are typed: a decimal number with
  // "." or "," as the decimal mark ("7,5" is 7.5 where the comma is the
  // mark), an optional sign, blanks around it; nothing else ("8h", "0x10",
  // "1e1", "1_0" are refused). Above -0.001 and at most 24.001 hours, cut
  // to whole tenths toward zero exactly as written ("0.3" is 3, "7.25" 72),
  // so always 0 to TheMaxTenths.
  static bool TextToTenths(const OrkDString& aText, int& aTenths);
  // The most hours a day can take, in tenths.
  static constexpr int TheMaxTenths = 240;
  // 'n', 'o' or 'p'; NUL for another type.
  static char TypeLetter(int aType);

  // One record a day and type: refused, naming them, when the current
  // user's day of the project has its record of the type. Create asks it;
  // rt says it in these words.
  static OrkRefusal MayCreate(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType);
  // The rule of a record's values, the one of every maker (rt, the week
  // sheet, the web, load) through Create: a type of TykTimeType, 0 to
  // TheMaxTenths tenths, an owner (the current user) who is a person, and
  // a comment by the rule of kept text. Refused, naming what is wrong.
  static OrkRefusal CheckValues(int aType, long aTenths, const OrkDString& aComment);
  // Makes the record of the project's day and type with aTenths hours and
  // the comment, filed with its project and in the current user's week:
  // the one way a time record is made. False, with aOut null and nothing
  // of the record left, when CheckValues or MayCreate refuses, the project
  // is full (TykMdlProject::RoomFor says so) or the user's week takes no
  // record.
  static bool Create(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType, int aTenths,
                     TykMdlTimeRecOrkHandle& aOut, const OrkDString& aComment = OrkDString());
  // Fills a new record and files it with its project and in the current
  // user's week; on false the caller deletes the record.
  bool Init(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType);
  // Tenths from 0 to TheMaxTenths are stored, marked for writing and told
  // as a change of the record, also when the record held them already;
  // other numbers are refused with false and change nothing. Typed hours
  // come here once TextToTenths (or TykDayHours) has read them.
  bool SetHours(int aTenths);
  int Hours() const { return TheHours; }
  void HoursText(OrkDString& aOut) const;
  // Appends tenths of an hour as text with one decimal, right-aligned in
  // aWidth columns, as "%*.1f" writes them.
  static void AppendTenthsText(int aTenths, OrkDString& aOut, int aWidth = 0);
  int Type() const { return TheType; }
  // The type's letter, or "unknown".
  void TypeText(OrkDString& aOut) const;
  void AppendTypeText(OrkDString& aOut) const;
  void Date(OrkDate& aOut) const { aOut = TheDate; }
  void DateText(OrkDString& aOut) const;
  // The date followed by the type letter.
  void AsText(OrkDString& aOut) const;
  void Comment(OrkDString& aOut) const { aOut = TheComment; }
  // A text of lines by the rule of kept text; a refused one changes nothing.
  OrkRefusal SetComment(const OrkDString& aComment);
  // Whether the comment holds more than blanks.
  bool HasComment();
  bool IsValid() const;
  bool Project(TykMdlProjectOrkHandle& aOut);
  void WeekProject(TykMdlWeekProjectOrkHandle& aOut);
  void Person(TykMdlPersonOrkHandle& aOut);
  void UserId(OrkDString& aOut);

  // The record's block in a dump, the owner's user id (see UserId) and the
  // day's text (see DateText) given; an empty block (and an error) for a
  // record without owner.
  void Dump(QamSaveStream& aStream, const OrkDString& aOwner, const OrkDString& aDay);

private:
  template <class Device>
  void Fields(Device& aDevice);

  enum CommentState { CommentUnknown, CommentYes, CommentNo };

  OrkDate TheDate;
  int TheType;
  short TheHours;
  OrkDString TheComment;
  CommentState TheCommentState;
};

#endif
