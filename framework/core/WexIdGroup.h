// Ids of the user groups of group access control.
#ifndef WEXIDGROUP_H
#define WEXIDGROUP_H

#include "WexIdDefs.h"

extern const WexId WexIdAspectGroupList;
extern const WexId WexIdAspectGroupComment;

#endif
