/*
 * Defines the ids for weeks, each built from its own name.
 */
#include "TykIdWeek.h"

// Constructed in this order during static initialisation.
WexId TykIdErrProjectIncluded("TykIdErrProjectIncluded");
WexId TykIdErrWeekExists("TykIdErrWeekExists");
WexId TykIdErrCannotDeleteWeek("TykIdErrCannotDeleteWeek");
WexId TykIdErrSheetNotOK("TykIdErrSheetNotOK");
WexId TykIdErrNoDiaryData("TykIdErrNoDiaryData");
WexId TykIdErrNoWeekData("TykIdErrNoWeekData");
// The spelling is part of the name that message sources go by, so both must agree letter for
// letter.
WexId TykIdErrWeekDoesNotExists("TykIdErrWeekDoesNotExists");
WexId TykIdAspectWeekSum("TykIdAspectWeekSum");
WexId TykIdAspectWeek("TykIdAspectWeek");
WexId TykIdAspectWeekDayComment("TykIdAspectWeekDayComment");
