// Ids of week-projects: the sum of a week-project.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDWEEKPROJECT_H
#define TYKIDWEEKPROJECT_H

#include "WexId.h"

extern WexId TykIdAspectWeekProjectSum;

#endif
