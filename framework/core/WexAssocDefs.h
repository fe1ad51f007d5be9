// The associations of the framework's models: library items and the
// libraries that hold them, attributes and the models that own them.
#ifndef WEXASSOCDEFS_H
#define WEXASSOCDEFS_H

#include "OrkAssociable.h"

extern const OrkAssocDescr WexAssocParent;
extern const OrkAssocDescr WexAssocChild;
extern const OrkAssocDescr WexAssocFlexModel;
extern const OrkAssocDescr WexAssocAttribute;

#endif
