/*
 * Defines the ids, each constructed with its own variable's name.
 */
#include "TykIdWeekTools.h"

WexId TykIdErrChangeUserRefused("TykIdErrChangeUserRefused");
WexId TykIdErrWeeksOfNoPerson("TykIdErrWeeksOfNoPerson");
WexId TykIdQueryDeleteWP("TykIdQueryDeleteWP");
