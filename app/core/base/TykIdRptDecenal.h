// Ids of the ten-day form window.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDRPTDECENAL_H
#define TYKIDRPTDECENAL_H

#include "WexId.h"

extern WexId TykIdErrIllegalYear;
extern WexId TykIdErrIllegalMonth;
extern WexId TykIdErrIllegalDecenal;
extern WexId TykIdErrDecenalNoData;
extern WexId TykIdErrDecenalNotStored;
extern WexId TykIdErrDecenalStoredOk;
// The previewer command did not run or did not take the form.
extern WexId TykIdErrPreviewFailed;
extern WexId TykIdErrPreviewerMissing;

#endif
