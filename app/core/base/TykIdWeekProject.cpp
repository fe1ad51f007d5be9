#include "TykIdWeekProject.h"

// Constructed in this order during static initialisation.
WexId TykIdAspectWeekProjectSum("TykIdAspectWeekProjectSum");
