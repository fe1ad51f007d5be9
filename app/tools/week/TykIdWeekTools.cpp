#include "TykIdWeekTools.h"

WexId TykIdErrChangeUserRefused("TykIdErrChangeUserRefused");
