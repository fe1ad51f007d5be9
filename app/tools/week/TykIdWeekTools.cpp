#include "TykIdWeekTools.h"

WexId TykIdErrChangeUserRefused("TykIdErrChangeUserRefused");
WexId TykIdQueryDeleteWP("TykIdQueryDeleteWP");
