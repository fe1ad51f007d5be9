// The framework settings of an application: whether group access control is
// on. One object of it lives in the application's database under the name
// "__WexSettings"; the setup manager finds or makes it.
#ifndef WEXSETTINGS_H
#define WEXSETTINGS_H

#include "WexModel.h"

class WexSettingsOrkHandle;

class WexSettings : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  WexSettings();
  void Attributes(OrkSaveDevice& aDevice) override;

  // The settings of the application's database (through the setup manager);
  // callers bracket it in a transaction on that database.
  static void GetSettings(WexSettingsOrkHandle& aOut);
  void ActivateGAC(bool aOn);
  bool IsGACActive() const { return TheActiveGACFlag; }

private:
  bool TheActiveGACFlag;
};

ORK_DECLARE_HANDLE(WexSettings, WexModelOrkHandle);

#endif
