#include "TykIdPersonTools.h"

WexId TykIdErrNoPersonBound("TykIdErrNoPersonBound");
WexId TykIdErrNotAdministrator("TykIdErrNotAdministrator");
WexId TykIdErrNoSuchPerson("TykIdErrNoSuchPerson");
WexId TykIdInfPasswdChanged("TykIdInfPasswdChanged");
