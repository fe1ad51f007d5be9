/*
 * Ties the tree browser to GetRootObjectCB, stored as TheGetObjectCB.
 */
#include "WexDescrViewTreeBrowser.h"

#include "WexViewTreeBrowser.h"

#include "OrkPersProvider.h"

WEX_DESCR_VIEW_DEFINE(WexDescrViewTreeBrowser, WexViewTreeBrowser, "GetRootObjectCB", "TheGetObjectCB")
