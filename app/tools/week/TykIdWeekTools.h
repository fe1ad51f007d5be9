// Ids of the week windows' own statuses.
#ifndef TYKIDWEEKTOOLS_H
#define TYKIDWEEKTOOLS_H

#include "WexId.h"

extern WexId TykIdErrChangeUserRefused;
extern WexId TykIdErrWeeksOfNoPerson;
extern WexId TykIdQueryDeleteWP;

#endif
