/*
 * Keeps the settings in a single object, found under the fixed name TykSetup and made at first
 * use.
 */
#include "TykMdlSetup.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "TykIdSetup.h"
#include "TykModelUtil.h"

ORK_STORED_CLASS(TykMdlSetup, WexModel);

void TykMdlSetup::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("TykMdlSetup");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  // The field is visited only for version 0; under any other number it keeps its value.
  if (version == 0)
    aDevice.Attribute("TheTimeOffProject", TheTimeOffProject);
  aDevice.EndClass();
}

void TykMdlSetup::GetSetup(TykMdlSetupOrkHandle& aOut)
{
  TykLookupOrCreateNamed("TykSetup", "TykMdlSetup", aOut);
}

void TykMdlSetup::SetTimeOffProject(const OrkDString& aValue)
{
  TykSetField(*this, TheTimeOffProject, aValue, TykIdAspectTimeOffProject);
}
