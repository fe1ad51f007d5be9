// Ids of persons: aspects of the person's fields and the errors of the person window.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDPERSON_H
#define TYKIDPERSON_H

#include "WexId.h"

extern WexId TykIdAspectFirstName;
extern WexId TykIdAspectSurname;
extern WexId TykIdAspectEmployeeNumber;
extern WexId TykIdAspectEmailAddress;
extern WexId TykIdAspectRptDirectory;
extern WexId TykIdAspectPhoneWork;
extern WexId TykIdAspectPhonePriv;
extern WexId TykIdAspectCGIFlag;
extern WexId TykIdWrnNoPersReportForPeriod;
extern WexId TykIdErrNotSamePasswd;

#endif
