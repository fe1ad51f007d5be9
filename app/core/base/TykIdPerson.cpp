/*
 * Defines the person ids, each built from a string equal to its variable's name. Message sources
 * and stored data go by that string, so renaming an id means changing them as well.
 */
#include "TykIdPerson.h"

// Constructed in this order during static initialisation.
WexId TykIdAspectFirstName("TykIdAspectFirstName");
WexId TykIdAspectSurname("TykIdAspectSurname");
WexId TykIdAspectEmployeeNumber("TykIdAspectEmployeeNumber");
WexId TykIdAspectEmailAddress("TykIdAspectEmailAddress");
WexId TykIdAspectRptDirectory("TykIdAspectRptDirectory");
WexId TykIdAspectPhoneWork("TykIdAspectPhoneWork");
WexId TykIdAspectPhonePriv("TykIdAspectPhonePriv");
WexId TykIdAspectCGIFlag("TykIdAspectCGIFlag");
WexId TykIdWrnNoPersReportForPeriod("TykIdWrnNoPersReportForPeriod");
WexId TykIdErrNotSamePasswd("TykIdErrNotSamePasswd");
