#include "TykIdResource.h"

// Constructed in this order during static initialisation.
WexId TykIdAspectResNormalRate("TykIdAspectResNormalRate");
WexId TykIdAspectResOvertimeRate("TykIdAspectResOvertimeRate");
WexId TykIdAspectResourceList("TykIdAspectResourceList");
WexId TykIdAspectResClosed("TykIdAspectResClosed");
