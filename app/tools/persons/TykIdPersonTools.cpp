#include "TykIdPersonTools.h"

WexId TykIdErrNoPersonBound("TykIdErrNoPersonBound");
WexId TykIdErrNotAdministrator("TykIdErrNotAdministrator");
WexId TykIdErrWebNeedsPasswd("TykIdErrWebNeedsPasswd");
WexId TykIdInfPasswdChanged("TykIdInfPasswdChanged");
