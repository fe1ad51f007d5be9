// Ids of the setup record.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDSETUP_H
#define TYKIDSETUP_H

#include "WexId.h"

extern WexId TykIdAspectTimeOffProject;

#endif
