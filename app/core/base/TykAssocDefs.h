// The ten associations of the time database. Their names and kinds are
// written into every stored object's association tables, so they are part of
// the stored form and must keep their spelling.
#ifndef TYKASSOCDEFS_H
#define TYKASSOCDEFS_H

#include "OrkAssocDescr.h"

extern const OrkAssocDescr TykAssocWeekProject;
extern const OrkAssocDescr TykAssocWeek;
extern const OrkAssocDescr TykAssocWP;
extern const OrkAssocDescr TykAssocProject;
extern const OrkAssocDescr TykAssocPTime;
extern const OrkAssocDescr TykAssocTProj;
extern const OrkAssocDescr TykAssocProjectResources;
extern const OrkAssocDescr TykAssocResourceProject;
extern const OrkAssocDescr TykAssocResourcePerson;
extern const OrkAssocDescr TykAssocPersonResources;

#endif
