/*
 * Turns typed hours into the time record of a project's day. Read parses the text once into tenths
 * and keeps the text for messages; the storing methods work from these two fields. Store and
 * StoreWeek ask the booking rule and end in StoreBooked, which makes, changes or deletes the
 * record, while Register goes through Store after two checks of its own. Read has to come first:
 * an object that has read nothing holds zero hours, and storing those deletes the day's record.
 */
#include "TykDayHours.h"

#include "OrkDate.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"

OrkRefusal TykDayHours::Read(const OrkDString& aText)
{
  // The tenths are reset before parsing, because a blank text is accepted without reaching
  // TextToTenths and must not keep the hours of an earlier Read.
  TheText = aText;
  TheTenths = 0;
  if (TykWithoutBlanks(aText, true).IsEmpty() || TykMdlTimeRec::TextToTenths(aText, TheTenths))
    return OrkRefusal();
  return OrkRefusal::Format("Illegal hours: %s", static_cast<const char*>(aText));
}

OrkRefusal TykDayHours::NothingRegistered()
{
  return OrkRefusal::Because("Zero hours: nothing registered.");
}

OrkRefusal TykDayHours::MayBook(const TykMdlProjectOrkHandle& aProject, TykMdlWeekOrkHandle& aWeek)
{
  TykMdlProjectOrkHandle project = aProject;
  OrkDString owner;
  TykMdlPersonOrkHandle person;
  // A week whose person cannot be had is treated like a null week: the current user is asked.
  if (!aWeek.IsNull() && aWeek->Person(person) && !person.IsNull())
    person->UserId(owner);
  else
    TykCurrentUser(owner);
  return project->MayBook(owner);
}

OrkRefusal TykDayHours::Store(TykMdlTimeRecOrkHandle& aRecord, const TykMdlProjectOrkHandle& aProject,
                              const OrkDate& aDate, int aType)
{
  TykMdlWeekOrkHandle week;
  TykMdlWeek::FindWeek(aDate, week, false);
  OrkRefusal booking = MayBook(aProject, week);
  if (booking.IsRefused())
    return booking;
  if (aRecord.IsNull())
    TykMdlTimeRec::FindTimeRec(aProject, aDate, aType, aRecord);
  return StoreBooked(aRecord, aProject, aDate, aType);
}

// The week-project is looked up again only while there is none: a day's
// hours may make it, and no day's removal deletes it.
OrkRefusal TykDayHours::StoreWeek(TykDayHours (&aDays)[7], const TykMdlProjectOrkHandle& aProject,
                                  TykMdlWeekOrkHandle& aWeek, const OrkDate& aMonday, int aType, int& aRefusedDay)
{
  // A booking refusal leaves this at 0, as a refusal on Monday does; after seven stored days the
  // loop leaves it at 7.
  aRefusedDay = 0;
  OrkRefusal booking = MayBook(aProject, aWeek);
  if (booking.IsRefused())
    return booking;
  TykMdlWeekProjectOrkHandle weekProject;
  for (aRefusedDay = 0; aRefusedDay < 7; aRefusedDay++) {
    OrkDate date = OrkDate(aMonday).AddDays(aRefusedDay);
    TykMdlTimeRecOrkHandle record;
    if (weekProject.IsNull())
      aWeek->FindWeekProject(aProject, weekProject, false);
    if (!weekProject.IsNull())
      weekProject->FindTimeRec(date.WeekDay(), aType, record);
    OrkRefusal stored = aDays[aRefusedDay].StoreBooked(record, aProject, date, aType);
    if (stored.IsRefused())
      return stored;
  }
  return OrkRefusal();
}

OrkRefusal TykDayHours::Register(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType)
{
  // Set for a blank text too, unlike in StoreBooked. Returning here keeps zero hours from reaching
  // Store, which would delete a record it finds.
  TheNothingRegistered = IsNone();
  if (TheNothingRegistered)
    return OrkRefusal();
  OrkRefusal once = TykMdlTimeRec::MayCreate(aProject, aDate, aType);
  if (once.IsRefused())
    return once;
  TykMdlTimeRecOrkHandle record;
  return Store(record, aProject, aDate, aType);
}

int TykDayHours::TypeOfAnswer(const OrkDString& aAnswer)
{
  return aAnswer == "o" ? TykOvertime : TykNormalTime;
}

OrkDString TykDayHours::TypeNote(const OrkDString& aAnswer)
{
  return aAnswer == "n" || aAnswer == "o" ? OrkDString() : OrkDString("Registered as normal time.");
}

OrkRefusal TykDayHours::StoreBooked(TykMdlTimeRecOrkHandle& aRecord, const TykMdlProjectOrkHandle& aProject,
                                    const OrkDate& aDate, int aType)
{
  // With no record in hand, "0.05" comes to zero tenths and sets the flag, while a blank text does
  // not. With a record in hand neither sets it, as the record is then deleted below.
  TheNothingRegistered = aRecord.IsNull() && IsNone() && !TykWithoutBlanks(TheText, true).IsEmpty();
  if (!aRecord.IsNull() && IsNone()) {
    // The handle is released after the deletion, so the caller is not left holding a deleted
    // object.
    aRecord.DeleteObject();
    aRecord.Release();
    return OrkRefusal();
  }
  // Equal hours end the test before SetHours is called, so nothing is written for them. A SetHours
  // or Create that fails falls through to the reasons below.
  if (!aRecord.IsNull() && (aRecord->Hours() == TheTenths || aRecord->SetHours(TheTenths)))
    return OrkRefusal();
  if (aRecord.IsNull() && (IsNone() || TykMdlTimeRec::Create(aProject, aDate, aType, TheTenths, aRecord)))
    return OrkRefusal();
  TykMdlProjectOrkHandle project = aProject;
  // Asked only after a failure, to give the more exact reason: a project without room answers for
  // itself, and the general message is left for the rest.
  OrkRefusal room = project->RoomFor(true);
  if (room.IsRefused())
    return room;
  return OrkRefusal::Format("The day cannot take the hours: %s", static_cast<const char*>(TheText));
}
