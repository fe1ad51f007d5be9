/*
 * Defines the status ids, each constructed from its own name.
 */
#include "TykIdPersonTools.h"

WexId TykIdErrNoPersonBound("TykIdErrNoPersonBound");
WexId TykIdErrNoSuchPerson("TykIdErrNoSuchPerson");
WexId TykIdInfPasswdChanged("TykIdInfPasswdChanged");
