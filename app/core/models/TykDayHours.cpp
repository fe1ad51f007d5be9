#include "TykDayHours.h"

#include "OrkDate.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykUtil.h"

OrkRefusal TykDayHours::Read(const OrkDString& aText)
{
  TheText = aText;
  TheTenths = 0;
  if (TykWithoutBlanks(aText, true).IsEmpty() || TykMdlTimeRec::TextToTenths(aText, TheTenths))
    return OrkRefusal();
  return OrkRefusal::Format("Illegal hours: %s", static_cast<const char*>(aText));
}

OrkRefusal TykDayHours::Store(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType)
{
  TykMdlTimeRecOrkHandle record;
  TykMdlTimeRec::FindTimeRec(aProject, aDate, aType, record);
  return Store(record, aProject, aDate, aType);
}

OrkRefusal TykDayHours::MayBook(const TykMdlProjectOrkHandle& aProject)
{
  TykMdlProjectOrkHandle project = aProject;
  OrkDString user;
  TykCurrentUser(user);
  return project->MayBook(user);
}

OrkRefusal TykDayHours::Store(TykMdlTimeRecOrkHandle& aRecord, const TykMdlProjectOrkHandle& aProject,
                              const OrkDate& aDate, int aType)
{
  OrkRefusal booking = MayBook(aProject);
  if (booking.IsRefused())
    return booking;
  if (!aRecord.IsNull() && IsNone()) {
    aRecord.DeleteObject();
    aRecord.Release();
    return OrkRefusal();
  }
  if (!aRecord.IsNull() && (aRecord->Hours() == TheTenths || aRecord->SetHours(TheTenths)))
    return OrkRefusal();
  if (aRecord.IsNull() && (IsNone() || TykMdlTimeRec::Create(aProject, aDate, aType, TheTenths, aRecord)))
    return OrkRefusal();
  TykMdlProjectOrkHandle project = aProject;
  OrkRefusal room = project->RoomFor(true);
  if (room.IsRefused())
    return room;
  return OrkRefusal::Format("The day cannot take the hours: %s", static_cast<const char*>(TheText));
}
