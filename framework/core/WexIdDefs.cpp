/*
 * Constructs the listed ids in list order, numbering them as it goes.
 */
#include "WexIdDefs.h"

WEX_ID_DEFS(WEX_DEFINE_ID)
