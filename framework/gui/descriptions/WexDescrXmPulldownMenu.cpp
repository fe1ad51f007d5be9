/*
 * Describes a pulldown menu by its orientation and tear-off model. It is created as an ordinary
 * child through CreateManager, which also makes the entries nested in it.
 */
#include "WexDescrXmPulldownMenu.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmPulldownMenu, WexDescrXmManager);

namespace {
// Enabled is 0 and disabled is 1, so the value must not be read as a yes/no flag, whatever the
// member TheTearOffFlag suggests. The field defaults to 1: no tear-off unless asked for.
const WexWord TearOffs[] = {{"XmTEAR_OFF_ENABLED", 0}, {"XmTEAR_OFF_DISABLED", 1}};
const WexWordTable TearOffWords = WEX_WORD_TABLE(TearOffs, 1, "Unknown value for tear off model.");
} // namespace

WEX_DESCR_FIELDS_DEFINE(WexDescrXmPulldownMenu, WexDescrXmManager)

WEX_FIELD_TABLE(WexDescrXmPulldownMenu, 0, nullptr, nullptr, false, nullptr,
  {
    WEX_FIELD(TheOrientation).Default(1).Key("orientation", &WexOrientationVertical).Res(XmNorientation, WexAs::UChar),
    WEX_FIELD(TheTearOffFlag).Default(1).Key("tearOffModel", &TearOffWords).Res(XmNtearOffModel, WexAs::UChar),
  })

void WexDescrXmPulldownMenu::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmPulldownMenu", aParent, aOut);
}
