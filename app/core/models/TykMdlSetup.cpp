/*
 * Keeps the settings record, found or made by its name, and in it the project id for time off,
 * which must pass the text rule of its dump entry.
 */
#include "TykMdlSetup.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "TykDumpFormat.h"
#include "TykIdSetup.h"
#include "TykModelUtil.h"

ORK_STORED_CLASS(TykMdlSetup, WexModel);

void TykMdlSetup::Attributes(OrkSaveDevice& aDevice)
{
  // The layout has version 0, so the version handed in is left unread.
  TykVersionedAttributes(*this, "TykMdlSetup", 0, aDevice, [&](short) {
    aDevice.Attribute("TheTimeOffProject", TheTimeOffProject);
  });
}

void TykMdlSetup::GetSetup(TykMdlSetupOrkHandle& aOut)
{
  TykLookupOrCreateNamed("TykSetup", "TykMdlSetup", aOut);
}

OrkRefusal TykMdlSetup::SetTimeOffProject(const OrkDString& aValue)
{
  return TykSetText(*this, TheTimeOffProject, aValue, TykIdAspectTimeOffProject,
                    TykDumpFormat::TextKind(TykDumpRow::SettingsTimeOffProject));
}
