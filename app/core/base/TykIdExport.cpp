/*
 * Defines the ids the export window uses, each a global object built from its own name as a
 * string. Static initialisers in other source files cannot count on these being built before them.
 */
#include "TykIdExport.h"

// Constructed in this order during static initialisation.
WexId TykIdAspectExportFile("TykIdAspectExportFile");
WexId TykIdAspectExportUsers("TykIdAspectExportUsers");
WexId TykIdAspectExportProjects("TykIdAspectExportProjects");
WexId TykIdAspectExportZemtra("TykIdAspectExportZemtra");
WexId TykIdAspectExportAllUsers("TykIdAspectExportAllUsers");
WexId TykIdAspectExportEntire("TykIdAspectExportEntire");
WexId TykIdErrCannotOpenExportFile("TykIdErrCannotOpenExportFile");
WexId TykIdErrExportOverDatabase("TykIdErrExportOverDatabase");
WexId TykIdErrNoExportFile("TykIdErrNoExportFile");
WexId TykIdInfExported("TykIdInfExported");
