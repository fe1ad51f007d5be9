/*
 * Gives the general library wrapper its provider; its behaviour comes from WexWrp.
 */
#include "WexWrpLib.h"

#include "WexProvider.h"

WEX_PROVIDER(WexWrpLib)
