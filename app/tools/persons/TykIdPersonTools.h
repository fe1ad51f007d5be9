// Statuses of the person windows beyond those of the person model.
#ifndef TYKIDPERSONTOOLS_H
#define TYKIDPERSONTOOLS_H

#include "WexId.h"

// A password change in a window that shows no person.
extern WexId TykIdErrNoPersonBound;
// A login to admit to a project that is no person.
extern WexId TykIdErrNoSuchPerson;
// A completed password change.
extern WexId TykIdInfPasswdChanged;

#endif
