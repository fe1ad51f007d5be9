// Ids of projects: aspects of the project's fields and the errors of the project windows.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDPROJECT_H
#define TYKIDPROJECT_H

#include "WexId.h"

extern WexId TykIdErrCannotDeleteProject;
extern WexId TykIdErrResourceIncluded;
extern WexId TykIdWrnNoReportForPeriod;
extern WexId TykIdWrnNoPrjDiaryForPeriod;
extern WexId TykIdAspectProjectId;
extern WexId TykIdAspectProjectList;
extern WexId TykIdAspectProjectDescr;
extern WexId TykIdAspectProjectRemarks;
extern WexId TykIdAspectProjectTime;
extern WexId TykIdAspectProjectBillable;
extern WexId TykIdAspectProjectCustno;
extern WexId TykIdErrProjNumber;
extern WexId TykIdAspectProjectClosed;
extern WexId TykIdAspectProjectCreation;

#endif
