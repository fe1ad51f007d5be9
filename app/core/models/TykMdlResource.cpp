/*
 * Keeps the link between one person and one project, with two rates and a closed flag. Link ties a
 * new resource to both ends; from then on person and project are found through these links, not
 * through fields. The setters first ask TykMdlProject::MayChange, and Load goes through the
 * setters, so a load keeps the same rule and sends the same notices as an edit. Link and
 * SetClosedFlag also notify the project library.
 */
#include "TykMdlResource.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamRestoreStream.h"
#include "TykDumpFormat.h"
#include "TykAssocDefs.h"
#include "TykIdProject.h"
#include "TykIdResource.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykModelUtil.h"

ORK_STORED_CLASS(TykMdlResource, WexModel);

TykMdlResource::TykMdlResource() : TheNormalRate(0), TheOvertimeRate(0), TheClosedFlag(false) {}

TykMdlResource::~TykMdlResource() {}

void TykMdlResource::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("TykMdlResource");
  WexModel::Attributes(aDevice);
  // Only one layout was ever written; the version read is not examined.
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheNormalRate", TheNormalRate);
  aDevice.Attribute("TheOvertimeRate", TheOvertimeRate);
  aDevice.Attribute("TheClosedFlag", TheClosedFlag);
  aDevice.EndClass();
}

bool TykMdlResource::Link(TykMdlProjectOrkHandle& aProject, TykMdlPersonOrkHandle& aPerson)
{
  OrkDString id;
  aPerson->UserId(id);
  // Asked before any link is set, so that a person already admitted leaves both ends as they were.
  if (aProject->HasResource(id))
    return false;
  if (!SetAssoc(TykAssocResourceProject, aProject) || !SetAssoc(TykAssocResourcePerson, aPerson))
    return false;
  // Both links stand before anyone is told, so that whoever hears of it can already find the
  // resource's person and project.
  aProject->NotifyChanged(TykIdAspectResourceList);
  NotifyProjectsOpenChanged();
  return true;
}

// Which projects are open to a person follows from the resources: the
// project lists hear of it.
void TykMdlResource::NotifyProjectsOpenChanged()
{
  WexModelOrkHandle lib;
  TykMdlProject::GetProjectLib(lib);
  lib->NotifyChanged(TykIdAspectProjectList);
}

void TykMdlResource::ResourceId(OrkDString& aOut)
{
  TykMdlPersonOrkHandle person;
  if (Person(person))
    person->UserId(aOut);
  else
    aOut = "";
}

bool TykMdlResource::Person(TykMdlPersonOrkHandle& aOut)
{
  return GetAssoc(TykAssocResourcePerson, aOut);
}

bool TykMdlResource::Project(TykMdlProjectOrkHandle& aOut)
{
  return GetAssoc(TykAssocResourceProject, aOut);
}

OrkRefusal TykMdlResource::SetNormalRate(int aValue)
{
  OrkRefusal may = TykMdlProject::MayChange();
  if (may.IsOk())
    TykSetField(*this, TheNormalRate, aValue, TykIdAspectResNormalRate);
  return may;
}

OrkRefusal TykMdlResource::SetOvertimeRate(int aValue)
{
  OrkRefusal may = TykMdlProject::MayChange();
  if (may.IsOk())
    TykSetField(*this, TheOvertimeRate, aValue, TykIdAspectResOvertimeRate);
  return may;
}

OrkRefusal TykMdlResource::SetClosedFlag(bool aValue)
{
  OrkRefusal may = TykMdlProject::MayChange();
  if (may.IsRefused())
    return may;
  TykSetField(*this, TheClosedFlag, aValue, TykIdAspectResClosed);
  NotifyProjectsOpenChanged();
  return may;
}

void TykMdlResource::Dump(QamSaveStream& aStream)
{
  OrkDString id;
  ResourceId(id);
  TykDumpFormat::AddText(aStream, TykDumpRow::ResourceId, id);
  TykDumpFormat::AddNumber(aStream, TykDumpRow::ResourceNormalRate, TheNormalRate);
  TykDumpFormat::AddNumber(aStream, TykDumpRow::ResourceOvertimeRate, TheOvertimeRate);
  TykDumpFormat::AddFlag(aStream, TykDumpRow::ResourceClosed, TheClosedFlag);
}

namespace {
// The places in aValues are normal rate, overtime rate and closed flag; the array Load fills
// beforehand must keep this order.
OrkRefusal LoadNumbers(QamRestoreStream& aStream, int (&aValues)[3])
{
  return TykLoadWholeNumbers(aStream, {{TykDumpRow::ResourceNormalRate, &aValues[0]},
                                       {TykDumpRow::ResourceOvertimeRate, &aValues[1]},
                                       {TykDumpRow::ResourceClosed, &aValues[2]}});
}
} // namespace

OrkRefusal TykMdlResource::CheckBlock(QamRestoreStream& aStream)
{
  // The numbers go into a scratch array, so a check changes no resource.
  int values[3] = {};
  return LoadNumbers(aStream, values);
}

void TykMdlResource::Load(QamRestoreStream& aStream)
{
  // Starts from the present values and calls a setter just for those that differ: with rates 50
  // and 60 and a block that gives 55 as the normal rate alone, SetNormalRate runs and
  // SetOvertimeRate does not.
  int values[] = {TheNormalRate, TheOvertimeRate, TheClosedFlag ? 1 : 0};
  LoadNumbers(aStream, values);
  if (values[0] != TheNormalRate)
    SetNormalRate(values[0]);
  if (values[1] != TheOvertimeRate)
    SetOvertimeRate(values[1]);
  // A number other than 0 closes, so 2 counts as 1 and sends no notice when the resource is closed
  // already.
  if ((values[2] != 0) != TheClosedFlag)
    SetClosedFlag(values[2] != 0);
}
