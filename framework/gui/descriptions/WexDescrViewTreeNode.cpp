/*
 * Ties the tree node view to GetObjectsCB, stored as TheGetObjectsCB.
 */
#include "WexDescrViewTreeNode.h"

#include "WexViewTreeNode.h"

#include "OrkPersProvider.h"

WEX_DESCR_VIEW_DEFINE(WexDescrViewTreeNode, WexViewTreeNode, "GetObjectsCB", "TheGetObjectsCB")
