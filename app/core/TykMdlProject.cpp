/*
 * Holds the data of one project and its links to week projects, resources and time records. The
 * setters pass the field, the new value and an aspect id to TykSetField. The id is no field: the
 * project library keeps each project under its id as a name, so FindProject and ProjectId both go
 * through GetProjectLib. Attributes hands the visit of the fields to VisitFields together with the
 * version of the record.
 */
#include "TykMdlProject.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "OrkUtil.h"
#include "TykAssocDefs.h"
#include "TykIdProject.h"
#include "TykMdlResource.h"
#include "TykMdlTimeRec.h"
#include "TykModelUtil.h"
#include "WexMonitor.h"

ORK_STORED_CLASS(TykMdlProject, WexModel);

namespace {
const short TheCurrentVersion = 2;

// Customer number and time estimate are ints visited as longs.
void VisitAsLong(OrkSaveDevice& aDevice, const char* aName, int& aField)
{
  // The local copy carries the value both ways: a saving device reads it, a restoring one replaces
  // it, and the assignment back takes up the result.
  long value = aField;
  aDevice.Attribute(aName, value);
  aField = int(value);
}
} // namespace

TykMdlProject::TykMdlProject()
    : TheCustNumber(0), TheBillable(false), TheClosedFlag(false), TheTimeEstimate(0)
{
}

TykMdlProject::~TykMdlProject() {}

void TykMdlProject::Construct()
{
  WexModel::Construct();
  TheCreationDate.SetNow();
  OrkUtilUserName(TheCreator);
}

void TykMdlProject::Destruct()
{
  // Linked objects are dealt with before the base class is taken down, the reverse of the order in
  // Construct.
  TykDeleteLinked(*this, TykAssocWP, false);
  TykDeleteLinked(*this, TykAssocProjectResources, true);
  WexModel::Destruct();
}

void TykMdlProject::Attributes(OrkSaveDevice& aDevice)
{
  TykVersionedAttributes(*this, "TykMdlProject", TheCurrentVersion, aDevice,
                         [&](short aVersion) { VisitFields(aDevice, aVersion); });
}

// Version 0 had no closed flag, versions 0 and 1 no creation stamp.
void TykMdlProject::VisitFields(OrkSaveDevice& aDevice, short aVersion)
{
  aDevice.Attribute("TheDescription", TheDescription);
  VisitAsLong(aDevice, "TheCustNumber", TheCustNumber);
  aDevice.Attribute("IsBillable", TheBillable);
  if (aVersion >= 1)
    aDevice.Attribute("TheClosedFlag", TheClosedFlag);
  VisitAsLong(aDevice, "TheTimeEstimate", TheTimeEstimate);
  aDevice.Attribute("TheRemarks", TheRemarks);
  // A version 1 record gives the closed flag but leaves the date and the creator as they were
  // before the visit.
  if (aVersion >= 2) {
    aDevice.Attribute("TheCreationDate", TheCreationDate);
    aDevice.Attribute("TheCreator", TheCreator);
  }
}

void TykMdlProject::GetProjectLib(WexModelOrkHandle& aOut)
{
  // The library is made when it does not exist yet. The notify id is set after every successful
  // lookup, not only for a new library.
  if (TykLookupOrCreateNamed("TykProjectLib", "TykMdlLibProject", aOut))
    aOut->SetNotifyId(TykIdAspectProjectList);
}

bool TykMdlProject::FindProject(const OrkDString& aId, TykMdlProjectOrkHandle& aOut)
{
  // Dropped first, so that a handle from an earlier call cannot pass for a find.
  aOut.Release();
  WexModelOrkHandle lib;
  GetProjectLib(lib);
  return lib->GetLibItemQuiet(aId, aOut);
}

void TykMdlProject::ProjectId(OrkDString& aOut)
{
  OrkHandle self;
  This(self);
  WexModelOrkHandle lib;
  GetProjectLib(lib);
  self.GetName(lib, aOut);
}

void TykMdlProject::SetDescription(const OrkDString& aValue)
{
  TykSetField(*this, TheDescription, aValue, TykIdAspectProjectDescr);
}

void TykMdlProject::SetRemarks(const OrkDString& aValue)
{
  TykSetField(*this, TheRemarks, aValue, TykIdAspectProjectRemarks);
}

void TykMdlProject::SetCustNumber(const int& aValue)
{
  TykSetField(*this, TheCustNumber, aValue, TykIdAspectProjectCustno);
}

void TykMdlProject::ToggleBillable()
{
  TykSetField(*this, TheBillable, !TheBillable, TykIdAspectProjectBillable);
}

void TykMdlProject::SetClosedFlag(bool aValue)
{
  TykSetField(*this, TheClosedFlag, aValue, TykIdAspectProjectClosed);
}

void TykMdlProject::SetTimeEstimate(const int& aValue)
{
  TykSetField(*this, TheTimeEstimate, aValue, TykIdAspectProjectTime);
}

bool TykMdlProject::AddTimeRec(TykMdlTimeRecOrkHandle& aRec)
{
  if (AddAssoc(TykAssocPTime, aRec))
    return true;
  // The text stays empty for a null handle, which must not be followed just to word the message.
  OrkDString text;
  if (!aRec.IsNull())
    aRec->AsText(text);
  WexError("Cannot add timerec %s.", (const char*)text);
  return false;
}

bool TykMdlProject::HasResource(const OrkDString& aPersonId)
{
  TykMdlResourceOrkHandle scratch;
  return FindResource(aPersonId, scratch);
}

bool TykMdlProject::FindResource(const OrkDString& aPersonId, TykMdlResourceOrkHandle& aOut)
{
  OrkHandleOrkTmpArray resources;
  int n = GetAssocs(TykAssocProjectResources, resources);
  for (int i = 0; i < n; i++) {
    aOut = resources[i];
    OrkDString id;
    aOut->ResourceId(id);
    if (id == aPersonId)
      return true;
  }
  // The caller's handle serves as the loop variable and still holds the last resource tried; it is
  // released so that false comes with a null handle.
  aOut.Release();
  return false;
}
