#include "TykIdMutual.h"

// Constructed in this order during static initialisation.
WexId TykIdErrNotANumber("TykIdErrNotANumber");
WexId TykIdErrNotADate("TykIdErrNotADate");
WexId TykIdQueryCreateDB("TykIdQueryCreateDB");
