/*
 * Defines two ids outside the shared list, by its macro.
 */
#include "WexIdGroup.h"

WEX_DEFINE_ID(WexIdAspectGroupList)
WEX_DEFINE_ID(WexIdAspectGroupComment)
