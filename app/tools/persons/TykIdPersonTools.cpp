#include "TykIdPersonTools.h"

WexId TykIdErrNoPersonBound("TykIdErrNoPersonBound");
WexId TykIdErrNotAdministrator("TykIdErrNotAdministrator");
WexId TykIdErrWebNeedsPasswd("TykIdErrWebNeedsPasswd");
WexId TykIdErrNoSuchPerson("TykIdErrNoSuchPerson");
WexId TykIdInfPasswdChanged("TykIdInfPasswdChanged");
