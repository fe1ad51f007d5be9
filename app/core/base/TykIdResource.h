// Ids of resources: aspects of the rates, the closed flag and a project's resource list.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDRESOURCE_H
#define TYKIDRESOURCE_H

#include "WexId.h"

extern WexId TykIdAspectResNormalRate;
extern WexId TykIdAspectResOvertimeRate;
extern WexId TykIdAspectResourceList;
extern WexId TykIdAspectResClosed;

#endif
