// Ids of time records: hours and comment changes.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDTIMEREC_H
#define TYKIDTIMEREC_H

#include "WexId.h"

extern WexId TykIdAspectTimeRec;
extern WexId TykIdAspectTRComment;

#endif
