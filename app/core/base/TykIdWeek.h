// Ids of weeks: the week sheet and week list windows, sums and day comments.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDWEEK_H
#define TYKIDWEEK_H

#include "WexId.h"

extern WexId TykIdErrProjectIncluded;
extern WexId TykIdErrWeekExists;
extern WexId TykIdErrCannotDeleteWeek;
extern WexId TykIdErrSheetNotOK;
extern WexId TykIdErrNoDiaryData;
extern WexId TykIdErrNoWeekData;
extern WexId TykIdErrWeekDoesNotExists;
extern WexId TykIdAspectWeekSum;
extern WexId TykIdAspectWeek;
extern WexId TykIdAspectWeekDayComment;

#endif
