// The settings tool: switches group access control of the application's
// database on and off.
#ifndef WEXWRPSETTINGS_H
#define WEXWRPSETTINGS_H

#include "WexSettings.h"
#include "WexWrp.h"

class WexWrpSettings : public WexWrp
{
public:
  WexWrpSettings();
  WEX_TYPE_NAMES(WexWrpSettings, WexWrp)

  // Binds the settings record of the application's database.
  void AttachOwnModel() override;
  void ActivateGAC(WexCBArgs& aArgs);
  void IsGACActive(WexCBArgs& aArgs);

  // The switch as both tools that offer it set and answer it; nothing
  // while there are no settings.
  static void ActivateGACOf(WexSettingsOrkHandle& aSettings, WexCBArgs& aArgs);
  static void AnswerGACActive(WexCBArgs& aArgs);
  // The settings record, fetched in a transaction on the application's database.
  static void FetchSettings(WexSettingsOrkHandle& aOut);
};

WEX_DECLARE_HANDLE(WexWrpSettings, WexWrpWexHandle);

#endif
