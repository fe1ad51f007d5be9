/*
 * Defines one id outside the shared list, by its macro.
 */
#include "WexIdSettings.h"

WEX_DEFINE_ID(WexIdAspSettingsGAC)
