/*
 * Defines the project ids: the errors and warnings of the project windows beside the aspects of a
 * project's fields. Each is an ordinary global that may be defined only once in the program, so a
 * new id needs its definition here and a matching extern line in the header.
 */
#include "TykIdProject.h"

// Constructed in this order during static initialisation.
WexId TykIdErrCannotDeleteProject("TykIdErrCannotDeleteProject");
WexId TykIdErrResourceIncluded("TykIdErrResourceIncluded");
WexId TykIdWrnNoReportForPeriod("TykIdWrnNoReportForPeriod");
WexId TykIdWrnNoPrjDiaryForPeriod("TykIdWrnNoPrjDiaryForPeriod");
WexId TykIdAspectProjectId("TykIdAspectProjectId");
WexId TykIdAspectProjectList("TykIdAspectProjectList");
WexId TykIdAspectProjectDescr("TykIdAspectProjectDescr");
WexId TykIdAspectProjectRemarks("TykIdAspectProjectRemarks");
WexId TykIdAspectProjectTime("TykIdAspectProjectTime");
WexId TykIdAspectProjectBillable("TykIdAspectProjectBillable");
WexId TykIdAspectProjectCustno("TykIdAspectProjectCustno");
WexId TykIdErrProjNumber("TykIdErrProjNumber");
WexId TykIdAspectProjectClosed("TykIdAspectProjectClosed");
WexId TykIdAspectProjectCreation("TykIdAspectProjectCreation");
