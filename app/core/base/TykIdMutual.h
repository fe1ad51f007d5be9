// Ids of shared by several windows, and the question asked when the time database is missing.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDMUTUAL_H
#define TYKIDMUTUAL_H

#include "WexId.h"

extern WexId TykIdErrNotANumber;
extern WexId TykIdErrNotADate;
extern WexId TykIdQueryCreateDB;

#endif
