/*
 * Defines the association descriptors in pairs. Each one gives its own name and kind first and
 * then those of its inverse, so the two lines of a pair mirror each other and must be changed
 * together.
 */
#include "TykAssocDefs.h"

// Constructed in this order during static initialisation, each pair one
// "many" and one "one" side.
const OrkAssocDescr TykAssocWeekProject("TykAssocWeekProject", asMany, "TykAssocWeek", asOne);
const OrkAssocDescr TykAssocWeek("TykAssocWeek", asOne, "TykAssocWeekProject", asMany);
const OrkAssocDescr TykAssocWP("TykAssocWP", asMany, "TykAssocProject", asOne);
const OrkAssocDescr TykAssocProject("TykAssocProject", asOne, "TykAssocWP", asMany);
// TykMdlProject::AddTimeRec links along this many side; the record has one project on the other.
const OrkAssocDescr TykAssocPTime("TykAssocPTime", asMany, "TykAssocTProj", asOne);
const OrkAssocDescr TykAssocTProj("TykAssocTProj", asOne, "TykAssocPTime", asMany);
// TykMdlProject::FindResource walks this side to reach the resources of a project.
const OrkAssocDescr TykAssocProjectResources("TykAssocProjectResources", asMany,
                                             "TykAssocResourceProject", asOne);
const OrkAssocDescr TykAssocResourceProject("TykAssocResourceProject", asOne,
                                            "TykAssocProjectResources", asMany);
const OrkAssocDescr TykAssocResourcePerson("TykAssocResourcePerson", asOne,
                                           "TykAssocPersonResources", asMany);
const OrkAssocDescr TykAssocPersonResources("TykAssocPersonResources", asMany,
                                            "TykAssocResourcePerson", asOne);
