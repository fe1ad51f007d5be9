#include "TykIdSetup.h"

// Constructed in this order during static initialisation.
WexId TykIdAspectTimeOffProject("TykIdAspectTimeOffProject");
