// Ids of the export window of the graphical front end.
// Numbers differ between runs; stored data and message sources use the names.
#ifndef TYKIDEXPORT_H
#define TYKIDEXPORT_H

#include "WexId.h"

extern WexId TykIdAspectExportFile;
extern WexId TykIdAspectExportUsers;
extern WexId TykIdAspectExportProjects;
extern WexId TykIdAspectExportZemtra;
extern WexId TykIdAspectExportAllUsers;
extern WexId TykIdAspectExportEntire;
extern WexId TykIdErrCannotOpenExportFile;
extern WexId TykIdErrExportOverDatabase;
extern WexId TykIdErrNoExportFile;
// An export written whole.
extern WexId TykIdInfExported;

#endif
