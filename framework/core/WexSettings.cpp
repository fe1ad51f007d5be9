/*
 * Stores the access-control flag with a layout version and announces changes of the flag.
 */
#include "WexSettings.h"

#include "WexIdSettings.h"
#include "WexSetupManager.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexSettings, WexModel);

namespace {
// The layout this class writes; records of version 0 are written again in it.
const short SettingsVersion = 1;
} // namespace

WexSettings::WexSettings() : TheActiveGACFlag(false)
{
}

void WexSettings::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexSettings");
  WexModel::Attributes(aDevice);
  // Starts at 1, so saving writes 1 and the test below fails; a stored 0 read into it gives 0 < 1,
  // and Update runs.
  short version = SettingsVersion;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheActiveGACFlag", TheActiveGACFlag);
  if (version < SettingsVersion)
    Update();
  aDevice.EndClass();
}

void WexSettings::GetSettings(WexSettingsOrkHandle& aOut)
{
  OrkRequire(WexSetupMgr != nullptr, "WexSetupMgr");
  WexSetupMgr->GetSettings(aOut);
}

void WexSettings::ActivateGAC(bool aOn)
{
  // Setting the same value again neither updates the record nor notifies.
  if (aOn == TheActiveGACFlag)
    return;
  TheActiveGACFlag = aOn;
  Update();
  NotifyChanged(WexIdAspSettingsGAC);
}
