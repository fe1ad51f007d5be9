#include "TykDayHours.h"

#include "OrkDate.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykUtil.h"

bool TykDayHours::Read(const OrkDString& aText)
{
  TheText = aText;
  TheTenths = 0;
  TheReason = "";
  if (TykWithoutBlanks(aText, true).IsEmpty() || TykMdlTimeRec::TextToTenths(aText, TheTenths))
    return true;
  TheReason.Format("Illegal hours: %s", static_cast<const char*>(aText));
  return false;
}

bool TykDayHours::Store(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType)
{
  TykMdlTimeRecOrkHandle record;
  TykMdlTimeRec::FindTimeRec(aProject, aDate, aType, record);
  return Store(record, aProject, aDate, aType);
}

bool TykDayHours::MayBook(const TykMdlProjectOrkHandle& aProject)
{
  TykMdlProjectOrkHandle project = aProject;
  OrkDString user, id;
  TykCurrentUser(user);
  TykMdlProject::Booking booking = project->BookingFor(user);
  if (booking == TykMdlProject::Booking::Open)
    return true;
  project->ProjectId(id);
  TheReason = TykMdlProject::BookingRefusal(id, booking);
  return false;
}

bool TykDayHours::Store(TykMdlTimeRecOrkHandle& aRecord, const TykMdlProjectOrkHandle& aProject,
                        const OrkDate& aDate, int aType)
{
  if (!MayBook(aProject))
    return false;
  if (!aRecord.IsNull() && IsNone()) {
    aRecord.DeleteObject();
    aRecord.Release();
    return true;
  }
  if (!aRecord.IsNull())
    return aRecord->Hours() == TheTenths || aRecord->SetHours(TheTenths);
  if (IsNone())
    return true;
  if (TykMdlTimeRec::Create(aProject, aDate, aType, TheTenths, aRecord))
    return true;
  TykMdlProjectOrkHandle project = aProject;
  TheReason = project->WhyFull(true);
  if (TheReason.IsEmpty())
    TheReason.Format("The day cannot take the hours: %s", static_cast<const char*>(TheText));
  return false;
}
