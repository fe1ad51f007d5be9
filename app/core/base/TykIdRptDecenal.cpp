/*
 * Defines the ids of the ten-day form window. The string given to each one, not the variable, is
 * what a message source has to match.
 */
#include "TykIdRptDecenal.h"

// Constructed in this order during static initialisation.
WexId TykIdErrIllegalYear("TykIdErrIllegalYear");
WexId TykIdErrIllegalMonth("TykIdErrIllegalMonth");
WexId TykIdErrIllegalDecenal("TykIdErrIllegalDecenal");
WexId TykIdErrDecenalNoData("TykIdErrDecenalNoData");
WexId TykIdErrDecenalNotStored("TykIdErrDecenalNotStored");
WexId TykIdErrDecenalStoredOk("TykIdErrDecenalStoredOk");
WexId TykIdErrPreviewFailed("TykIdErrPreviewFailed");
WexId TykIdErrPreviewerMissing("TykIdErrPreviewerMissing");
