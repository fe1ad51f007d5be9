// The one rule for setting the hours of a project's day, of one type of
// time, that the command mode, the web timesheet and the week sheet follow:
// - only an open project takes hours, and only from a person who is an open
//   resource of it (MayBook, asked for the owner of the week); any
//   other change of its days is refused with the reason
//   "Project <id> not available: <why>.";
// - the text is read once, by TykMdlTimeRec::TextToTenths, into tenths of
//   an hour, which Store hands to TykMdlTimeRec::SetHours; a text it
//   refuses changes nothing and is refused with the reason
//   "Illegal hours: <text>";
// - a blank text and hours of zero mean no hours: the day's record goes,
//   with its comment; a text that is not blank but comes to zero tenths
//   (as "0.05": hours are kept in whole tenths, the rest dropped) for a
//   day without hours registers nothing, and every front end says so in
//   the words of NothingRegistered;
// - other hours go into the day's record, which is made when missing;
//   hours that are already there write nothing;
// - a registration (Register, what rt does) only adds: zero hours register
//   nothing and never take hours away, and a day that has its record of
//   the type keeps it and is refused, so that a day holds one record a
//   type whichever front end made it;
// - a typed type is normal time unless it is "o" (TypeOfAnswer).
// Only this class makes or removes a time record for a front end
// (time_rec_store.check).
// The text is read for the whole change before any day is stored, so that
// a refused one leaves nothing half done; the caller's transaction
// abandons what a refused Store began.
#ifndef TYKDAYHOURS_H
#define TYKDAYHOURS_H

#include "OrkDString.h"
#include "OrkRefusal.h"

class OrkDate;
class TykMdlProjectOrkHandle;
class TykMdlTimeRecOrkHandle;
class TykMdlWeekOrkHandle;

class TykDayHours
{
public:
  TykDayHours() : TheTenths(0) {}

  // Refused when the text is no hours.
  OrkRefusal Read(const OrkDString& aText);
  bool IsNone() const { return TheTenths == 0; }
  int Tenths() const { return TheTenths; }
  // Whether the last Store met a day without hours and a text that is not
  // blank but came to zero tenths.
  bool RegisteredNothing() const { return TheNothingRegistered; }
  // "Zero hours: nothing registered."
  static OrkRefusal NothingRegistered();

  // Whether hours of the week's owner may be booked on the project: the
  // person whose hours they are is asked, whoever is at the front end (who
  // may change another person's week at all is the front end's rule). A
  // null week is the current user's, as the week a booking makes. Store
  // asks it first; no front end asks TykMdlProject::MayBook itself.
  static OrkRefusal MayBook(const TykMdlProjectOrkHandle& aProject, TykMdlWeekOrkHandle& aWeek);

  // Gives the project's day the hours read, through the day's record in
  // hand in the current user's week (null: the day's record is looked up,
  // so that a day keeps one record a type), which becomes null when the
  // day has no hours left; refused when the day cannot take them.
  OrkRefusal Store(TykMdlTimeRecOrkHandle& aRecord, const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate,
                   int aType);
  // The same for the seven days of the project in the week, Monday first,
  // asking the booking rule once: storing hours changes no right to book.
  // Refused at the first day that cannot take its hours, aRefusedDay
  // (0 for Monday) saying which; the days before it are stored.
  static OrkRefusal StoreWeek(TykDayHours (&aDays)[7], const TykMdlProjectOrkHandle& aProject,
                              TykMdlWeekOrkHandle& aWeek, const OrkDate& aMonday, int aType, int& aRefusedDay);
  // Registers the hours read as the project's day of the type in the
  // current user's week. Zero hours store nothing, whatever the day holds,
  // and RegisteredNothing is true; a day that has its record of the type
  // is refused in TykMdlTimeRec::MayCreate's words; otherwise as Store.
  OrkRefusal Register(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType);

  // The type a typed answer names: "n" normal time, "o" overtime; any other
  // answer, "p" included, is normal time, which TypeNote says.
  static int TypeOfAnswer(const OrkDString& aAnswer);
  // "Registered as normal time." for an answer other than "n" and "o",
  // empty for those.
  static OrkDString TypeNote(const OrkDString& aAnswer);

private:
  // Store once the booking rule has let the user book on the project.
  OrkRefusal StoreBooked(TykMdlTimeRecOrkHandle& aRecord, const TykMdlProjectOrkHandle& aProject,
                         const OrkDate& aDate, int aType);

  // As typed: the reason names it when the day cannot take the hours.
  OrkDString TheText;
  int TheTenths;
  bool TheNothingRegistered = false;
};

#endif
