// Ids of the framework settings.
#ifndef WEXIDSETTINGS_H
#define WEXIDSETTINGS_H

#include "WexIdDefs.h"

extern const WexId WexIdAspSettingsGAC;

#endif
