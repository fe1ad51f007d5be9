/*
 * Describes each association twice, once from either end, so the names and multiplicities within a
 * pair must mirror each other.
 */
#include "WexAssocDefs.h"

const OrkAssocDescr WexAssocParent("WexAssocParent", asMany, "WexAssocChild", asMany);
const OrkAssocDescr WexAssocChild("WexAssocChild", asMany, "WexAssocParent", asMany);
const OrkAssocDescr WexAssocFlexModel("WexAssocFlexModel", asOne, "WexAssocAttribute", asMany);
const OrkAssocDescr WexAssocAttribute("WexAssocAttribute", asMany, "WexAssocFlexModel", asOne);
