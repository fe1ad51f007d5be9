#include "TykIdTimeRec.h"

// Constructed in this order during static initialisation.
WexId TykIdAspectTimeRec("TykIdAspectTimeRec");
WexId TykIdAspectTRComment("TykIdAspectTRComment");
